#pragma once
// The level-selection screen: one button per care level, usable up to the stored unlock count.
// A choice plays the level's launch effect, whose particles fly on into the level, and switches
// to the level after a fixed delay.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_manager.h"

namespace velmora {

class ChooseLevelUi : public BehaviourOf<ChooseLevelUi> {
  public:
    // Level 1 first; a child named "Lock" is the locked look.
    std::vector<Ref<GameObject>> Levels;
    std::vector<Template> Level1Effect, Level2Effect, Level3Effect, Level4Effect, Level5Effect,
        Level6Effect, Level7Effect;
    // Every button image of the screen that stops taking touches once a choice is made.
    std::vector<Ref<Image>> levelsButtons;

    void Start() override;
    void Update() override;

    void Lv1();
    void Lv2();
    void Lv3();
    void Lv4();
    void Lv5();
    void Lv6();
    void Lv7();
    void BackButtonpress();
    void GalleryPress();
    void DisableRayCastButtons();

  private:
    // False once a level or the gallery has been chosen.
    bool ChooseLevel(int level);
    void UnlockButtons(int unlocked);
    Routine ParticleSpawner(std::string lvl, std::vector<Template> theParticle, float timer);

    bool lvlLoading = false;
    std::shared_ptr<AsyncSceneLoad> asy;
};

}  // namespace velmora
