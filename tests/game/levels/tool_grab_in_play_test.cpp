// Every tool of the shipped care levels, once offered, is picked up by a press on any picture
// that belongs to it: the powder box under its puff, the dropper's bottle, the scissors' handles.
#include <gtest/gtest.h>

#include <cmath>

#include "app/selector.h"
#include "common/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "platform/core/ui_layout.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

bool Moves(const GameObject& o) {
    for (auto& c : o.Components()) {
        std::string type = c->TypeName();
        if (type == "MoveTool" || type == "MoveToolEssentialOils") return true;
    }
    return false;
}

GameObject* MovingPart(GameObject& tool) {
    GameObject* found = nullptr;
    tool.Visit([&](GameObject& o) {
        if (!found && Moves(o)) found = &o;
    });
    return found;
}

std::string Point(Vec2 p) {
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
}

// Presses at p and drags towards the screen's edge, away from the feet, to a point well beside
// where the moving part rests; true when the part followed.
bool PicksUp(ShippedGame& game, GameObject& part, Vec2 p) {
    const Vec3 rest = part.Position();
    const Vec2 restOnScreen = game.GetEngine().MainCamera().WorldToScreen({rest.x, rest.y});
    const float outwards = p.x < game.GetEngine().MainCamera().ScreenWidth() / 2 ? -1.f : 1.f;
    const float endX = restOnScreen.x + outwards * 60;
    std::string script = "down " + Point(p) + "\n";
    for (int i = 1; i <= 3; ++i)
        script += "move " + Point({p.x + (endX - p.x) * i / 3, p.y}) + "\n";
    EXPECT_TRUE(game.Play(script)) << game.Errors();
    Vec3 moved = part.Position() - rest;
    EXPECT_TRUE(game.Play("up\nframes 2\n")) << game.Errors();
    return std::hypot(moved.x, moved.y) > 0.3f;
}

bool UnderCrossPromotion(ShippedGame& game, Vec2 p) {
    SelectorMatch tile = FindObject(game.GetEngine(), "Controls/CrossPromo");
    if (!tile.object) return false;
    Rect r = ScreenRect(game.GetEngine().MainCamera(), *tile.object);
    return Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2}.Contains(p);  // presses land on whole pixels
}

// The middle of each picture and four points around it, halfway to its edges.
std::vector<Vec2> PressPoints(const Rect& r) {
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    return {
        c, {c.x - r.w / 4, c.y}, {c.x + r.w / 4, c.y}, {c.x, c.y - r.h / 4}, {c.x, c.y + r.h / 4}};
}

std::string UngrabbablePictures(ShippedGame& game, GameObject& tool) {
    GameObject* part = MovingPart(tool);
    if (!part) return "";
    auto* box = part->GetComponent<BoxCollider2D>();
    const bool wasOffered = box->Enabled();
    box->SetEnabled(true);
    std::string missed;
    tool.Visit([&](GameObject& picture) {
        auto* sprite = picture.GetComponent<SpriteRenderer>();
        if (!sprite || sprite->sprite.empty() || !picture.ActiveInHierarchy() ||
            sprite->color.a <= 0)
            return;
        for (Vec2 p : PressPoints(ScreenRect(game.GetEngine().MainCamera(), picture))) {
            // A button over a tool takes the press first; keeping buttons, the cross-promotion
            // tile among them (shown and hidden as its offers turn), off the tools is the
            // layout's own rule, checked with the layout.
            if (game.GetEngine().Ui().HitTest(p) || UnderCrossPromotion(game, p)) continue;
            if (!PicksUp(game, *part, p)) missed += " " + picture.Path() + "@" + Point(p);
        }
    });
    box->SetEnabled(wasOffered);
    return missed;
}

TEST(ToolGrabInPlay, EveryPictureOfAnOfferedToolPicksItUp) {
    for (int level : {1, 2, 3, 5, 6}) {
        ShippedGame game;
        ASSERT_TRUE(game.EnterLevel(level)) << game.Errors();
        ASSERT_TRUE(game.Play("until Care/Tools.active timeout 10\nwait 0.5\n")) << game.Errors();
        GameObject* tools = game.Find("Care/Tools");
        for (auto& tool : std::vector(tools->Children())) {
            if (tool->ActiveInHierarchy()) {
                EXPECT_EQ(UngrabbablePictures(game, *tool), "") << "level " << level;
            }
        }
    }
}

// Taking the puff opens the powder box; letting go closes it.
TEST(ToolGrabInPlay, ThePowderBoxShowsOpenWhileItsPuffIsHeld) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(2)) << game.Errors();
    ASSERT_TRUE(game.Play("until Care/Tools.active timeout 10\n")) << game.Errors();
    game.Find("Care/Tools/PowderHandle/Powder")->GetComponent<BoxCollider2D>()->SetEnabled(true);
    auto& box = *game.Find("Care/Tools/PowderHandle")->GetComponent<SpriteRenderer>();
    const std::string closed = box.sprite;
    ASSERT_TRUE(game.Play("down 1640,896\nmove 1600,700\n")) << game.Errors();
    EXPECT_NE(box.sprite, closed) << "the box shows no different picture while open";
    ASSERT_TRUE(game.Play("up\nframes 1\n")) << game.Errors();
    EXPECT_EQ(box.sprite, closed);
}

// The spray sounds for as long as it is held, on the feet or beside them.
TEST(ToolGrabInPlay, TheSprayKeepsSoundingWhileHeldOffTheFeet) {
    ShippedGame game;
    ASSERT_TRUE(game.EnterLevel(2)) << game.Errors();
    ASSERT_TRUE(game.Play("until Care/Tools.active timeout 10\n")) << game.Errors();
    game.Find("Care/Tools/HandleSpray")->GetComponent<BoxCollider2D>()->SetEnabled(true);
    ASSERT_TRUE(
        game.Play("down 1824,535\nmove 1500,560\nmove 1250,600\nframes 10\n"
                  "move 1600,560\nmove 1850,300\nframes 20\n"))
        << game.Errors();
    AudioSource& effects = *SoundManager::instance->gameObject()->GetComponent<AudioSource>();
    EXPECT_EQ(effects.Clip().path, "audio/effect_07.wav");
    EXPECT_TRUE(effects.IsPlaying() && !effects.IsPaused()) << "the spray went quiet while held";
    ASSERT_TRUE(game.Play("up\nframes 2\n")) << game.Errors();
    EXPECT_FALSE(effects.IsPlaying() && !effects.IsPaused()) << "the spray sounds on after release";
}

}  // namespace
}  // namespace velmora::testing
