#pragma once
// The gallery's frame: the quit and back dialogs, the back key, the banner and the way out.
#include "platform/core/reflection.h"
#include "platform/core/ui.h"

namespace velmora {

class UiGalery : public BehaviourOf<UiGalery> {
  public:
    Ref<GameObject> QuitMenu;
    Ref<GameObject> BackMenu;
    Ref<GameObject> BackButton;
    Ref<GameObject> PreviewPanel;
    Ref<Button> CrossBtn;

    void Start() override;
    void Update() override;
    void OnQuitButtnPress();
    void OnQuitYesPress();
    void OnQuitNoPress();
    void OnBackPress();
    void OnBackYesPress();
    void OnBackNoPress();
    void OnPreviewPress();

  private:
    void Click();
};

}  // namespace velmora
