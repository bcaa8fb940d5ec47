#pragma once
// The gallery's list: one picture button per file of the photo folder, newest first, a
// full-size preview of the one touched, and sharing the previewed photo.
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/device/file_system.h"

namespace velmora {

class GalleryManager : public BehaviourOf<GalleryManager> {
  public:
    Ref<GameObject> content;
    Template imagePrefab;
    Ref<GameObject> previewPanel;
    Ref<GameObject> selectedImage;
    float scaleFactor = 1;

    void Start() override;
    void PreviewImage(int i);
    void ShareImage();
    Routine LoadImageFromPath(int imgNum);
    static std::string MakePath(const std::string& filePath);

    const std::vector<FileEntry>& SortedFiles() const { return sortedFiles; }
    const std::vector<Ref<GameObject>>& Buttons() const { return instancesList; }

  private:
    std::vector<FileEntry> ListPhotos();
    void AddButton(int i);

    int selectedImg = 0;
    std::vector<FileEntry> sortedFiles;
    Ref<GameObject> btnInstance;
    std::vector<Ref<GameObject>> instancesList;
    std::string myFolderLocation;
};

}  // namespace velmora
