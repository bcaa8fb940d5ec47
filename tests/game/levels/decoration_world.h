/*
 * Building a Decoration writes the stored prefs, loads the scene and runs its first frames, so a
 * test gets a level that has already started. From there a test chooses through the panel, which
 * shares its items and its opener with the three triggers. It then brings an item to a spot,
 * either with the pointer or by setting its position, and reads the outcome from the prefs, the
 * sprites and the colliders. Items and spots are paired by kind through the spots' tags. The order
 * matters: a pref set after construction is not there when the behaviours start.
 */
#pragma once
// The decoration level on a small scene built in code: two ring spots, one neck-chain spot and
// one sticker spot on the feet, the three items at home on the right, the panel with its
// behaviour, the progress bar with its background and the next-level button (shown, not usable).
#include <string>
#include <vector>

#include "game/game_world.h"
#include "levels/blink_animation.h"
#include "levels/decoration/decor_item.h"
#include "levels/decoration/delete_decoration_script.h"
#include "levels/decoration/foot_decor_sliders.h"
#include "levels/decoration/reset_prefabs_decor.h"
#include "levels/move_tool.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"

namespace velmora::testing {

// The same list goes to the ring trigger and to the panel, so an index means the same picture in
// both. The neck chains are handled alike.
inline const std::vector<Sprite> RING_DESIGNS = {
    {"art/tools/ring_1.svg"}, {"art/tools/ring_2.svg"}, {"art/tools/ring_3.svg"}};
inline const std::vector<Sprite> NECK_DESIGNS = {{"art/tools/chain_1.svg"},
                                                 {"art/tools/chain_2.svg"}};
// Only the panel receives these; the sticker trigger is given no designs.
inline const std::vector<Sprite> STICKER_DESIGNS = {{"art/tools/sticker_heart.svg"},
                                                    {"art/tools/sticker_star.svg"}};

// The build function and the base's frame hook both hold this object's address, so it must stay
// where it was constructed and not be copied or moved.
struct Decoration : GameWorld {
    FootDecorSliders* panel = nullptr;
    Image* bar = nullptr;
    // These have no value until the build function fills them, which happens inside the
    // constructor's Load. They point at objects of the scene and are not to be deleted here.
    GameObject *bot, *next, *icon, *ring, *neck, *sticker;
    GameObject *ringSpot, *ringSpot2, *neckSpot, *stickerSpot, *unlisted;

    // The box is 0.8 on a side, so the ring spots at x -2 and -3 cover -2.4 to -1.6 and -3.4 to
    // -2.6. The gap of 0.2 keeps the neighbours from overlapping.
    static GameObject* Spot(Scene& s, const std::string& name, const std::string& tag, Vec2 at) {
        GameObject* o = s.CreateObject(name);
        o->SetTag(tag);
        o->SetLocalPosition({at.x, at.y, 0});
        o->AddComponent<SpriteRenderer>();
        o->AddComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
        o->AddComponent<DeleteDecorationScript>();
        return o;
    }
    // The trigger's type is deduced from the pointer passed in, which is also how the new
    // component gets back to the caller. The box and the blinking start disabled, so an item at
    // home is not armed until something enables it.
    template <class Trigger>
    static GameObject* Item(Scene& s, const std::string& name, float y, Trigger*& trigger) {
        GameObject* o = s.CreateObject(name);
        o->SetLocalPosition({6, y, 0});
        o->AddComponent<SpriteRenderer>();
        o->AddComponent<BoxCollider2D>()->SetEnabled(false);
        o->AddComponent<MoveTool>();
        o->AddComponent<BlinkAnimation>()->SetEnabled(false);
        trigger = o->AddComponent<Trigger>();
        return o;
    }

