#pragma once
// The gallery's list: the photo folder's files, newest first, shown page by page on a pool of
// picture buttons (a PhotoGrid on the list decides the page; without one there is a button per
// file), a full-size preview of the one touched, and sharing the previewed photo. What a visit
// costs grows with what is on screen, not with the folder.
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/device/file_system.h"

namespace velmora {

class PhotoGrid;

class GalleryManager : public BehaviourOf<GalleryManager> {
  public:
    Ref<GameObject> content;
    Template imagePrefab;
    Ref<GameObject> previewPanel;
    Ref<GameObject> selectedImage;
    float scaleFactor = 1;

    void Start() override;
    void Update() override;
    void PreviewImage(int i);
    // The preview's share control's entry point: shares the photo shown in the preview.
    void ShareImage();
    Routine LoadImageFromPath(int imgNum);
    static std::string MakePath(const std::string& filePath);

    const std::vector<FileEntry>& SortedFiles() const { return sortedFiles; }
    // The picture buttons, one per place on the page.
    const std::vector<Ref<GameObject>>& Buttons() const { return instancesList; }
    // The list index each button shows (-1: none).
    const std::vector<int>& ShownIndices() const { return shownIndex; }

  private:
    std::vector<FileEntry> ListPhotos();
    void AddButton(int slot);
    void ShowPage(int first);

    int selectedImg = 0;
    std::vector<FileEntry> sortedFiles;
    Ref<GameObject> btnInstance;
    std::vector<Ref<GameObject>> instancesList;
    std::string myFolderLocation;
    Ref<PhotoGrid> grid;
    std::vector<int> shownIndex;
    std::string templateSprite;
    int shownFirst = -1;
};

}  // namespace velmora
