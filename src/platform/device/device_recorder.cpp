/*
 * Keeps a log of device calls in a vector that one mutex guards in each method. Readers get copies
 * made under the lock, so a later Record or Clear can't change what they hold.
 */
#include "platform/device/device_recorder.h"

namespace velmora {

void DeviceRecorder::Record(const std::string& service, const std::string& call,
                            nlohmann::json args) {
    // The entry is built before the lock is taken, so other threads wait only for the append.
    nlohmann::json entry = {{"service", service}, {"call", call}, {"args", std::move(args)}};
    std::lock_guard lock(mutex);
    calls.push_back(std::move(entry));
}

nlohmann::json DeviceRecorder::Calls() const {
    std::lock_guard lock(mutex);
    return nlohmann::json(calls);
}

std::vector<nlohmann::json> DeviceRecorder::CallsOf(const std::string& service) const {
    std::lock_guard lock(mutex);
    std::vector<nlohmann::json> result;
    for (const auto& entry : calls) {
        if (entry["service"] == service) result.push_back(entry);
    }
    return result;
}

void DeviceRecorder::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
}

}  // namespace velmora
