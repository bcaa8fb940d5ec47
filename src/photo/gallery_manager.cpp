/*
 * Start lists the photo folder once, sorts it and adds a button per entry, and each button's
 * picture arrives a frame later through a routine. An entry's position in sortedFiles is also its
 * button's position in instancesList, and click handlers, loading and sharing all rely on that
 * shared index. Touching a button stores its index, which ShareImage later uses to find the file.
 */
#include "photo/gallery_manager.h"

#include <algorithm>

#include "photo/photo_files.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ui.h"
#include "platform/device/android_bridge.h"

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
    // Must come before ListPhotos, which reads this member.
    myFolderLocation = PhotoFolder(GetEngine());
    sortedFiles = ListPhotos();
    for (size_t i = 0; i < sortedFiles.size(); ++i) AddButton(static_cast<int>(i));
}

std::vector<FileEntry> GalleryManager::ListPhotos() {
    FileSystem* files = GetEngine().Service<FileSystem>();
    if (!files) return {};
    DeviceResult<std::vector<FileEntry>> listed = files->ListFiles(myFolderLocation);
    // A folder that can't be listed gives an empty list, and so a gallery without buttons.
    if (!listed.IsOk()) return {};
    std::vector<FileEntry> entries = std::move(listed).Value();
    std::stable_sort(entries.begin(), entries.end(), [](const FileEntry& a, const FileEntry& b) {
        return a.lastWriteTime < b.lastWriteTime;
    });
    // Reversing also flips ties: A at time 10, B and C both at 20 sort to A, B, C and end as C, B,
    // A.
    std::reverse(entries.begin(), entries.end());
    return entries;
}

void GalleryManager::AddButton(int i) {
    GameObject* model = imagePrefab.object.Get();
    if (!model) return;
    GameObject* button = GetEngine().Instantiate(*model, content.Get());
    btnInstance = Ref<GameObject>(button);
    // Added before the Image check and before the routine starts: an instance without an Image
    // still takes its place, so later indices stay in step with sortedFiles.
    instancesList.push_back(btnInstance);
    button->SetLocalScale({1, 1, 1});
    if (!button->GetComponent<Image>()) return;
    StartRoutine(LoadImageFromPath(i));
    if (auto* click = button->GetComponent<Button>())
        click->AddListener([this, i] { PreviewImage(i); });
}

// The renderer decodes a picture the first time it is drawn, so the load only has to name it;
// the wait keeps the picture's arrival after the list is built, as a file load would.
Routine GalleryManager::LoadImageFromPath(int imgNum) {
    std::string url = MakePath(sortedFiles[static_cast<size_t>(imgNum)].hostPath.string());
    Log::Info("gallery", url);
    co_await WaitForNextFrame{};
    // The object is looked up again after the wait, and ImageOf gives null if the reference is no
    // longer set.
    if (Image* image = ImageOf(instancesList[static_cast<size_t>(imgNum)])) image->sprite = url;
}

std::string GalleryManager::MakePath(const std::string& filePath) { return "file://" + filePath; }

void GalleryManager::PreviewImage(int i) {
    if (i < 0 || static_cast<size_t>(i) >= instancesList.size()) return;
    selectedImg = i;
    Image* shown = ImageOf(instancesList[static_cast<size_t>(i)]);
    // Copies whatever the button shows at that moment, so a touch before the load has finished
    // previews the template's own sprite.
    if (Image* picture = ImageOf(selectedImage); picture && shown) picture->sprite = shown->sprite;
    if (previewPanel) previewPanel->SetActive(true);
}

void GalleryManager::ShareImage() {
    // Only the upper bound needs a test, since selectedImg starts at 0 and PreviewImage rejects
    // negative indices. Before any preview, index 0 means the newest photo; with no photos, 0 >= 0
    // returns here.
    if (static_cast<size_t>(selectedImg) >= sortedFiles.size()) return;
    const FileEntry& entry = sortedFiles[static_cast<size_t>(selectedImg)];
    if (AndroidBridge* android = GetEngine().Service<AndroidBridge>())
        SharePhoto(*android, entry.devicePath, entry.name);
}

}  // namespace velmora
