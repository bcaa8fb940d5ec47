/*
 * Runs the level-selection screen from its opening to the scene switch. Start opens the unlocked
 * buttons and lets choices in; the Lv methods pass a level number to ChooseLevel, which shuts the
 * screen to further choices and starts ParticleSpawner. That routine loads the level in the
 * background while the effect plays, then lets it take over. lvlLoading is the gate they share:
 * despite its name, true means a choice is still accepted.
 */
#include "shell/choose_level_ui.h"

#include <algorithm>
#include <array>

#include "common/const.h"
#include "outreach/advertisement_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "shell/shell_calls.h"

namespace velmora {

// The quoted names are registered separately from the C++ identifiers, so renaming a member here
// does not change the name it is known by.
VELMORA_BEHAVIOUR(ChooseLevelUi, t) {
    t.Field("Levels", &ChooseLevelUi::Levels);
    t.Field("Level1Effect", &ChooseLevelUi::Level1Effect);
    t.Field("Level2Effect", &ChooseLevelUi::Level2Effect);
    t.Field("Level3Effect", &ChooseLevelUi::Level3Effect);
    t.Field("Level4Effect", &ChooseLevelUi::Level4Effect);
    t.Field("Level5Effect", &ChooseLevelUi::Level5Effect);
    t.Field("Level6Effect", &ChooseLevelUi::Level6Effect);
    t.Field("Level7Effect", &ChooseLevelUi::Level7Effect);
    t.Field("levelsButtons", &ChooseLevelUi::levelsButtons);
    t.Method("Lv1", &ChooseLevelUi::Lv1);
    t.Method("Lv2", &ChooseLevelUi::Lv2);
    t.Method("Lv3", &ChooseLevelUi::Lv3);
    t.Method("Lv4", &ChooseLevelUi::Lv4);
    t.Method("Lv5", &ChooseLevelUi::Lv5);
    t.Method("Lv6", &ChooseLevelUi::Lv6);
    t.Method("Lv7", &ChooseLevelUi::Lv7);
    t.Method("BackButtonpress", &ChooseLevelUi::BackButtonpress);
    t.Method("GalleryPress", &ChooseLevelUi::GalleryPress);
}

namespace {
// The levels' scenes and the seconds each launch effect plays before the switch.
struct LevelLaunch {
    const std::string& scene;
    float delay;
};
// Indexed by level - 1, in the same order as EFFECTS in ChooseLevel; the two tables must be
// changed together.
const std::array<LevelLaunch, 7> LAUNCHES{{{Const::FOOT_WASH, 5},
                                           {Const::SMELLY_FOOT, 3},
                                           {Const::PEDICURE, 7},
                                           {Const::FISH_SPA, 7},
                                           {Const::ESSENTITAL_OILS, 7},
                                           {Const::FOOT_MASSAGE, 7},
                                           {Const::FOOT_DECORATION, 7}}};
}  // namespace

void ChooseLevelUi::Start() {
    ShowBanner();
    // Cleared on every entry to this screen; within this class only a successful Lv3 sets it to 1
    // again.
    Prefs().SetInt(Const::FISH_SPA_BACK_EFFECT, 0);
    lvlLoading = true;
    StartMusicFadeOut(*this);
    // With nothing stored the count is 1, so a new game has just the first level open.
    UnlockButtons(Prefs().GetInt(Const::LEVEL_UNLOCKED, 1));
}

// The first `unlocked` level buttons become usable and lose their locked look; the others keep
// what the scene gives them.
void ChooseLevelUi::UnlockButtons(int unlocked) {
    // A count beyond the list is cut to it: 9 stored with 7 levels opens 7. Zero or less opens
    // none, as the loop does not run.
    int count = std::min<int>(unlocked, static_cast<int>(Levels.size()));
    for (int i = 0; i < count; ++i) {
        GameObject* level = Levels[i].Get();
        if (!level) continue;
        if (auto* button = level->GetComponent<Button>()) button->interactable = true;
        if (GameObject* lock = level->FindChild("Lock")) lock->SetActive(false);
    }
}

// This stops touches only. The back key does not pass through the images, so lvlLoading has to be
// cleared as well to hold the screen.
void ChooseLevelUi::DisableRayCastButtons() {
    for (const Ref<Image>& image : levelsButtons)
        if (Image* i = image.Get()) i->raycastTarget = false;
}

// Takes levels 1 to 7 only, since level - 1 indexes both tables unchecked. Returns true just for
// the choice that was accepted, so callers can keep their own flags untouched on a repeated press.
bool ChooseLevelUi::ChooseLevel(int level) {
    if (!lvlLoading) return false;
    DisableRayCastButtons();
    HideBanner();
    if (AdvertisementManager* ads = Ads()) ads->ShowChooseLevelInterstitial();
    lvlLoading = false;
    if (level == 1) Prefs().SetInt(Const::NEW_GAME, 1);
    // Pointers to members, so one static table serves whichever instance is calling. Level 2, for
    // example, takes index 1: the SMELLY_FOOT scene, Level2Effect and a 3 second delay.
    static const std::array<std::vector<Template> ChooseLevelUi::*, 7> EFFECTS{
        &ChooseLevelUi::Level1Effect, &ChooseLevelUi::Level2Effect, &ChooseLevelUi::Level3Effect,
        &ChooseLevelUi::Level4Effect, &ChooseLevelUi::Level5Effect, &ChooseLevelUi::Level6Effect,
        &ChooseLevelUi::Level7Effect};
    const LevelLaunch& launch = LAUNCHES[level - 1];
    StartRoutine(ParticleSpawner(launch.scene, this->*EFFECTS[level - 1], launch.delay));
    return true;
}

void ChooseLevelUi::Lv1() { ChooseLevel(1); }
void ChooseLevelUi::Lv2() { ChooseLevel(2); }

void ChooseLevelUi::Lv3() {
    if (!ChooseLevel(3)) return;
    // Written only after the choice is accepted, and well before the new scene can start, which
    // waits out the 7 second delay.
    Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 0);
    Prefs().SetInt(Const::FISH_SPA_BACK_EFFECT, 1);
}

