/*
 * Runs the settings panel for adults: language, volumes, deleting photos, starting again, and the
 * privacy and licence texts. Changes to settings are stored in Prefs, applied to the running game
 * and then shown again through Show, which reads the values back. The two destructive actions take
 * a longer path: Ask remembers the action and shows the question, ConfirmYes passes it to
 * ParentalGate, and it runs only from the gate's callback. Panel, Confirm and Page are separate
 * layers, and their active state tells Update which one the back key closes.
 */
#include "shell/grown_ups_corner.h"

#include <algorithm>

#include "common/const.h"
#include "common/music_manager.h"
#include "common/photo_folder.h"
#include "common/sound_manager.h"
#include "outreach/parental_gate.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ui.h"
#include "platform/core/words.h"
#include "platform/device/application.h"
#include "platform/device/file_system.h"
#include "shell/privacy_board.h"
#include "shell/ui_start.h"

namespace velmora {

VELMORA_BEHAVIOUR(GrownUpsCorner, t) {
    t.Field("Panel", &GrownUpsCorner::Panel);
    t.Field("LanguageName", &GrownUpsCorner::LanguageName);
    t.Field("MusicValue", &GrownUpsCorner::MusicValue);
    t.Field("SoundValue", &GrownUpsCorner::SoundValue);
    t.Field("Version", &GrownUpsCorner::Version);
    t.Field("Confirm", &GrownUpsCorner::Confirm);
    t.Field("ConfirmQuestion", &GrownUpsCorner::ConfirmQuestion);
    t.Field("Page", &GrownUpsCorner::Page);
    t.Field("PageTitle", &GrownUpsCorner::PageTitle);
    t.Field("PageBody", &GrownUpsCorner::PageBody);
    t.Method("Open", &GrownUpsCorner::Open);
    t.Method("Close", &GrownUpsCorner::Close);
    t.Method("ChangeLanguage", &GrownUpsCorner::ChangeLanguage);
    t.Method("ChangeMusic", &GrownUpsCorner::ChangeMusic);
    t.Method("ChangeSound", &GrownUpsCorner::ChangeSound);
    t.Method("AskDeletePhotos", &GrownUpsCorner::AskDeletePhotos);
    t.Method("AskStartAgain", &GrownUpsCorner::AskStartAgain);
    t.Method("ConfirmYes", &GrownUpsCorner::ConfirmYes);
    t.Method("ConfirmNo", &GrownUpsCorner::ConfirmNo);
    t.Method("ShowPrivacy", &GrownUpsCorner::ShowPrivacy);
    t.Method("ShowLicences", &GrownUpsCorner::ShowLicences);
    t.Method("ClosePage", &GrownUpsCorner::ClosePage);
}

namespace {

VELMORA_WORDS_USED("corner.version", "corner.delete_photos.ask", "corner.start_again.ask",
                   "licences.title", "licences.body");

// What a fresh start forgets: how far the child got and what the levels kept for the preview.
// The grown-ups' own choices (language, music, sounds) and anything else stored stay.
bool IsProgress(const std::string& key) {
    // These keys must match in full. Anything not listed here or below survives StartAgain, so a
    // newly stored piece of progress has to be added.
    for (const std::string* progress :
         {&Const::LEVEL_UNLOCKED, &Const::NEW_GAME, &Const::LOADED_GALERY,
          &Const::LOADED_GALERY_START, &Const::FISH_SPA_END_EFFECT_DISABLE,
          &Const::FISH_SPA_BACK_EFFECT, &Const::NAIL_COLOR, &Const::COLOR_RING_NECK})
        if (key == *progress) return true;
    // Matched by prefix, because one name covers a family of keys: any key that continues after
    // FOOT_RING counts as well as FOOT_RING itself.
    for (const std::string* spot : {&Const::FOOT_RING, &Const::FOOT_NECK, &Const::FOOT_STICKER})
        if (key.starts_with(*spot)) return true;
    return false;
}

// An empty reference is passed over, here and in SetShown, so a scene that lacks one of the parts
// can still use the rest.
void SetText(const Ref<Text>& text, const std::string& words) {
    if (Text* t = text.Get()) t->text = words;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// The layers are hidden whatever state the scene gives them. A hidden Panel is also what makes
// Update ignore the back key.
void GrownUpsCorner::Start() {
    SetShown(Panel, false);
    SetShown(Confirm, false);
    SetShown(Page, false);
}

// The back key closes the page, then the question, then the corner.
void GrownUpsCorner::Update() {
    GameObject* panel = Panel.Get();
    // While a parental gate is open the back key is not acted on here, so one press cannot also
    // close a layer beneath the gate.
    if (!panel || !panel->ActiveSelf() || ParentalGate::AnyOpen()) return;
    if (!GetEngine().GetInput().GetBackKeyDown()) return;
    if (Page && Page->ActiveSelf())
        ClosePage();
    else if (Confirm && Confirm->ActiveSelf())
        ConfirmNo();
    else
        Close();
}

// Close hides only Panel and leaves the other two as they were, so a question or page left showing
// must be put away here before the panel returns.
void GrownUpsCorner::Open() {
    SetShown(Panel, true);
    SetShown(Confirm, false);
    SetShown(Page, false);
    Show();
}

void GrownUpsCorner::Close() { SetShown(Panel, false); }

void GrownUpsCorner::Show() {
    Engine& engine = GetEngine();
    if (const Words* words = engine.Service<Words>()) SetText(LanguageName, words->Current().name);
    auto percent = [&](const std::string& key) {
        // A volume that was never stored reads as 100, the same default SetVolume starts from; a
        // stored 140 would show as "100 %".
        return std::to_string(std::clamp(Prefs().GetInt(key, 100), 0, 100)) + " %";
    };
    SetText(MusicValue, percent(Const::MUSIC_VOLUME));
    SetText(SoundValue, percent(Const::SOUND_VOLUME));
    const Application* app = engine.Service<Application>();
    SetText(Version, Say(engine, "corner.version",
                         {{"version", app ? app->Settings().version : std::string()}}));
}

// Moves step places through the language tables and wraps at both ends. A current language that is
// not found in the tables counts as the first.
void GrownUpsCorner::ChangeLanguage(int step) {
    Words* words = GetEngine().Service<Words>();
    if (!words || words->Tables().empty()) return;
    const auto& tables = words->Tables();
    int count = static_cast<int>(tables.size()), at = 0;
    for (int i = 0; i < count; ++i)
        if (tables[i].code == words->Current().code) at = i;
    // The remainder of a negative number is negative in C++, hence the added count: with 3 tables,
    // at 0 and step -1, -1 becomes 2, the last table.
    const std::string& code = tables[((at + step) % count + count) % count].code;
    words->Use(code);
    Prefs().SetInt(Const::LANGUAGE, Words::StoredNumber(code));
    RewordLive(GetEngine());
    // Show comes after Use because the version line is worded through Say and has to be filled in
    // again in the new language.
    Show();
    Log::Info("corner", "the language is now " + words->Current().name);
}

// Serves music and sound alike; step is in percentage points, not a number of steps.
void GrownUpsCorner::SetVolume(const std::string& volumeKey, const std::string& switchKey,
                               int step) {
    int volume = std::clamp(Prefs().GetInt(volumeKey, 100), 0, 100);
    // A volume off a step (none is written so) comes back onto the steps.
    volume = std::clamp((volume + step) / VOLUME_STEP * VOLUME_STEP, 0, 100);
    Prefs().SetInt(volumeKey, volume);
    // The on/off switch follows the volume: reaching 0 turns it off, and any volume above 0 turns
    // it on, even if it had been switched off before.
    Prefs().SetInt(switchKey, volume > 0 ? 1 : 0);
    // ApplyLevel is given no value, so the new settings are stored before it is called.
    if (MusicManager* music = MusicManager::instance.Get()) music->ApplyLevel();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->ApplyLevel();
    // The menu's own switches show the same settings. A scene without that canvas or menu has
    // nothing to refresh.
    if (GameObject* canvas = GetEngine().Find("Canvas"))
        if (UiStart* menu = canvas->GetComponent<UiStart>()) menu->ShowSwitches();
    Show();
}

void GrownUpsCorner::ChangeMusic(int step) { SetVolume(Const::MUSIC_VOLUME, Const::MUSIC, step); }

void GrownUpsCorner::ChangeSound(int step) { SetVolume(Const::SOUND_VOLUME, Const::SOUND, step); }

// Nothing is carried out here; act only waits in confirmed. One action is held at a time, so a
// second question replaces the first.
void GrownUpsCorner::Ask(const std::string& questionKey, void (GrownUpsCorner::*act)()) {
    confirmed = act;
    SetText(ConfirmQuestion, Say(GetEngine(), questionKey));
    SetShown(Confirm, true);
}

void GrownUpsCorner::AskDeletePhotos() {
    Ask("corner.delete_photos.ask", &GrownUpsCorner::DeletePhotos);
}

void GrownUpsCorner::AskStartAgain() { Ask("corner.start_again.ask", &GrownUpsCorner::StartAgain); }

void GrownUpsCorner::ConfirmYes() {
    // The action is copied and cleared before anything else, so a second press of yes finds
    // nothing to run.
    void (GrownUpsCorner::*act)() = confirmed;
    confirmed = nullptr;
    SetShown(Confirm, false);
    if (!act) return;
    // The gate may answer after this object has gone, so the callback holds a Ref and looks the
    // corner up again instead of keeping a bare pointer.
    ParentalGate::Ask([self = Ref<GrownUpsCorner>(this), act] {
        if (GrownUpsCorner* corner = self.Get()) (corner->*act)();
    });
}

void GrownUpsCorner::ConfirmNo() {
    // Forgets the action along with the question, so a later ConfirmYes without a new question
    // does nothing.
    confirmed = nullptr;
    SetShown(Confirm, false);
}

void GrownUpsCorner::DeletePhotos() {
    FileSystem* files = GetEngine().Service<FileSystem>();
    if (!files) return;
    const std::string folder = PhotoFolder(GetEngine());
    DeviceResult<std::vector<FileEntry>> listed = files->ListFiles(folder);
    if (!listed) {
        // No folder yet: no photo to delete.
        Log::Info("corner", "no photos to delete: " + listed.Error());
        return;
    }
    int deleted = 0;
    for (const FileEntry& entry : listed.Value()) {
        // Other files in the folder are left alone. The comparison is case-sensitive, so a name
        // ending in ".PNG" is left too.
        if (!entry.name.ends_with(".png")) continue;
        // A file that cannot be deleted is logged and the loop goes on; the total below counts
        // only those that were removed.
        if (DeviceStatus removed = files->DeleteFile(entry.devicePath); removed)
            ++deleted;
        else
            Log::Error("corner", "a photo was not deleted: " + removed.Error());
    }
    Log::Info("corner", "deleted " + std::to_string(deleted) + " photos");
}

void GrownUpsCorner::StartAgain() {
    for (const auto& [key, value] : Prefs().All())
        if (IsProgress(key)) Prefs().DeleteKey(key);
    // Once LEVEL_UNLOCKED is gone, the level screen falls back on its default of 1, which opens
    // the first level alone.
    Log::Info("corner", "the game starts again from level 1");
}

// The title is a key that is looked up here, while the body must arrive as finished text;
// ShowLicences therefore calls Say for the body only.
void GrownUpsCorner::ShowPage(const std::string& titleKey, const std::string& body) {
    SetText(PageTitle, Say(GetEngine(), titleKey));
    SetText(PageBody, body);
    SetShown(Page, true);
}

// The policy's own scrolling board, the one the sub-menu opens, over the corner.
void GrownUpsCorner::ShowPrivacy() {
    PrivacyBoard* board = nullptr;
    GetEngine().VisitLive([&board](GameObject& o) {
        // The visit goes on after a match, so the test keeps the first board found from being
        // replaced by a later object, including by null.
        if (!board) board = o.GetComponent<PrivacyBoard>();
    });
    if (board)
        board->Open();
    else
        Log::Error("corner", "this scene has no privacy board to show");
}

void GrownUpsCorner::ShowLicences() {
    ShowPage("licences.title", Say(GetEngine(), "licences.body"));
}

void GrownUpsCorner::ClosePage() { SetShown(Page, false); }

}  // namespace velmora
