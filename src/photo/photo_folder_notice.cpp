#include "photo/photo_folder_notice.h"

#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/device/application.h"

namespace velmora {

VELMORA_BEHAVIOUR(PhotoFolderNotice, t) {
    t.Field("Card", &PhotoFolderNotice::Card);
    t.Field("Path", &PhotoFolderNotice::Path);
}

namespace {
// Long enough to read a path aloud to a child, or to write it down.
constexpr float SHOWN_SECONDS = 12;
}  // namespace

void PhotoFolderNotice::Update() {
    Application* app = GetEngine().Service<Application>();
    if (!app) return;
    std::optional<std::filesystem::path> folder = app->TakeFolderNotShown();
    if (!folder) return;
    if (Text* words = Path ? Path->GetComponent<Text>() : nullptr) words->text = folder->string();
    if (Card) Card->SetActive(true);
    StartRoutine(HideLater(++shownCount));
}

// In real time: the card must go even while a dialog stands game time still.
Routine PhotoFolderNotice::HideLater(int shown) {
    co_await WaitForSecondsRealtime(SHOWN_SECONDS);
    if (shown == shownCount && Card) Card->SetActive(false);
}

}  // namespace velmora
