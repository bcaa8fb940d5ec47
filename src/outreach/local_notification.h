#pragma once
// Asks the notification plug-in, each time its scene starts, to remind the player of the game
// every three days.
#include <string>

#include "platform/core/reflection.h"

namespace velmora {

class LocalNotification : public BehaviourOf<LocalNotification> {
  public:
    static inline Ref<LocalNotification> instance;

    // String keys of the reminder's title and text, said in the player's language.
    std::string gameName = "reminder.title";
    std::string descriptionText = "reminder.text";

    void Start() override;
    void SetNotificationWithRepeat();
};

}  // namespace velmora
