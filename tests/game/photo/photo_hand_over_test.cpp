// A headless run hands a photo's result to the game a set number of frames after the press,
// however fast the file was written, so that a script plays the same on any machine; the file
// is written on the background jobs, never in a frame of the game.
#include <gtest/gtest.h>

#include <chrono>

#include "photo_world.h"

namespace velmora::testing {
namespace {

bool Ready(const std::shared_future<KeptPhoto>& kept) {
    return kept.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

TEST(PhotoHandOver, AHeadlessResultComesAtItsFrameWhateverTheWritersSpeed) {
    using HandOver = PhotoCameraService::HandOver;
    PhotoWorld w;
    PhotoCameraService camera(
        w.engine, w.storage, [] { return RendererOptions{}; }, SharedBackgroundJobs(),
        HandOver::AfterFrames);
    w.engine.AddLateSystem([&camera] { camera.HandOverDueResults(); });
    const PhotoPicture picture{2, 1, std::vector<uint8_t>(8, 200)};
    std::filesystem::create_directories(w.PhotoDir());
    std::shared_future<KeptPhoto> first = camera.Keep(picture, "/mnt/sdcard/DCIM/Velmora", "a.png");
    w.driver.Frames(1);
    std::shared_future<KeptPhoto> second =
        camera.Keep(picture, "/mnt/sdcard/DCIM/Velmora", "b.png");
    SharedBackgroundJobs().WaitIdle();  // both files are written now
    EXPECT_EQ(w.Photos().size(), 2u);
    for (long frame = 1; frame < PhotoCameraService::HAND_OVER_FRAMES; ++frame) {
        EXPECT_FALSE(Ready(first)) << "frame " << frame;
        w.driver.Frames(1);
    }
    EXPECT_TRUE(Ready(first));
    EXPECT_EQ(first.get().path, "/mnt/sdcard/DCIM/Velmora/a.png");
    EXPECT_FALSE(Ready(second)) << "a frame later than the first";
    w.driver.Frames(1);
    ASSERT_TRUE(Ready(second));
    EXPECT_EQ(second.get().path, "/mnt/sdcard/DCIM/Velmora/b.png");
}

}  // namespace
}  // namespace velmora::testing
