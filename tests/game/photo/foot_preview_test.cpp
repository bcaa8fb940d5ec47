// The preview rebuilt from the stored record: nail colours and decorations, and the reveal of
// its controls after the pause or at once when coming back from the gallery.
#include <gtest/gtest.h>

#include "game/game_world.h"
#include "photo/foot_preview_start_up.h"

namespace velmora::testing {
namespace {

// A foot with two nails and one spot each for a ring, a chain and a sticker, enough to compare a
// restored part with an untouched one.
struct PreviewScene : GameWorld {
    FootPreviewStartUp* preview = nullptr;
    GameObject *nail, *otherNail, *ringSpot, *neckSpot, *stickerSpot, *camera;

    explicit PreviewScene(std::vector<std::pair<std::string, int>> stored) {
        // Stored before the scene loads, because the preview reads the record as it starts.
        for (auto& [key, value] : stored) engine.Prefs().SetInt(key, value);
        Load([this](Scene& s) {
            GameObject* feet = s.CreateObject("Feet");
            // The object names matter: a key is a prefix followed by the name, such as NailColor
            // and FirstNail. The nails begin at alpha 0, so a painted one is easy to tell.
            nail = Layer(s, "FirstNail", 0, feet);
            otherNail = Layer(s, "SecondNail1", 0, feet);
            ringSpot = Layer(s, "RingSecondToe", 1, feet);
            neckSpot = Layer(s, "NeckAnkle", 1, feet);
            stickerSpot = Layer(s, "StickerMiddle", 1, feet);
            // This sprite is not among the preview's Stickers, so finding it later proves that the
            // spot was left alone.
            stickerSpot->GetComponent<SpriteRenderer>()->sprite = "art/tools/sticker_moon.svg";
            camera = s.CreateObject("Camera");
            camera->SetActive(false);
            preview = feet->AddComponent<FootPreviewStartUp>();
            // Stored numbers are indices from 0 into these arrays: nail colour 1 is the blue one
            // and ring 1 is ring_2.
            preview->Nails = {nail, otherNail};
            preview->NailColors = {Color{1, 0, 0, 1}, Color{0, 0, 1, 1}};
            preview->FingerRings = {ringSpot};
            preview->Rings = {{"art/tools/ring_1.svg"}, {"art/tools/ring_2.svg"}};
            preview->FootNecksObj = {neckSpot};
            preview->FootNecks = {{"art/tools/chain_1.svg"}};
            preview->FootStickers = {stickerSpot};
            preview->Stickers = {{"art/tools/sticker_heart.svg"}};
            preview->ToActivate = {camera};
            preview->Timer = 1.5f;
        });
    }
    static std::string SpriteOf(GameObject* o) { return o->GetComponent<SpriteRenderer>()->sprite; }
};

TEST(FootPreview, RestoresTheStoredNailsAndDecorationsAndLeavesTheRestAsTheSceneHasThem) {
    // The chain's 0 is a real index and must not be taken for a missing key. SecondNail1 and
    // StickerMiddle have no key at all.
    PreviewScene w(
        {{"NailColorFirstNail", 1}, {"FootRingRingSecondToe", 1}, {"FootNeckNeckAnkle", 0}});
    Color painted = w.nail->GetComponent<SpriteRenderer>()->color;
    EXPECT_FLOAT_EQ(painted.b, 1);
    // The stored colour replaces the alpha as well, raising the nail from 0 to 1.
    EXPECT_FLOAT_EQ(painted.a, 1);
    EXPECT_FLOAT_EQ(Alpha(w.otherNail), 0) << "a nail without a key keeps its scene colour";
    EXPECT_EQ(PreviewScene::SpriteOf(w.ringSpot), "art/tools/ring_2.svg");
    EXPECT_EQ(PreviewScene::SpriteOf(w.neckSpot), "art/tools/chain_1.svg");
    EXPECT_EQ(PreviewScene::SpriteOf(w.stickerSpot), "art/tools/sticker_moon.svg")
        << "removed: no key";
}

TEST(FootPreview, TheControlsAppearAfterThePauseOrAtOnceFromTheGallery) {
    for (int fromGallery : {0, 1}) {
        PreviewScene w({{"LoadedGaleryFrom", fromGallery}});
        if (fromGallery == 0) {
            w.driver.Frames(80);  // 1.37 s after the start
            EXPECT_FALSE(w.camera->ActiveSelf());
            w.driver.Frames(12);  // 1.57 s
        }
        EXPECT_TRUE(w.camera->ActiveSelf()) << fromGallery;
        // The flag is used up in both cases, so a later visit pauses again. The default of -1
        // tells a stored 0 from a missing key.
        EXPECT_EQ(w.engine.Prefs().GetInt("LoadedGaleryFrom", -1), 0);
    }
}

TEST(FootPreview, StoredIndicesOutsideTheArraysAreSkipped) {
    // Index 5 is past the two colours and 3 past the single sticker, so both parts have to keep
    // their scene look.
    PreviewScene w({{"NailColorFirstNail", 5}, {"FootStickerStickerMiddle", 3}});
    EXPECT_FLOAT_EQ(Alpha(w.nail), 0);
    EXPECT_EQ(PreviewScene::SpriteOf(w.stickerSpot), "art/tools/sticker_moon.svg");
}

}  // namespace
}  // namespace velmora::testing
