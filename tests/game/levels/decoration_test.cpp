// The decoration level on a small scene built in code: choosing designs, placing them on spots
// through real trigger contacts, the stored spot record, removal, the reset and the bar.
#include <gtest/gtest.h>

#include "decoration_world.h"

namespace velmora::testing {
namespace {

TEST(Decoration, ThreePlacementsStoreTheirDesignsAndFillTheBarInThreeSteps) {
    Decoration w;
    // Member pointers let one loop drive three kinds of item on the same world, so the second and
    // third rows start from the bar the earlier ones left.
    struct Case {
        void (FootDecorSliders::*choose)(int);
        GameObject* Decoration::*item;
        GameObject* Decoration::*spot;
        int index;
        std::string key, sprite;
        float barAfter;
    };
    // The index counts from 0 and the picture files from 1, so ring 2 is ring_3.svg and chain 1 is
    // chain_2.svg. Three placements bring the bar to 0.3, 0.6 and 1.0.
    const Case cases[] = {
        {&FootDecorSliders::RingPress, &Decoration::ring, &Decoration::ringSpot, 2,
         "FootRingRingSecondToe", "art/tools/ring_3.svg", 0.3f},
        {&FootDecorSliders::FootNeckPress, &Decoration::neck, &Decoration::neckSpot, 1,
         "FootNeckNeckAnkle", "art/tools/chain_2.svg", 0.6f},
        {&FootDecorSliders::StickerPress, &Decoration::sticker, &Decoration::stickerSpot, 0,
         "FootStickerStickerMiddle", "art/tools/sticker_heart.svg", 1.0f},
    };
    for (const Case& c : cases) {
        GameObject* item = w.*c.item;
        Vec3 home = item->Position();
        w.panel->RingIconPress();
        EXPECT_FALSE(w.icon->ActiveSelf());
        (w.panel->*c.choose)(c.index);
        EXPECT_EQ(Decoration::SpriteOf(item), c.sprite);
        EXPECT_TRUE(Decoration::Armed(item));
        // All three kinds store the choice under this one key, so a new choice overwrites the
        // last.
        EXPECT_EQ(w.Pref("ColorRingNeck"), c.index);

        w.Drop(item, w.*c.spot);
        EXPECT_EQ(w.Pref(c.key), c.index) << c.key;
        EXPECT_EQ(Decoration::SpriteOf(w.*c.spot), c.sprite);
        EXPECT_EQ(Decoration::SpriteOf(item), "") << "the item gives its design away";
        EXPECT_FALSE(Decoration::Armed(item));
        EXPECT_EQ(item->Position(), home);
        EXPECT_TRUE(w.icon->ActiveSelf()) << "the panel button comes back";
        // The bar moves 0.02 a frame, so 0.3 takes about 15 frames and 60 are ample. It may
        // overshoot by less than one step, hence the upper bound.
        w.driver.Frames(60);
        EXPECT_GE(w.bar->FillAmount(), c.barAfter - 1e-4f) << c.key;
        EXPECT_LT(w.bar->FillAmount(), c.barAfter + 0.02f) << c.key;
    }
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_FALSE(w.bar->gameObject()->ActiveSelf());
    EXPECT_FALSE(w.bot->ActiveSelf());
    EXPECT_TRUE(w.next->ActiveSelf());
    EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
    EXPECT_FALSE(w.Has("LevelUnloced")) << "the last level unlocks nothing";
}

TEST(Decoration, TheChosenItemPulsesUntilItIsPickedUp) {
    Decoration w;
    Vec3 rest = w.neck->LocalScale();
    w.driver.Frames(10);
    EXPECT_EQ(w.neck->LocalScale(), rest) << "no pulse before a choice";
    w.panel->FootNeckPress(1);
    w.driver.Frames(10);
    EXPECT_GT(w.neck->LocalScale().x, rest.x);
    w.panel->FootNeckPress(0);  // a second choice starts over from the rest size
    w.driver.Frames(1);
    EXPECT_LT(w.neck->LocalScale().x, rest.x + 0.02f);
    Vec3 at = w.neck->Position();
    w.driver.PointerDownWorld({at.x, at.y});
    w.driver.Frames(5);
    // Picking up must restore the rest size, or the item would be dragged at whatever size the
    // pulse had reached.
    EXPECT_EQ(w.neck->LocalScale(), rest);
    w.driver.PointerUpWorld({at.x, at.y});
    w.driver.Frames(1);
}

TEST(Decoration, NextBecomesUsableFromNineTenthsNotBefore) {
    Decoration w;
    w.bar->SetFillAmount(0.6f);
    w.panel->RingPress(0);
    w.Touch(w.ring, w.ringSpot);
    // At 0.02 a frame, 0.88 is just short of the 0.9 threshold, so the checks below catch the last
    // moments in which next is still locked.
    ASSERT_TRUE(w.driver.Until([&] { return w.bar->FillAmount() >= 0.88f; }, 60));
    EXPECT_FALSE(w.next->GetComponent<Button>()->interactable);
    EXPECT_TRUE(w.bot->ActiveSelf());
    ASSERT_TRUE(w.driver.Until([&] { return w.next->GetComponent<Button>()->interactable; }, 10));
    EXPECT_GE(w.bar->FillAmount(), 0.9f);
    EXPECT_LT(w.bar->FillAmount(), 1.0f) << "usable while the bar still runs to the end";
}

TEST(Decoration, APlacementOnADecoratedSpotReplacesPictureAndKey) {
    Decoration w;
    w.panel->RingPress(0);
    w.Touch(w.ring, w.ringSpot);
    // The second choice arms the ring again; without one, a contact places nothing.
    w.panel->RingPress(2);
    w.Touch(w.ring, w.ringSpot);
    EXPECT_EQ(Decoration::SpriteOf(w.ringSpot), "art/tools/ring_3.svg");
    EXPECT_EQ(w.Pref("FootRingRingSecondToe"), 2);
}

TEST(Decoration, ItemsOnlyLandOnSpotsOfTheirKindAndOncePerChoice) {
    Decoration w;
    w.panel->StickerPress(1);
    w.Touch(w.sticker, w.ringSpot);
    w.Touch(w.sticker, w.neckSpot);
    EXPECT_EQ(Decoration::SpriteOf(w.ringSpot), "");
    EXPECT_EQ(Decoration::SpriteOf(w.neckSpot), "");
    // A contact with the wrong kind of spot does not use up the choice, so the item can still be
    // placed afterwards.
    EXPECT_TRUE(Decoration::Armed(w.sticker)) << "still carrying its design";
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0);

