#pragma once
// The start menu: play and level selection, the gallery, the information, how-to-play and
// licences panels, the sub-menu, the stored music and sound switches and the exit dialog, with
// the banner shown and hidden as the panels change. The privacy policy is a board of its own
// (PrivacyBoard).
#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"

namespace velmora {

class UiStart : public BehaviourOf<UiStart> {
  public:
    Ref<GameObject> Menu;
    Ref<GameObject> Info;
    Ref<GameObject> Exit;
    Ref<GameObject> Licenses;
    Ref<GameObject> HowToPlay;
    Ref<GameObject> Particles;
    Ref<GameObject> MenuMenu;
    // The switches: objects with an image that shows the on or off look.
    Ref<GameObject> MusicBtn;
    Ref<GameObject> SoundBtn;
    Sprite MusicBtnOn, MusicBtnOff, SoundBtnOn, SoundBtnOff;
    Ref<Button> CrossBtn;

    void Start() override;
    void Update() override;

    void PlayButtonPress();
    void ChooseLevelButtonPress();
    void GalleryPress();
    void InfoButtonPress();
    void HowToPlayPress();
    void LicensesButtonPres();
    void OnMenuPress();
    void MusicButtonPress();
    void SoundButtonPress();
    void ExitButtonPress();
    void AfterExit();
    void YesButtonPress();
    void NoButtonPress();
    void BackButtonPress();
    // Shows the music and sound switches as the stored keys say (the grown-ups' corner changed
    // them).
    void ShowSwitches();

  private:
    void ShowSwitch(const Ref<GameObject>& button, const Sprite& look);
    void StartMusicSwitch();
    void StartSoundSwitch();
};

}  // namespace velmora