    // Prefs set before the scene is created (the record of an earlier visit).
    explicit Decoration(std::vector<std::pair<std::string, int>> stored = {}) {
        // This has to come before Load, which already runs two frames, so that behaviours reading
        // their records at the start find them.
        for (auto& [key, value] : stored) engine.Prefs().SetInt(key, value);
        Load([this](Scene& s) {
            GameObject* canvas = s.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            bot = s.CreateObject("BarBackground", canvas);
            bar = s.CreateObject("Bar", canvas)->AddComponent<Image>();
            bar->type = Image::Type::Filled;
            bar->SetFillAmount(0);
            next = s.CreateObject("Next", canvas);
            next->AddComponent<Button>()->interactable = false;
            icon = s.CreateObject("RingIcon", canvas);

            ringSpot = Spot(s, "RingSecondToe", "FootRing", {-2, 2});
            ringSpot2 = Spot(s, "RingThirdToe", "FootRing", {-3, 2});
            neckSpot = Spot(s, "NeckAnkle", "FeetNeck", {-2, -3});
            stickerSpot = Spot(s, "StickerMiddle", "FeetSticker", {2, 0});
            // Carries the sticker tag like the spot above but is left out of the FootStickers list
            // below, so a test can tell what depends on the tag from what depends on the list.
            unlisted = Spot(s, "StickerToes", "FeetSticker", {2, 2});

            // Each is set by the Item call below, through the reference, before its fields are
            // filled.
            FootRingTrigger* r;
            FootNeckTrigger* n;
            StickerTrigger* t;
            ring = Item(s, "Ring", 3, r);
            neck = Item(s, "FootNeck", 0, n);
            sticker = Item(s, "FootSticker", -3, t);
            // All three triggers share one bar, one background and one button, so progress from
            // any kind of item shows in the same place.
            r->Icon = icon, r->Top = bar->gameObject(), r->Bot = bot, r->Next = next,
            r->Designs = RING_DESIGNS;
            n->Icon = icon, n->Top = bar->gameObject(), n->Bot = bot, n->Next = next,
            n->Designs = NECK_DESIGNS;
            t->Icon = icon, t->Top = bar->gameObject(), t->Bot = bot, t->Next = next;

            GameObject* ui = s.CreateObject("Panel");
            panel = ui->AddComponent<FootDecorSliders>();
            panel->RingIcon = icon, panel->Ring = ring, panel->FootNeck = neck,
            panel->FootSticker = sticker;
            panel->RingSprites = RING_DESIGNS, panel->FootNeckSprites = NECK_DESIGNS,
            panel->Stickers = STICKER_DESIGNS;
            auto* reset = ui->AddComponent<ResetPrefabsDecor>();
            reset->FingerRings = {ringSpot, ringSpot2};
            reset->FootNecksObj = {neckSpot};
            reset->FootStickers = {stickerSpot};
        });
    }

    // A missing key reads as -1, which keeps it apart from design 0. Has tells a stored value from
    // a missing one whatever the value is.
    int Pref(const std::string& key) { return engine.Prefs().GetInt(key, -1); }
    bool Has(const std::string& key) { return engine.Prefs().HasKey(key); }
    static std::string SpriteOf(GameObject* o) { return o->GetComponent<SpriteRenderer>()->sprite; }
    static bool Armed(GameObject* item) { return item->GetComponent<BoxCollider2D>()->Enabled(); }

    // Drops the item on the spot as a finger would: press at home, move over the spot, let go.
    void Drop(GameObject* item, GameObject* spot) {
        // The press goes where the item is now, so the item must be at home and armed for the
        // finger to take it.
        Vec3 home = item->Position();
        driver.PointerDownWorld({home.x, home.y});
        driver.Frames(1);
        Vec3 at = spot->Position();
        driver.PointerMoveWorld({at.x, at.y});
        // The finger stays down for these frames so that the item can reach the spot and the
        // contact can register before the release.
        driver.Frames(8);
        driver.PointerUpWorld({at.x, at.y});
        driver.Frames(1);
    }
    // Puts the item straight onto the spot (no pointer), for placements within a frame or two.
    void Touch(GameObject* item, GameObject* spot) {
        // Nothing here brings the item home again: after the two frames it is wherever its own
        // behaviours left it.
        item->SetPosition(spot->Position());
        driver.Frames(2);
    }
    void Tap(GameObject* spot) {
        // A frame runs between press and release, so the engine sees them as two separate events
        // at one place.
        Vec3 at = spot->Position();
        driver.PointerDownWorld({at.x, at.y});
        driver.Frames(1);
        driver.PointerUpWorld({at.x, at.y});
        driver.Frames(1);
    }
};

}  // namespace velmora::testing