    // Both ring spots under the ring in the same physics step: only one takes it.
    w.ringSpot2->SetPosition(w.ringSpot->Position());
    w.panel->RingPress(1);
    w.Touch(w.ring, w.ringSpot);
    // Two booleans that differ mean exactly one key was stored. Which of the two spots wins is
    // left open.
    EXPECT_NE(w.Has("FootRingRingSecondToe"), w.Has("FootRingRingThirdToe"));
}

TEST(Decoration, AnItemNotYetChosenCannotBePickedUpOrPlaced) {
    Decoration w;
    w.Touch(w.neck, w.neckSpot);
    w.Drop(w.neck, w.neckSpot);
    EXPECT_FALSE(w.Has("FootNeckNeckAnkle"));
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0);
}

TEST(Decoration, TouchingASpotRemovesItsDecorationButNeverLowersTheBar) {
    Decoration w;
    w.panel->RingPress(1);
    w.Touch(w.ring, w.ringSpot);
    w.panel->StickerPress(1);
    w.Touch(w.sticker, w.stickerSpot);
    w.panel->FootNeckPress(0);
    w.Touch(w.neck, w.neckSpot);
    // The bar has to come to rest before its value is read, or its own movement would spoil the
    // comparison after the taps.
    w.driver.Frames(60);
    float bar = w.bar->FillAmount();

    for (GameObject* spot : {w.ringSpot, w.stickerSpot, w.neckSpot}) w.Tap(spot);
    EXPECT_EQ(Decoration::SpriteOf(w.ringSpot), "");
    EXPECT_EQ(Decoration::SpriteOf(w.neckSpot), "");
    EXPECT_EQ(Decoration::SpriteOf(w.stickerSpot), "");
    for (const char* key :
         {"FootRingRingSecondToe", "FootStickerStickerMiddle", "FootNeckNeckAnkle"})
        EXPECT_FALSE(w.Has(key)) << key;
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), bar);
    // The last choice was FootNeckPress(0), and removing a decoration deletes the spot's key but
    // not this one.
    EXPECT_EQ(w.Pref("ColorRingNeck"), 0) << "the last choice stays";
}

