#pragma once
// The companion notification plug-in: its alarm receiver schedules a reminder that repeats
// every three days.
#include <string>

#include "platform/device/android_bridge.h"

namespace velmora {

using AlarmReceiverRef = JavaRef<struct AlarmReceiverTag>;

class NotificationPlugin {
  public:
    virtual ~NotificationPlugin() = default;
    // new AlarmReceiver(), no arguments.
    virtual AlarmReceiverRef NewAlarmReceiver() = 0;
    // The receiver's static "setNotificationWithThreeDayRepetition"(title, text, activity).
    virtual void SetNotificationWithThreeDayRepetition(const std::string& title,
                                                       const std::string& text,
                                                       ActivityRef activity) = 0;
};

}  // namespace velmora