void ChooseLevelUi::Lv4() {
    if (ChooseLevel(4)) Prefs().SetInt(Const::FISH_SPA_END_EFFECT_DISABLE, 1);
}

void ChooseLevelUi::Lv5() { ChooseLevel(5); }
void ChooseLevelUi::Lv6() { ChooseLevel(6); }
void ChooseLevelUi::Lv7() { ChooseLevel(7); }

// The scene name and the templates are taken by value because the coroutine outlives the call: its
// frame needs its own copies after the wait.
Routine ChooseLevelUi::ParticleSpawner(std::string lvl, std::vector<Template> theParticle,
                                       float timer) {
    PlayClick();
    asy = Scenes().LoadSceneAsync(lvl);
    // Holds the loaded scene back, so that a quick load cannot cut the effect short.
    asy->SetAllowSceneActivation(false);
    Engine& engine = GetEngine();
    for (const Template& particle : theParticle) {
        GameObject* model = particle.object.Get();
        if (!model) continue;
        GameObject* copy = engine.Instantiate(*model, nullptr, model->LocalPosition());
        copy->SetActive(true);
        if (auto* animator = copy->GetComponent<Animator>()) animator->SetTrigger("Down");
        // The copies would otherwise go with this scene at the switch; marked this way, they carry
        // on into the level.
        engine.DontDestroyOnLoad(copy);
    }
    // The delay counts from the end of the spawning, not from the press.
    co_await WaitForSeconds(timer);
    asy->SetAllowSceneActivation(true);
}

// Shares the gate with the levels, so a gallery press after a level choice does nothing, and the
// reverse. The scene is loaded directly, with no effect or delay.
void ChooseLevelUi::GalleryPress() {
    if (!lvlLoading) return;
    lvlLoading = false;
    Prefs().SetInt(Const::LOADED_GALERY, 1);
    PlayClick();
    Scenes().LoadScene(Const::GALERY_SCENE);
}

void ChooseLevelUi::BackButtonpress() {
    if (!lvlLoading) return;
    PlayClick();
    Scenes().LoadScene(Const::START_SCENE);
}

void ChooseLevelUi::Update() {
    if (GetEngine().GetInput().GetBackKeyDown() && lvlLoading) BackButtonpress();
}

}  // namespace velmora
