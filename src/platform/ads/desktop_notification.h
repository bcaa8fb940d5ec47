#pragma once
// The desktop form of the notification plug-in: the reminder's schedule is written to
// notifications.json in the data folder (a new call replaces the schedule, as one alarm per
// receiver does on the device) and every call is recorded under the service "notification".
// The file is written on a background job (the start menu schedules the reminder each time it
// opens, and a synced write must not stall its frame); the latest call's schedule is the one
// that stays. No notification is shown on the desktop.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/ads/notification_plugin.h"
#include "platform/device/device_recorder.h"

namespace velmora {

class DesktopNotification : public NotificationPlugin {
  public:
    static constexpr int REPEAT_DAYS = 3;
    // now gives the seconds since the epoch (a test fixes it).
    DesktopNotification(std::filesystem::path dataDir, DeviceRecorder& recorder,
                        std::function<long long()> now = nullptr);
    // Waits for the schedule writes still running, so the data folder can go after it.
    ~DesktopNotification() override;

    AlarmReceiverRef NewAlarmReceiver() override;
    void SetNotificationWithThreeDayRepetition(const std::string& title, const std::string& text,
                                               ActivityRef activity) override;

    std::filesystem::path ScheduleFile() const { return dataDir / "notifications.json"; }

  private:
    std::filesystem::path dataDir;
    DeviceRecorder& recorder;
    std::function<long long()> now;
    int receivers = 0;
    struct Writes;  // shared with the jobs, which may outlive this object
    std::shared_ptr<Writes> writes;
};

}  // namespace velmora
