#pragma once
// The outcome of a device operation: a value, or a message that says what went wrong.
// Device services never throw; callers test the result and log or fall back.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace velmora {

template <typename T>
class DeviceResult {
  public:
    static DeviceResult Ok(T value) { return DeviceResult(std::move(value), {}); }
    static DeviceResult Fail(std::string message) {
        return DeviceResult(std::nullopt, std::move(message));
    }

    bool IsOk() const { return value.has_value(); }
    explicit operator bool() const { return IsOk(); }
    // The value; only valid when IsOk().
    const T& Value() const& {
        assert(value && "DeviceResult::Value on a failed result");
        return *value;
    }
    T& Value() & {
        assert(value && "DeviceResult::Value on a failed result");
        return *value;
    }
    T&& Value() && {
        assert(value && "DeviceResult::Value on a failed result");
        return std::move(*value);
    }
    // What went wrong; empty when IsOk().
    const std::string& Error() const { return error; }

  private:
    DeviceResult(std::optional<T> v, std::string e) : value(std::move(v)), error(std::move(e)) {}
    std::optional<T> value;
    std::string error;
};

// The outcome of an operation that gives nothing back but success.
struct DeviceDone {};
using DeviceStatus = DeviceResult<DeviceDone>;

inline DeviceStatus DeviceOk() { return DeviceStatus::Ok({}); }

}  // namespace velmora
