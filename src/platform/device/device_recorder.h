#pragma once
// Every call the device services received, in the order they came, as
// {"service": ..., "call": ..., "args": {...}}. The state dump and the tests read it.
// Safe to use from any thread.
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora {

class DeviceRecorder {
  public:
    // Appends one call; args is normally an object of the call's arguments.
    void Record(const std::string& service, const std::string& call,
                nlohmann::json args = nlohmann::json::object());
    // Every call recorded since the last Clear(), oldest first, as a JSON array.
    nlohmann::json Calls() const;
    // Only the calls of one service, oldest first.
    std::vector<nlohmann::json> CallsOf(const std::string& service) const;
    void Clear();

  private:
    mutable std::mutex mutex;
    std::vector<nlohmann::json> calls;
};

}  // namespace velmora
