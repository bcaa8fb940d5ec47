// Clips whose files come after the game has started (the browser's second download): a looped
// voice waits for its file and sounds once it is there, a one-shot asked for before is skipped,
// and a file that comes damaged ends what waited for it, with a warning.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/sdl_audio_device.h"
#include "platform/audio/silent_audio_device.h"
#include "platform/audio/support/sound_files.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

class LateClipTest : public ::testing::Test {
  protected:
    LateClipTest() {
        dir.Write("late_files.txt",
                  std::string("audio/music.wav\r\naudio/bell.wav\naudio/here.wav\n"));
        dir.Write("audio/here.wav", test::SineWav({1, 1, 22050, 16, 0.2}));
    }

    ClipId Load(AudioDevice& device, const std::string& path) {
        ClipResult result = device.LoadClip(path);
        EXPECT_TRUE(result.Ok()) << result.error;
        return result.clip;
    }

    void Arrive(const std::string& path, double seconds) {
        dir.Write(path, test::SineWav({1, 1, 22050, 16, seconds}));
    }

    test::TempDir dir{"late-audio"};
};

TEST_F(LateClipTest, ALoopWaitsForItsFileAndAOneShotBeforeItIsSkipped) {
    SilentAudioDevice device(dir.Path().string());
    ClipId music = Load(device, "audio/music.wav");
    ClipId bell = Load(device, "audio/bell.wav");
    EXPECT_EQ(device.LoadClip("audio/music.wav").clip, music);
    EXPECT_EQ(device.ClipLength(music), 0);
    EXPECT_EQ(device.ClipPath(music), "audio/music.wav");

    VoiceId theme = device.Play(music, true, 0.5f);
    EXPECT_FALSE(device.Play(bell, false, 1));
    ASSERT_TRUE(theme);
    device.Advance(10);
    EXPECT_TRUE(device.IsPlaying(theme));
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_TRUE(device.Voices()[0].waiting);

    Arrive("audio/music.wav", 0.5);
    Arrive("audio/bell.wav", 0.2);
    device.Advance(0.1);
    EXPECT_DOUBLE_EQ(device.ClipLength(music), 0.5);
    EXPECT_DOUBLE_EQ(device.ClipLength(bell), 0.2);
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_FALSE(device.Voices()[0].waiting);
    EXPECT_FLOAT_EQ(device.Voices()[0].volume, 0.5f);
    // The bell now plays for its own length, and the theme goes round from its start.
    VoiceId ring = device.Play(bell, false, 1);
    EXPECT_TRUE(ring);
    device.Advance(0.25);
    EXPECT_FALSE(device.IsPlaying(ring));
    EXPECT_TRUE(device.IsPlaying(theme));
}

TEST_F(LateClipTest, WhatIsDoneToAWaitingVoiceHoldsWhenItStarts) {
    SilentAudioDevice device(dir.Path().string());
    ClipId music = Load(device, "audio/music.wav");
    VoiceId paused = device.Play(music, true, 1);
    VoiceId once = device.Play(music, true, 1);
    VoiceId stopped = device.Play(music, true, 1);
    device.Pause(paused);
    device.SetVolume(once, 0.25f);
    device.SetLoop(once, false);  // it then plays one pass when it comes
    device.Stop(stopped);
    device.PauseAll();
    EXPECT_TRUE(device.IsPaused(paused));
    EXPECT_TRUE(device.IsPlaying(once));
    EXPECT_FALSE(device.IsPlaying(stopped));

    Arrive("audio/music.wav", 0.5);
    device.Advance(5);  // held: nothing moves while the window is away
    device.ResumeAll();
    device.Advance(0.4);
    EXPECT_TRUE(device.IsPaused(paused));
    EXPECT_TRUE(device.IsPlaying(once));
    EXPECT_FLOAT_EQ(device.Voices()[1].volume, 0.25f);
    device.Advance(0.2);
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_FALSE(device.IsPlaying(stopped));
    device.Resume(paused);
    device.Advance(0.6);
    EXPECT_TRUE(device.IsPlaying(paused));
}

TEST_F(LateClipTest, AFileThatComesDamagedEndsWhatWaitedWithAWarning) {
    Log::SetEcho(false);
    Log::Clear();
    SilentAudioDevice device(dir.Path().string());
    ClipId music = Load(device, "audio/music.wav");
    VoiceId theme = device.Play(music, true, 1);
    dir.Write("audio/music.wav", std::string("not a sound"));
    device.Advance(0.1);
    EXPECT_FALSE(device.IsPlaying(theme));
    EXPECT_FALSE(device.Play(music, true, 1));
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].message.find("audio/music.wav: not a WAV or OGG file"),
              std::string::npos);
    Log::SetEcho(true);
}

TEST_F(LateClipTest, OnlyListedFilesThatAreNotThereYetAreLate) {
    SilentAudioDevice device(dir.Path().string());
    ClipId here = Load(device, "audio/here.wav");
    EXPECT_DOUBLE_EQ(device.ClipLength(here), 0.2);
    EXPECT_TRUE(device.Play(here, false, 1));
    ClipResult missing = device.LoadClip("audio/missing.wav");
    EXPECT_FALSE(missing.Ok());
    EXPECT_NE(missing.error.find("audio/missing.wav: cannot open"), std::string::npos);
    // Without a list (the desktop's content) a missing file is an error, whatever its name.
    std::filesystem::remove(dir / "late_files.txt");
    SilentAudioDevice unlisted(dir.Path().string());
    EXPECT_FALSE(unlisted.LoadClip("audio/music.wav").Ok());
}

// On the sound card the waiting voice becomes a real channel of the mixer.
TEST_F(LateClipTest, TheSoundCardStartsAWaitingLoopWhenItsFileComes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = SdlAudioDevice::Open(dir.Path().string(), error);
    ASSERT_TRUE(device) << error;
    ClipId music = Load(*device, "audio/music.wav");
    VoiceId theme = device->Play(music, true, 1);
    EXPECT_FALSE(device->Play(Load(*device, "audio/bell.wav"), false, 1));
    device->Advance(0.1);
    ASSERT_TRUE(device->IsPlaying(theme));
    Arrive("audio/music.wav", 0.3);
    device->Advance(0.1);
    ASSERT_EQ(device->Voices().size(), 1u);
    EXPECT_FALSE(device->Voices()[0].waiting);
    EXPECT_TRUE(device->IsPlaying(theme));
    device->SetLoop(theme, false);
    // The dummy driver mixes in real time: the 0.3 s clip ends when the mixer has played it,
    // however long a busy machine makes that.
    while (device->IsPlaying(theme)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device->Advance(0.005);
    }
}

}  // namespace
}  // namespace velmora
