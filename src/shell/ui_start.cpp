/*
 * Drives the start menu by turning panels on and off and by keeping the music and sound choices in
 * stored preferences. Start reads both switches, stores a missing one as on and makes the pictures
 * agree. Later presses change the stored switch and keep its volume key in step, so the grown-ups'
 * corner finds the same state. The handlers that open panels leave the closing to BackButtonPress,
 * which the device's back key also reaches through Update; with no panel up, that key does what
 * the exit button does.
 */
#include "shell/ui_start.h"

#include "common/const.h"
#include "common/music_manager.h"
#include "common/sound_manager.h"
#include "outreach/advertisement_manager.h"
#include "platform/core/engine.h"
#include "platform/device/application.h"
#include "shell/shell_calls.h"

namespace velmora {

VELMORA_BEHAVIOUR(UiStart, t) {
    t.Field("Menu", &UiStart::Menu);
    t.Field("Info", &UiStart::Info);
    t.Field("Exit", &UiStart::Exit);
    t.Field("Licenses", &UiStart::Licenses);
    t.Field("HowToPlay", &UiStart::HowToPlay);
    t.Field("Particles", &UiStart::Particles);
    t.Field("MenuMenu", &UiStart::MenuMenu);
    t.Field("MusicBtn", &UiStart::MusicBtn);
    t.Field("SoundBtn", &UiStart::SoundBtn);
    t.Field("MusicBtnOn", &UiStart::MusicBtnOn);
    t.Field("MusicBtnOff", &UiStart::MusicBtnOff);
    t.Field("SoundBtnOn", &UiStart::SoundBtnOn);
    t.Field("SoundBtnOff", &UiStart::SoundBtnOff);
    t.Field("CrossBtn", &UiStart::CrossBtn);
    t.Method("PlayButtonPress", &UiStart::PlayButtonPress);
    t.Method("ChooseLevelButtonPress", &UiStart::ChooseLevelButtonPress);
    t.Method("GalleryPress", &UiStart::GalleryPress);
    t.Method("InfoButtonPress", &UiStart::InfoButtonPress);
    t.Method("HowToPlayPress", &UiStart::HowToPlayPress);
    t.Method("LicensesButtonPres", &UiStart::LicensesButtonPres);
    t.Method("OnMenuPress", &UiStart::OnMenuPress);
    t.Method("MusicButtonPress", &UiStart::MusicButtonPress);
    t.Method("SoundButtonPress", &UiStart::SoundButtonPress);
    t.Method("ExitButtonPress", &UiStart::ExitButtonPress);
    t.Method("AfterExit", &UiStart::AfterExit);
    t.Method("YesButtonPress", &UiStart::YesButtonPress);
    t.Method("NoButtonPress", &UiStart::NoButtonPress);
    t.Method("BackButtonPress", &UiStart::BackButtonPress);
}

namespace {
constexpr float EXIT_DIALOG_DELAY = 0.25f;

MusicManager* Music() { return MusicManager::instance.Get(); }
}  // namespace

void UiStart::Start() {
    if (AdvertisementManager* ads = Ads(); ads && CrossBtn)
        ads->SetCrossPromoButton(CrossBtn.Get());
    ShowBanner();
    StartMusicSwitch();
    StartSoundSwitch();
}

// A fresh install has no "Music" yet and shows the switch on: the 1 is written before the track
// is asked for, since the music manager reads a missing key as off.
void UiStart::StartMusicSwitch() {
    if (Prefs().GetInt(Const::MUSIC, 1) != 0) {
        ShowSwitch(MusicBtn, MusicBtnOn);
        Prefs().SetInt(Const::MUSIC, 1);
        if (MusicManager* m = Music()) m->PlayLoopSound(0);
    } else {
        ShowSwitch(MusicBtn, MusicBtnOff);
        if (MusicManager* m = Music()) m->StopMusic();
    }
}

// A missing key counts as on and is written as 1. SoundButtonPress depends on that: it reads a
// missing key as 0, and would take the first press as switching on.
void UiStart::StartSoundSwitch() {
    if (Prefs().GetInt(Const::SOUND, 1) != 0) {
        ShowSwitch(SoundBtn, SoundBtnOn);
        Prefs().SetInt(Const::SOUND, 1);
    } else {
        ShowSwitch(SoundBtn, SoundBtnOff);
        StopEffects();
    }
}

// Changes only the image's sprite path; a button that is unset or has no Image is left as it is.
void UiStart::ShowSwitch(const Ref<GameObject>& button, const Sprite& look) {
    if (GameObject* b = button.Get())
        if (auto* image = b->GetComponent<Image>()) image->sprite = look.path;
}

void UiStart::PlayButtonPress() {
    Prefs().SetInt(Const::NEW_GAME, 0);
    // GalleryPress sets this key to 1 and play clears it again. ChooseLevelButtonPress opens the
    // same scene as play but leaves both keys and the music alone.
    Prefs().SetInt(Const::LOADED_GALERY_START, 0);
    StartMusicFadeOut(*this);
    PlayClick();
    Scenes().LoadScene(Const::CHOOSE_LVL);
}

void UiStart::ChooseLevelButtonPress() {
    PlayClick();
    Scenes().LoadScene(Const::CHOOSE_LVL);
}

void UiStart::GalleryPress() {
    Scenes().LoadScene(Const::GALERY_SCENE);
    Prefs().SetInt(Const::LOADED_GALERY_START, 1);
}

void UiStart::InfoButtonPress() {
    ShowBanner();
    PlayClick();
    SetActive(Menu, false);
    SetActive(Info, true);
}

void UiStart::HowToPlayPress() {
    PlayClick();
    ShowBanner();
    SetActive(Menu, false);
    SetActive(HowToPlay, true);
}

void UiStart::LicensesButtonPres() {
    ShowBanner();
    PlayClick();
    // The menu stays active underneath, unlike with Info and HowToPlay; BackButtonPress turns it
    // on in either case.
    SetActive(Licenses, true);
}

void UiStart::BackButtonPress() {
    PlayClick();
    SetActive(Particles, true);
    HideBanner();
    SetActive(Menu, true);
    // Closes all four without asking which is open, so one handler serves them all. The list holds
    // pointers to avoid copying the references.
    for (const Ref<GameObject>* panel : {&HowToPlay, &Info, &Licenses, &Exit})
        SetActive(*panel, false);
}

void UiStart::OnMenuPress() {
    PlayClick();
    // The banner and the sub-menu take turns: opening the one hides the other.
    if (ActiveInHierarchy(MenuMenu)) {
        ShowBanner();
        SetActive(MenuMenu, false);
    } else {
        HideBanner();
        SetActive(MenuMenu, true);
    }
}

void UiStart::ExitButtonPress() {
    HideBanner();
    PlayClick();
    if (AdvertisementManager* ads = Ads()) ads->ShowExitInterstitial();
    SetActive(Menu, false);
    // The menu is gone at once and the dialog follows a quarter of a second later; the application
    // quits only if YesButtonPress comes after it.
    Invoke(EXIT_DIALOG_DELAY, [this] { AfterExit(); });
}

void UiStart::AfterExit() { SetActive(Exit, true); }

void UiStart::YesButtonPress() {
    if (Application* app = App(*this)) app->Quit();
}

// Leaves the exit dialog as BackButtonPress does, but brings back the banner that ExitButtonPress
// hid.
void UiStart::NoButtonPress() {
    ShowBanner();
    PlayClick();
    SetActive(Particles, true);
    SetActive(Menu, true);
    SetActive(Exit, false);
}

// Redraws the pictures only; unlike StartMusicSwitch and StartSoundSwitch it writes no key and
// starts or stops nothing. A missing key shows as on, as it does there.
void UiStart::ShowSwitches() {
    ShowSwitch(MusicBtn, Prefs().GetInt(Const::MUSIC, 1) != 0 ? MusicBtnOn : MusicBtnOff);
    ShowSwitch(SoundBtn, Prefs().GetInt(Const::SOUND, 1) != 0 ? SoundBtnOn : SoundBtnOff);
}

void UiStart::MusicButtonPress() {
    MusicManager* music = Music();
    // The default of 0 is not reached once Start has run, since by then the key holds a stored 0
    // or the 1 written there.
    if (Prefs().GetInt(Const::MUSIC, 0) == 1) {
        Prefs().SetInt(Const::MUSIC, 0);
        Prefs().SetInt(Const::MUSIC_VOLUME, 0);  // off is a volume of 0 in the grown-ups' corner
        PlayClick();
        ShowSwitch(MusicBtn, MusicBtnOff);
        if (music) music->StopMusic();
    } else {
        if (music) music->PlayMusic();
        PlayClick();
        ShowSwitch(MusicBtn, MusicBtnOn);
        Prefs().SetInt(Const::MUSIC, 1);
        // Switching off stored a volume of 0, which would leave the music on but silent. An
        // earlier 40 is therefore not restored but comes back as 100; a volume other than 0 is
        // kept.
        if (Prefs().GetInt(Const::MUSIC_VOLUME, 100) == 0) Prefs().SetInt(Const::MUSIC_VOLUME, 100);
        if (music) music->ApplyLevel();
    }
}

void UiStart::SoundButtonPress() {
    if (Prefs().GetInt(Const::SOUND, 0) == 1) {
        PlayClick();
        Prefs().SetInt(Const::SOUND, 0);
        Prefs().SetInt(Const::SOUND_VOLUME, 0);
        ShowSwitch(SoundBtn, SoundBtnOff);
    } else {
        Prefs().SetInt(Const::SOUND, 1);
        // The same rule as for the music: 0 becomes 100 and other values stay. Both keys are
        // stored before ApplyLevel is called.
        if (Prefs().GetInt(Const::SOUND_VOLUME, 100) == 0) Prefs().SetInt(Const::SOUND_VOLUME, 100);
        if (SoundManager* sound = SoundManager::instance.Get()) sound->ApplyLevel();
        ShowSwitch(SoundBtn, SoundBtnOn);
    }
}

void UiStart::Update() {
    if (!GetEngine().GetInput().GetBackKeyDown()) return;
    // The sub-menu is not among the panels tested, so with only that open the key leads to the
    // exit dialog.
    if (ActiveInHierarchy(Info) || ActiveInHierarchy(HowToPlay) || ActiveInHierarchy(Licenses) ||
        ActiveInHierarchy(Exit)) {
        SetActive(Particles, true);
        BackButtonPress();
    } else {
        ExitButtonPress();
    }
}

}  // namespace velmora
