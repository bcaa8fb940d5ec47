// The share on a desktop that cannot show the photos' folder (here: no display, headless): the
// preview and the gallery show where the photos are, readable in the game, on a card that takes
// no press and goes after a while.
#include <gtest/gtest.h>

#include "platform/core/ui.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

std::string CardText(ShippedGame& game, const char* path) {
    GameObject* words = game.Find(path);
    auto* text = words ? words->GetComponent<Text>() : nullptr;
    return text ? text->text : std::string();
}

TEST(PhotoFolderNoticeInPlay, ASharedPhotoWhoseFolderCannotBeShownTellsWhereThePhotosAre) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("FootPreviewScene")) << game.Errors();
    ASSERT_TRUE(
        game.Play("until Camera.active and Share.active timeout 5\n"
                  "until not FolderNotice/Card.active timeout 0\n"
                  "click Share\n"
                  "until ParentalGate/Panel.active timeout 1\n"
                  "repeat 3 click #ParentalGateAnswer.correct=true\n"
                  "until FolderNotice/Card.active timeout 10\n"))
        << game.Errors();
    const std::string folder = CardText(game, "Care/Ui/FolderNotice/Card/Path");
    EXPECT_NE(folder.find("DCIM"), std::string::npos) << folder;
    EXPECT_EQ(folder.rfind(game.DataDir().string(), 0), 0u) << "the game's own photo folder";
    EXPECT_TRUE(game.Play("click Camera\nuntil not FolderNotice/Card.active timeout 15\n"))
        << "the card takes no press and goes: " << game.Errors();
}

TEST(PhotoFolderNoticeInPlay, TheGallerysShareTellsItToo) {
    ShippedGame game;
    ASSERT_TRUE(game.Open("FootPreviewScene")) << game.Errors();
    ASSERT_TRUE(
        game.Play("until Camera.active timeout 5\nclick Camera\nwait 2\n"
                  "click Canvas/Controls/GalleryButton\n"
                  "until scene == GaleryScene timeout 10\n"
                  "until PhotoButton.active timeout 5\n"
                  "click PhotoButton\nuntil Preview.active timeout 1\n"
                  "click Preview/Share\n"
                  "repeat 3 click #ParentalGateAnswer.correct=true\n"
                  "until FolderNotice/Card.active timeout 10\n"))
        << game.Errors();
    EXPECT_NE(CardText(game, "Canvas/FolderNotice/Card/Path").find("DCIM"), std::string::npos);
}

}  // namespace
}  // namespace velmora::testing
