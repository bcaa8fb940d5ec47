#pragma once
// The grown-ups' corner, behind the grown-up's gate on the start menu: the language (over the
// device's), the music and sound volumes (0 to 100 %, in step with the menu's switches: off is
// 0), deleting every photo and starting again from level 1 (each asked twice, the second time
// with the gate's question), the privacy policy, the licences and the version. Every choice is
// stored at once and takes effect at once.
#include <functional>
#include <string>

#include "platform/core/reflection.h"

namespace velmora {

class GrownUpsCorner : public BehaviourOf<GrownUpsCorner> {
  public:
    static constexpr int VOLUME_STEP = 10;

    Ref<GameObject> Panel;   // the corner's board
    Ref<Text> LanguageName;  // the language in use, in its own words
    Ref<Text> MusicValue;    // "80 %"
    Ref<Text> SoundValue;
    Ref<Text> Version;
    Ref<GameObject> Confirm;  // the first asking: a question with yes and no
    Ref<Text> ConfirmQuestion;
    Ref<GameObject> Page;  // the privacy policy or the licences, over the corner
    Ref<Text> PageTitle;
    Ref<Text> PageBody;

    void Start() override;
    void Update() override;

    void Open();  // behind the gate: the button carries BehindParentalGate
    void Close();
    void ChangeLanguage(int step);  // the next (1) or previous (-1) shipped language
    void ChangeMusic(int step);     // by step percent, kept within 0 to 100
    void ChangeSound(int step);
    void AskDeletePhotos();
    void AskStartAgain();
    void ConfirmYes();  // the second asking: the gate's question
    void ConfirmNo();
    void ShowPrivacy();
    void ShowLicences();
    void ClosePage();

    // What the two asked-twice buttons do once a grown-up has said yes twice.
    void DeletePhotos();
    void StartAgain();

  private:
    void Show();
    void Ask(const std::string& questionKey, void (GrownUpsCorner::*act)());
    void ShowPage(const std::string& titleKey, const std::string& body);
    void SetVolume(const std::string& volumeKey, const std::string& switchKey, int step);

    void (GrownUpsCorner::*confirmed)() = nullptr;
};

}  // namespace velmora
