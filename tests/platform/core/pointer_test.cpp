// Pointer events on world objects: who gets them and for how long.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/sprite_renderer.h"
#include "platform/core/ui.h"
#include "probe.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;

// Three boxes of equal size in the same place, so that only the sorting decides which is pressed.
// They are created as back, front, middle, which is not their sorting order. The journal is
// emptied after Boot, leaving only pointer events for the tests to read.
struct PointerWorld : World {
    PointerWorld() {
        Scenes(
            {{"A", [this](Scene& s) {
                  for (auto [name, order] : {std::pair{"back", 0}, {"front", 5}, {"middle", 2}}) {
                      GameObject* o = s.CreateObject(name);
                      auto* box = o->AddComponent<BoxCollider2D>();
                      box->size = {2, 2};
                      box->isTrigger = false;  // pointer targets only, no contacts
                      o->AddComponent<SpriteRenderer>()->sortingOrder = order;
                      AddProbe(o, name);
                  }
                  return std::string();
              }}});
        Boot();
        Take();
    }
};

TEST(Pointer, DownGoesToTheFrontMostAndStaysWithItUntilRelease) {
    PointerWorld w;
    w.driver.PointerDownWorld({0, 0});
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("front.down"));
    w.driver.PointerMoveWorld({6, 3});  // off every object
    w.driver.Frames(2);
    // The pointer moved once, but a drag arrives on each of the two frames while it is held, and
    // goes to the object first pressed although the pointer has left it.
    EXPECT_THAT(w.Take(), ElementsAre("front.drag", "front.drag"));
    w.driver.PointerUpWorld({6, 3});
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("front.up"));
    w.driver.Frames(1);
    EXPECT_TRUE(w.Take().empty());
}

TEST(Pointer, DisabledColliderIsNotPressedAndATapShorterThanAFrameStillCounts) {
    PointerWorld w;
    // With the front collider out, the next in order is "middle" (2), ahead of "back" (0).
    w.engine.Find("front")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    w.driver.PointerDownWorld({0, 0});
    w.driver.PointerUpWorld({0, 0});
    // Press and release both came before this frame, and both are delivered in it, in order.
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("middle.down", "middle.up"));
}

TEST(Pointer, HigherSortingLayerWinsOverOrder) {
    PointerWorld w;
    // Layers are listed from back to front. "back" has order 0 against 5 for "front", but its
    // layer comes later in the list and is compared first.
    w.engine.SetSortingLayers({"Default", "Tools"});
    w.engine.Find("back")->GetComponent<SpriteRenderer>()->sortingLayer = "Tools";
    w.driver.PointerDownWorld({0.5f, 0.5f});
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("back.down"));
}

TEST(Pointer, BackKeyIsDownForOneFrame) {
    World w;
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_TRUE(w.engine.GetInput().GetBackKeyDown());
    w.driver.Frames(1);
    EXPECT_FALSE(w.engine.GetInput().GetBackKeyDown());
}

// Covers over the game (an advertisement, then a gate opened later) take the back key, the
// latest first; a taken key is not down, and an owner's empty taker removes it.
TEST(Pointer, BackKeyTakersAreAskedLatestFirst) {
    World w;
    Input& input = w.engine.GetInput();
    std::vector<std::string> asked;
    int ad = 0, gate = 0;
    // The address names the owner; the value of the int is not used. A taker returns true to keep
    // the key and false to pass it on, so the gate is asked first and the advertisement still gets
    // its turn.
    input.SetBackKeyTaker(&ad, [&] { return asked.push_back("ad"), true; });
    input.SetBackKeyTaker(&gate, [&] { return asked.push_back("gate"), false; });
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"gate", "ad"}));
    EXPECT_FALSE(input.GetBackKeyDown()) << "the advertisement took it";

    input.SetBackKeyTaker(&ad, nullptr);
    asked.clear();
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_EQ(asked, std::vector<std::string>{"gate"});
    EXPECT_TRUE(input.GetBackKeyDown()) << "no one took it: the game's";
    // The taker refers to the local list of names, so it is removed before that list goes out of
    // scope.
    input.SetBackKeyTaker(&gate, nullptr);
}

// A guarded click acts only when its guard runs the action, and then exactly as before.
TEST(Pointer, AClickGuardHoldsTheClickUntilItAgrees) {
    Engine engine;
    GameObject* o = engine.ActiveScene().CreateObject("Rate");
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    std::function<void()> held;
    // The guard is handed the click as a function and may keep it for later. Until that function
    // is called no listener runs.
    button->SetClickGuard([&](std::function<void()> act) { held = std::move(act); });
    button->Click();
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(held);
    held();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace velmora::testing
