#pragma once
// The preview's camera: photographs the decorated feet into the game's picture folder with a
// flash and a shutter sound, says "Saved!" once the photo is kept, and shares a fresh photo on
// request. Every press is a photo of its own: none replaces another, and each is registered
// with the media library once, under its own path.
#include <memory>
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
    // Shown for a moment after a photo: kept, or could not be kept. Never in a photo.
    Ref<GameObject> SavedSign;
    Ref<GameObject> NotKeptSign;

    void Awake() override;
    void SaveImg();
    // The share control's entry point: a new photo, then the share sheet with it.
    void ShareImage();
    int ApiLvl();

    const std::string& LastPhotoPath() const { return myScreenshotLocation; }

  private:
    // One press's photo, from the press until its file is written or given up.
    struct Shot {
        std::string name;  // as asked for; the kept file may carry a counter
        double pressedAt = 0;
        bool done = false;
        std::string path;  // the kept file's device path; empty if it could not be kept
    };

    std::shared_ptr<Shot> TakeSnap();
    Routine TakePhoto(std::shared_ptr<Shot> shot);
    Routine PhotoOn(float timer);
    Routine PhotoOff(float timer);
    Routine SaveAndShare();
    Routine ShowSign(Ref<GameObject> sign, float delay);
    void Finish(Shot& shot, const KeptPhoto& kept);
    void ShowOwnImage(bool shown);
    void HideSigns();

    std::string myScreenshotLocation;
    std::string myFolderLocation;
    std::string screenShotName;
    int capturesDue = 0;  // photos whose frame is still to be taken: no sign may show
    int signShown = 0;    // counts signs shown, so an old sign's timer leaves a newer one be
};

}  // namespace velmora
