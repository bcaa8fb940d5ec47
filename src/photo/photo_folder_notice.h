#pragma once
// Where the photos are, for the grown-up, when sharing could not show their folder (on a desktop
// with no file manager the opener fails; the game would otherwise say nothing): a card with the
// folder's path, readable in the game, for a while. It takes no press. The preview and the
// gallery each carry one.
#include "platform/core/reflection.h"

namespace velmora {

class PhotoFolderNotice : public BehaviourOf<PhotoFolderNotice> {
  public:
    // The card, hidden until needed, and its text that shows the path.
    Ref<GameObject> Card;
    Ref<GameObject> Path;

    void Update() override;

  private:
    Routine HideLater(int shown);
    int shownCount = 0;
};

}  // namespace velmora
