#include "platform/audio/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/audio/silent_audio_device.h"
#include "platform/audio/support/sound_files.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

// Waits until the condition holds: the dummy driver mixes in real time, so a sound ends when
// the mixer has played it, however long a busy machine makes that (a sound that never ends is
// a test that never ends, which CTest's limit reports).
void WaitUntil(const std::function<bool()>& condition) {
    while (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// SDL's dummy driver stands in for a sound card: the mixer runs on its own clock, unheard.
class SdlDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL picks its driver from the environment when audio is opened, so this has to come
        // before Open. The last argument replaces a value that is already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir.Write("tone.wav", test::SineWav({1, 1, 22050, 16, 0.2}));
        dir.Write("stereo.wav", test::SineWav({3, 2, 44100, 32, 0.3}));
        std::string error;
        device = SdlAudioDevice::Open(dir.Path().string(), error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // device without checking it.
        ASSERT_TRUE(device) << error;
        tone = device->LoadClip("tone.wav").clip;
        ASSERT_TRUE(tone);
    }

    test::TempDir dir{"audio"};
    std::unique_ptr<SdlAudioDevice> device;
    ClipId tone;
};

TEST_F(SdlDeviceTest, ClipsHaveTheLengthsTheSilentDeviceGivesThem) {
    SilentAudioDevice silent(dir.Path().string());
    for (const char* path : {"tone.wav", "stereo.wav"}) {
        ClipResult loud = device->LoadClip(path);
        ASSERT_TRUE(loud.Ok()) << loud.error;
        EXPECT_DOUBLE_EQ(device->ClipLength(loud.clip),
                         silent.ClipLength(silent.LoadClip(path).clip))
            << path;
    }
    EXPECT_FALSE(device->IsSilent());
    std::string error;
    // The fixture's device is still open here, so a second Open returns null and gives its reason
    // through the error string.
    EXPECT_FALSE(SdlAudioDevice::Open(dir.Path().string(), error));
    EXPECT_EQ(error, "the sound device is already open");
}

TEST_F(SdlDeviceTest, AVoiceEndsByItselfAndALoopDoesNot) {
    VoiceId once = device->Play(tone, false, 1);
    VoiceId loop = device->Play(tone, true, 1);
    ASSERT_TRUE(once && loop);
    EXPECT_TRUE(device->IsPlaying(once));
    WaitUntil([&] { return !device->IsPlaying(once); });
    Sleep(0.5);
    EXPECT_TRUE(device->IsPlaying(loop));
    device->SetLoop(loop, false);
    WaitUntil([&] { return !device->IsPlaying(loop); });
    device->Advance(0);
    EXPECT_TRUE(device->Voices().empty());
}

TEST_F(SdlDeviceTest, PausedAndHeldVoicesWaitAndStoppedOnesEnd) {
    VoiceId paused = device->Play(tone, false, 0.5f);
    device->Pause(paused);
    device->PauseAll();
    VoiceId held = device->Play(tone, false, 0.5f);
    Sleep(0.5);
    EXPECT_TRUE(device->IsPaused(paused));
    EXPECT_TRUE(device->IsPlaying(held));
    device->ResumeAll();
    WaitUntil([&] { return !device->IsPlaying(held); });
    EXPECT_TRUE(device->IsPaused(paused));
    device->Resume(paused);
    WaitUntil([&] { return !device->IsPlaying(paused); });
    VoiceId stopped = device->Play(tone, true, 1);
    device->Stop(stopped);
    EXPECT_FALSE(device->IsPlaying(stopped));
}

TEST_F(SdlDeviceTest, AClipTheMixerCannotDecodeGivesAnErrorWithItsPath) {
    // Whole pages and a sound length, but no Vorbis setup to decode them with.
    dir.Write("hollow.ogg", test::VorbisStream(44100, 2, 44100));
    ClipResult result = device->LoadClip("hollow.ogg");
    EXPECT_FALSE(result.Ok());
    // Just the start of the message is compared, so the decoder may add its own reason after it.
    std::string start = dir.Path().string() + "/hollow.ogg: cannot decode";
    EXPECT_EQ(result.error.substr(0, start.size()), start) << result.error;
    EXPECT_TRUE(device->LoadClip("tone.wav").Ok());
}

TEST(CreateAudioDevice, IsSilentWhenHeadlessOrWithoutASoundCard) {
    test::TempDir dir{"audio"};
    Log::SetEcho(false);
    // Emptied first, because the counts below are of the whole log: being silent by request adds
    // no line, while falling back from a driver that cannot be opened adds one warning.
    Log::Clear();
    EXPECT_TRUE(CreateAudioDevice(true, dir.Path().string())->IsSilent());
    EXPECT_TRUE(Log::Lines().empty());
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_TRUE(CreateAudioDevice(false, dir.Path().string())->IsSilent());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(Log::Lines()[0].subsystem, "audio");
    // Each device made here is a temporary that is destroyed at the end of its statement, so the
    // sound device is free to be opened again.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(CreateAudioDevice(false, dir.Path().string())->IsSilent());
    Log::SetEcho(true);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A music track loads without waiting for its decoding: the voice counts as playing at once and
// starts sounding when the background job is done; stopping it before then is safe.
TEST_F(SdlDeviceTest, MusicPlaysOnceDecodedInTheBackground) {
    std::string content = std::string(VELMORA_SOURCE_DIR) + "/content";
    device.reset();
    std::string error;
    device = SdlAudioDevice::Open(content, error);
    ASSERT_TRUE(device) << error;
    ClipResult music = device->LoadClip("audio/music_01.ogg");
    ASSERT_TRUE(music.Ok()) << music.error;
    EXPECT_GT(device->ClipLength(music.clip), 10);
    VoiceId early = device->Play(music.clip, true, 0.4f);
    device->Stop(early);
    EXPECT_FALSE(device->IsPlaying(early));
    VoiceId voice = device->Play(music.clip, true, 0.4f);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->Pause(voice);
    EXPECT_TRUE(device->IsPaused(voice));
    device->Resume(voice);
    for (int frame = 0; frame < 60; ++frame) {
        device->Advance(1.0 / 60);
        Sleep(1.0 / 60);
    }
    EXPECT_TRUE(device->IsPlaying(voice));
    ASSERT_EQ(device->Voices().size(), 1u);
    EXPECT_EQ(device->Voices()[0].voice, voice);
}

}  // namespace
}  // namespace velmora
