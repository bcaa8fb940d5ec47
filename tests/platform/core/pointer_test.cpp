// Pointer events on world objects: who gets them and for how long.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/sprite_renderer.h"
#include "probe.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;

// Three boxes of the same size in the same place, told apart by sorting order. The front one is
// created between the other two, so neither the first nor the last object made can pass for the
// right answer.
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

// Once pressed, front keeps the pointer: it gets one drag per frame even in the second frame, when
// the pointer has not moved again.
TEST(Pointer, DownGoesToTheFrontMostAndStaysWithItUntilRelease) {
    PointerWorld w;
    w.driver.PointerDownWorld({0, 0});
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("front.down"));
    w.driver.PointerMoveWorld({6, 3});  // off every object
    w.driver.Frames(2);
    EXPECT_THAT(w.Take(), ElementsAre("front.drag", "front.drag"));
    w.driver.PointerUpWorld({6, 3});
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("front.up"));
    w.driver.Frames(1);
    EXPECT_TRUE(w.Take().empty());
}

// Down and up both arrive before the frame runs and must come out of it in that order. With front
// out of reach, middle at order 2 beats back at order 0.
TEST(Pointer, DisabledColliderIsNotPressedAndATapShorterThanAFrameStillCounts) {
    PointerWorld w;
    w.engine.Find("front")->GetComponent<BoxCollider2D>()->SetEnabled(false);
    w.driver.PointerDownWorld({0, 0});
    w.driver.PointerUpWorld({0, 0});
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("middle.down", "middle.up"));
}

TEST(Pointer, HigherSortingLayerWinsOverOrder) {
    PointerWorld w;
    w.engine.SetSortingLayers({"Default", "Tools"});
    // Layers rank by their place in the list, so back wins with order 0 against front's 5.
    w.engine.Find("back")->GetComponent<SpriteRenderer>()->sortingLayer = "Tools";
    w.driver.PointerDownWorld({0.5f, 0.5f});
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("back.down"));
}

// No release is sent; the key clears by itself in the second frame.
TEST(Pointer, BackKeyIsDownForOneFrame) {
    World w;
    w.driver.BackKey();
    w.driver.Frames(1);
    EXPECT_TRUE(w.engine.GetInput().GetBackKeyDown());
    w.driver.Frames(1);
    EXPECT_FALSE(w.engine.GetInput().GetBackKeyDown());
}

}  // namespace
}  // namespace velmora::testing
