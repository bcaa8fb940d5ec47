#pragma once
// The preview's camera: photographs the decorated feet into the game's picture folder with a
// flash and a shutter sound, and shares a fresh photo on request.
#include <future>
#include <string>
#include <vector>

#include "photo/photo_camera.h"
#include "platform/core/reflection.h"

namespace velmora {

class Save : public BehaviourOf<Save> {
  public:
    Ref<GameObject> CrossBtn;
    Ref<GameObject> MainCamera;
    Ref<GameObject> FlashLight;
    std::vector<Ref<GameObject>> ObjectsToDisable;

    void Awake() override;
    void SaveImg();
    void ShareImage();
    int ApiLvl();

    const std::string& LastPhotoPath() const { return myScreenshotLocation; }

  private:
    void TakeSnap();
    Routine TakePhoto();
    Routine PhotoOn(float timer);
    Routine PhotoOff(float timer);
    Routine SaveAndShare();
    bool WriteFinished() const;
    void ShowOwnImage(bool shown);

    PhotoPicture screenshot;
    int width = 0;
    int height = 0;
    std::string myScreenshotLocation;
    std::string myFolderLocation;
    std::string screenShotName;
    std::shared_future<std::string> lastWrite;
};

}  // namespace velmora
