/*
 * Lists the photo folder once at Start and maps a fixed set of buttons onto a window of that list.
 * The window begins at shownFirst; instancesList and shownIndex run in parallel, one entry per
 * slot, and tie a button to the list index it shows. Update follows the grid's scroll position and
 * ShowPage refills the slots, starting a load routine for each slot that has a photo. A press
 * leads through shownIndex to PreviewImage, whose selectedImg then decides what ShareImage sends.
 */
#include "photo/gallery_manager.h"

#include <algorithm>

#include "photo/photo_files.h"
#include "photo/photo_grid.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ui.h"
#include "platform/core/ui_layout.h"
#include "platform/core/words.h"
#include "platform/device/android_bridge.h"
#include "platform/render/picture_preload.h"

namespace velmora {

VELMORA_BEHAVIOUR(GalleryManager, t) {
    t.Field("content", &GalleryManager::content);
    t.Field("imagePrefab", &GalleryManager::imagePrefab);
    t.Field("previewPanel", &GalleryManager::previewPanel);
    t.Field("selectedImage", &GalleryManager::selectedImage);
    t.Field("scaleFactor", &GalleryManager::scaleFactor);
    t.Method("PreviewImage", &GalleryManager::PreviewImage);
    t.Method("ShareImage", &GalleryManager::ShareImage);
}

namespace {
Image* ImageOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Image>() : nullptr;
}
}  // namespace

void GalleryManager::Start() {
    myFolderLocation = PhotoFolder(GetEngine());
    sortedFiles = ListPhotos();
    const int count = static_cast<int>(sortedFiles.size());
    grid = Ref<PhotoGrid>(content ? content->GetComponent<PhotoGrid>() : nullptr);
    // From here on the grid treats its children as a pool; without a count it would take the few
    // buttons for the whole list.
    if (grid) grid->SetItemCount(count);
    const int buttons = grid ? std::min(count, grid->PageSize()) : count;
    // Kept so that a reused button can be set back to the prefab's picture.
    if (GameObject* model = imagePrefab.object.Get())
        if (Image* image = model->GetComponent<Image>()) templateSprite = image->sprite;
    for (int slot = 0; slot < buttons; ++slot) AddButton(slot);
    ShowPage(0);
}

void GalleryManager::Update() {
    if (grid && grid->FirstIndex() != shownFirst) ShowPage(grid->FirstIndex());
}

std::vector<FileEntry> GalleryManager::ListPhotos() {
    FileSystem* files = GetEngine().Service<FileSystem>();
    if (!files) return {};
    DeviceResult<std::vector<FileEntry>> listed = files->ListFiles(myFolderLocation);
    if (!listed.IsOk()) return {};
    std::vector<FileEntry> entries = std::move(listed).Value();
    std::stable_sort(entries.begin(), entries.end(), [](const FileEntry& a, const FileEntry& b) {
        return a.lastWriteTime < b.lastWriteTime;
    });
    // Turns oldest-first into newest-first; photos with equal times end in the reverse of their
    // listing order.
    std::reverse(entries.begin(), entries.end());
    return entries;
}

void GalleryManager::AddButton(int slot) {
    GameObject* model = imagePrefab.object.Get();
    if (!model) return;
    GameObject* button = GetEngine().Instantiate(*model, content.Get());
    btnInstance = Ref<GameObject>(button);
    instancesList.push_back(btnInstance);
    // Added before the early return below, so slot numbers stay valid for both vectors.
    shownIndex.push_back(-1);
    button->SetLocalScale({1, 1, 1});
    if (!button->GetComponent<Image>()) return;
    if (auto* click = button->GetComponent<Button>()) {
        // Captures the slot, not a photo: the index is looked up at the press, after any paging.
        click->AddListener([this, slot] {
            if (shownIndex[size_t(slot)] >= 0) PreviewImage(shownIndex[size_t(slot)]);
        });
    }
}

// Each button takes the photo of its place on the page.
void GalleryManager::ShowPage(int first) {
    shownFirst = first;
    for (size_t slot = 0; slot < instancesList.size(); ++slot) {
        const int index = first + static_cast<int>(slot);
        Image* image = ImageOf(instancesList[slot]);
        if (!image) continue;
        const bool listed = index < static_cast<int>(sortedFiles.size());
        // With 14 photos and first 4, slot 9 shows index 13 and slot 10 gets -1.
        shownIndex[slot] = listed ? index : -1;
        // Clears the previous page's photo, which would otherwise stay until the load, or for good
        // on an empty slot.
        image->sprite = templateSprite;
        if (listed) StartRoutine(LoadImageFromPath(index));
    }
}

// The renderer decodes a picture at the size it is drawn (a window on the background jobs,
// showing it once it is ready), so the load names it and, where the window lets it, starts the
// decoding at once, before the frame that draws the page.
Routine GalleryManager::LoadImageFromPath(int imgNum) {
    std::string url = MakePath(sortedFiles[static_cast<size_t>(imgNum)].hostPath.string());
    Log::Info("gallery", url);
    // An index before the window goes negative and wraps to a huge size_t, which the next check
    // rejects: photo 3 with shownFirst 12 gives -9.
    const size_t slot = static_cast<size_t>(imgNum - shownFirst);
    if (slot >= instancesList.size() || shownIndex[slot] != imgNum) co_return;  // paged away
    Image* image = ImageOf(instancesList[slot]);
    if (!image) co_return;
    image->sprite = url;
    if (auto* preload = GetEngine().Service<PicturePreload>()) {
        const Rect drawn = ScreenRect(GetEngine().MainCamera(), *instancesList[slot]);
        preload->Preload(url, drawn.w, drawn.h);
    }
}

std::string GalleryManager::MakePath(const std::string& filePath) { return "file://" + filePath; }

void GalleryManager::PreviewImage(int i) {
    if (i < 0 || static_cast<size_t>(i) >= sortedFiles.size()) return;
    selectedImg = i;
    const size_t slot = static_cast<size_t>(i - shownFirst);
    // A photo on the page lends its button's picture; one outside it is named by its path instead.
    Image* shown = slot < instancesList.size() ? ImageOf(instancesList[slot]) : nullptr;
    if (Image* picture = ImageOf(selectedImage))
        picture->sprite =
            shown ? shown->sprite : MakePath(sortedFiles[static_cast<size_t>(i)].hostPath.string());
    if (previewPanel) previewPanel->SetActive(true);
}

void GalleryManager::ShareImage() {
    // Before a preview selectedImg is 0, the newest photo; an empty list returns here.
    if (static_cast<size_t>(selectedImg) >= sortedFiles.size()) return;
    const FileEntry& entry = sortedFiles[static_cast<size_t>(selectedImg)];
    if (AndroidBridge* android = GetEngine().Service<AndroidBridge>())
        SharePhoto(*android, entry.devicePath, entry.name, Say(GetEngine(), SHARE_TEXT));
}

}  // namespace velmora
