/*
 * Asks for the repeating reminder from Start, through a method that is also registered by name and
 * can be called again.
 */
#include "outreach/local_notification.h"

#include "platform/ads/notification_plugin.h"
#include "platform/core/engine.h"
#include "platform/core/words.h"

namespace velmora {

VELMORA_BEHAVIOUR(LocalNotification, t) {
    t.Field("gameName", &LocalNotification::gameName);
    t.Field("descriptionText", &LocalNotification::descriptionText);
    t.Method("SetNotificationWithRepeat", &LocalNotification::SetNotificationWithRepeat);
}

VELMORA_WORDS_USED("reminder.title", "reminder.text");

void LocalNotification::Start() { SetNotificationWithRepeat(); }

void LocalNotification::SetNotificationWithRepeat() {
    AndroidBridge* bridge = GetEngine().Service<AndroidBridge>();
    // Without the bridge an empty activity is passed on and the reminder is still requested.
    ActivityRef activity = bridge ? bridge->CurrentActivity() : ActivityRef{};
    if (NotificationPlugin* plugin = GetEngine().Service<NotificationPlugin>()) {
        plugin->NewAlarmReceiver();
        // The words are looked up now, so a later change of language reaches the reminder only
        // when this runs again.
        plugin->SetNotificationWithThreeDayRepetition(Say(GetEngine(), gameName),
                                                      Say(GetEngine(), descriptionText), activity);
    }
    instance = this;
}

}  // namespace velmora
