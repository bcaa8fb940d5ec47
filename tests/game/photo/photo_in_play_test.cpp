// The photo of the decorated feet on the shipped preview scene. A run that draws every frame
// (a window, or --draw) keeps the view of the frame it drew; a run that draws nothing draws the
// view for the photo alone. Both must keep the same picture of the same moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/render/png_codec.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

// The one photo the game kept, read back; empty when there is not exactly one.
RgbaImage ThePhoto(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> photos;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.path().extension() == ".png" &&
            entry.path().string().find("DCIM") != std::string::npos)
            photos.push_back(entry.path());
    if (photos.size() != 1) return {};
    return ReadPngFile(photos.front().string()).image;
}

RgbaImage TakePhoto(bool drawEveryFrame) {
    ShippedGame game;
    if (drawEveryFrame) {
        EXPECT_EQ(game.DrawEveryFrame(), "");
    }
    EXPECT_TRUE(game.Open("FootPreviewScene") &&
                game.Play("until Camera.active timeout 5\ntap Camera\nwait 2\n"))
        << game.Errors();
    return ThePhoto(game.DataDir());
}

TEST(PhotoInPlay, ThePhotoOfADrawnFrameIsThePhotoDrawnForItAlone) {
    RgbaImage fromTheFrame = TakePhoto(true);
    RgbaImage drawnAlone = TakePhoto(false);
    ASSERT_FALSE(fromTheFrame.Empty());
    EXPECT_EQ(fromTheFrame.width, 1920);
    EXPECT_EQ(fromTheFrame.height, 1080);
    ASSERT_EQ(fromTheFrame.pixels.size(), drawnAlone.pixels.size());
    // The same picture; the frame's background was made in bands, a level of 255 apart in
    // places (see the band tests), and nothing else may differ.
    int worst = 0;
    for (size_t i = 0; i < drawnAlone.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(fromTheFrame.pixels[i]) - int(drawnAlone.pixels[i])));
    EXPECT_LE(worst, 1);
}

}  // namespace
}  // namespace velmora::testing
