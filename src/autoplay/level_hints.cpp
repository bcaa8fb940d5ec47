#include "autoplay/level_hints.h"

#include <array>

#include "common/const.h"
#include "platform/core/game_object.h"

namespace velmora {
namespace {

// A value looked up by a scene's name, or by a behaviour's type.
struct Hint {
    const char* key;
    const char* value;
};

// The way from the splash into the first level: start, play, level 1.
constexpr std::array MENU_BUTTONS{
    Hint{"SplashScene", "SimpleHideSplash.OnStartButtonClicked"},
    Hint{"StartScene", "UiStart.PlayButtonPress"},
    Hint{"ChooseLevelScene", "ChooseLevelUi.Lv1"},
};

constexpr std::array FEET{
    Hint{"FootWashScene", "FeetColider"},
    Hint{"EssentialOilsScene", "EssentialOilsTrigger"},
    Hint{"FootMassageScene", "MassageFeet"},
    Hint{"FootDecorationScene", "ResetPrefabsDecor"},
};

// The decoration items land on spots of one kind only, told by the spot's tag: by item behaviour.
constexpr std::array ITEM_SPOTS{
    Hint{"FootRingTrigger", "FootRing"},
    Hint{"FootNeckTrigger", "FeetNeck"},
    Hint{"StickerTrigger", "FeetSticker"},
};

constexpr std::array TAPS{
    Hint{"FishSpaScene", "FishScript"},
};

template <class Table>
std::string Look(const Table& table, const std::string& key) {
    for (const Hint& hint : table)
        if (key == hint.key) return hint.value;
    return {};
}

}  // namespace

std::string MenuButton(const std::string& scene) { return Look(MENU_BUTTONS, scene); }
std::string FeetBehaviour(const std::string& scene) { return Look(FEET, scene); }
std::string TapBehaviour(const std::string& scene) { return Look(TAPS, scene); }
std::string SpotTag(const GameObject& tool) {
    for (const auto& component : tool.Components())
        if (std::string tag = Look(ITEM_SPOTS, component->TypeName()); !tag.empty()) return tag;
    return {};
}
std::vector<std::string> PanelButtons(const std::string& scene) {
    if (scene == Const::FOOT_DECORATION)
        return {"FootDecorSliders.RingIconPress", "FootDecorSliders.RingPress"};
    return {};
}

std::string FirstLevel() { return Const::FOOT_WASH; }

}  // namespace velmora