TEST(Decoration, TouchingAnEmptySpotOrOneOfAnotherTagDeletesNothing) {
    Decoration w;
    // The key belongs to the neighbouring spot, so a tap on the empty ringSpot shows that nothing
    // outside the touched spot is deleted.
    w.engine.Prefs().SetInt("FootRingRingThirdToe", 1);
    w.Tap(w.ringSpot);
    EXPECT_TRUE(w.Has("FootRingRingThirdToe"));
    w.unlisted->SetTag("Untagged");
    w.engine.Prefs().SetInt("FootStickerStickerToes", 1);
    w.unlisted->GetComponent<SpriteRenderer>()->sprite = "art/tools/sticker_star.svg";
    w.Tap(w.unlisted);
    EXPECT_EQ(Decoration::SpriteOf(w.unlisted), "") << "the picture goes for any tag";
    EXPECT_TRUE(w.Has("FootStickerStickerToes")) << "but no key is deleted";
}

TEST(Decoration, AFullBarStoresFurtherPlacementsWithoutMoving) {
    Decoration w;
    w.bar->SetFillAmount(1);
    w.panel->StickerPress(1);
    w.Touch(w.sticker, w.stickerSpot);
    w.driver.Frames(5);
    EXPECT_EQ(w.Pref("FootStickerStickerMiddle"), 1);
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 1);
    EXPECT_TRUE(w.bot->ActiveSelf()) << "no bar movement started, so nothing was hidden";
    // Next is unlocked by the bar's movement and not by its value, so a bar set to 1 by hand
    // leaves it locked.
    EXPECT_FALSE(w.next->GetComponent<Button>()->interactable);
}

TEST(Decoration, APlacementWhileTheBarMovesTargetsTheSameStepAndDoublesTheSpeed) {
    Decoration w;
    w.panel->RingPress(0);
    w.Touch(w.ring, w.ringSpot);
    w.panel->StickerPress(0);
    w.Touch(w.sticker, w.stickerSpot);
    float before = w.bar->FillAmount();
    w.driver.Frames(1);
    // Each placement runs its own move of 0.02 a frame, and two at once give 0.04.
    EXPECT_NEAR(w.bar->FillAmount() - before, 0.04f, 1e-4f);
    w.driver.Frames(60);
    // The second placement came while the fill was below 0.3, so it aimed at 0.3 as well and not
    // at 0.6. Both moves can pass it by one step, 0.3 + 2 * 0.02 = 0.34, with 0.001 for rounding.
    EXPECT_GE(w.bar->FillAmount(), 0.3f);
    EXPECT_LE(w.bar->FillAmount(), 0.341f)
        << "both moves stop at the first step, a step or two past it";
}

TEST(Decoration, EnteringTheSceneClearsTheListedSpotsOnly) {
    // These records are handed to the constructor, so they are in the store when the scene starts
    // and runs its reset.
    Decoration w({{"FootRingRingSecondToe", 1},
                  {"FootRingRingThirdToe", 2},
                  {"FootNeckNeckAnkle", 0},
                  {"FootStickerStickerMiddle", 1},
                  {"FootStickerStickerToes", 1},
                  {"ColorRingNeck", 2},
                  {"NailColorFirstNail", 3}});
    for (const char* key : {"FootRingRingSecondToe", "FootRingRingThirdToe", "FootNeckNeckAnkle",
                            "FootStickerStickerMiddle"})
        EXPECT_FALSE(w.Has(key)) << key;
    EXPECT_EQ(w.Pref("FootStickerStickerToes"), 1) << "a spot the reset does not list";
    EXPECT_EQ(w.Pref("ColorRingNeck"), 2);
    EXPECT_EQ(w.Pref("NailColorFirstNail"), 3);
}

TEST(Decoration, ADesignIndexOutsideTheArraysDrawsNothingAndDoesNotCrash) {
    Decoration w;
    w.panel->RingPress(0);
    // Changed between choice and contact, which shows that the placement reads the index from the
    // store and not from the button press.
    w.engine.Prefs().SetInt("ColorRingNeck", 7);  // a record from a build with more rings
    w.Touch(w.ring, w.ringSpot);
    EXPECT_EQ(w.Pref("FootRingRingSecondToe"), 7) << "the record keeps what was chosen";
    EXPECT_EQ(Decoration::SpriteOf(w.ringSpot), "");
    // Here the index is out of range already at the choice, so the item itself gets no picture.
    w.panel->FootNeckPress(9);
    EXPECT_EQ(Decoration::SpriteOf(w.neck), "");
}

}  // namespace
}  // namespace velmora::testing
