/*
 * Checks SilentAudioDevice, which plays no sound but keeps voices, positions and volumes as time
 * is handed to it through Advance. The tests load clips from a temporary content folder, start
 * voices and step time by hand, then ask what still plays. Positions are worked out from the 0.2 s
 * tone and the 1 s clip, with steps that stop just short of an end and then cross it. Voices are
 * named by ids that must stay harmless after the voice has ended.
 */
#include "platform/audio/silent_audio_device.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/support/sound_files.h"
#include "platform/core/log.h"

namespace velmora {
namespace {

constexpr double FRAME = 1.0 / 60;

class SilentDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.Write("audio/tone.wav", test::SineWav({1, 1, 22050, 16, 0.2}));
        dir.Write("audio/long.wav", test::SineWav({1, 2, 44100, 16, 1.0}));
        tone = Load("audio/tone.wav");
        longClip = Load("audio/long.wav");
    }

    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    ClipId Load(const std::string& path) {
        ClipResult result = device.LoadClip(path);
        EXPECT_TRUE(result.Ok()) << result.error;
        return result.clip;
    }

    // Many small steps, as a running game would make them, let rounding build up in a way that one
    // large Advance does not.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) device.Advance(FRAME);
    }

    // Must stay ahead of the device, whose initialiser reads this folder's path.
    test::TempDir dir{"audio"};
    SilentAudioDevice device{dir.Path().string()};
    ClipId tone;
    ClipId longClip;
};

TEST_F(SilentDeviceTest, ClipsKnowTheirLengthAndPathAndLoadOnce) {
    EXPECT_DOUBLE_EQ(device.ClipLength(tone), 0.2);
    EXPECT_DOUBLE_EQ(device.ClipLength(longClip), 1.0);
    EXPECT_EQ(device.ClipPath(tone), "audio/tone.wav");
    // A second load of the same path gives back the same id, so ids can be compared to tell clips
    // apart. Below, ids that belong to no clip give a length of 0 and an empty path.
    EXPECT_EQ(device.LoadClip("audio/tone.wav").clip, tone);
    EXPECT_NE(tone, longClip);
    EXPECT_EQ(device.ClipLength(ClipId{}), 0);
    EXPECT_EQ(device.ClipPath(ClipId{99}), "");
}

TEST_F(SilentDeviceTest, BadClipsGiveAnErrorWithTheirPath) {
    dir.Write("audio/notes.wav", std::string("not a wav"));
    test::Bytes cut = test::SineWav();
    // 30 bytes are the 12 of the RIFF header, the 8 of the fmt chunk's header and 10 of the 16
    // body bytes it declares.
    cut.resize(30);
    dir.Write("audio/cut.wav", cut);
    std::filesystem::create_directories(dir.Path() / "audio/folder.wav");
    // Files that were looked for on disk are reported by their full path. Paths refused before
    // that, because they are empty, absolute or lead out of the folder, are reported as they were
    // given.
    std::string root = dir.Path().string() + "/";
    const struct {
        const char* path;
        std::string error;
    } cases[] = {
        {"audio/missing.wav", root + "audio/missing.wav: cannot open"},
        {"audio/notes.wav", root + "audio/notes.wav: not a WAV or OGG file"},
        {"audio/cut.wav", root + "audio/cut.wav: the fmt chunk runs past the end"},
        {"audio/folder.wav", root + "audio/folder.wav: is a folder"},
        {"../outside.wav", "../outside.wav: a clip path must not leave the content folder"},
        {"/etc/passwd", "/etc/passwd: a clip path must be relative"},
        {"", ": no clip path given"},
    };
    for (const auto& c : cases) {
        ClipResult result = device.LoadClip(c.path);
        EXPECT_FALSE(result.Ok()) << c.path;
        // Compares the start alone, so a message may go on with further detail.
        EXPECT_EQ(result.error.substr(0, c.error.size()), c.error) << result.error;
    }
    // A failed load is not remembered: the fixed file loads.
    dir.Write("audio/notes.wav", test::SineWav());
    EXPECT_TRUE(device.LoadClip("audio/notes.wav").Ok());
}

// 11 frames are 0.183 s, short of the tone's 0.2 s. 1/60 has no exact binary form, so the voice
// has to end on the twelfth frame even if the sum comes out a hair off 0.2.
TEST_F(SilentDeviceTest, AVoicePlaysForTheLengthOfItsClip) {
    VoiceId voice = device.Play(tone, false, 1);
    ASSERT_TRUE(voice);
    Frames(11);
    EXPECT_TRUE(device.IsPlaying(voice));
    Frames(1);  // 12 frames at 60 per second are the clip's 0.2 s
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_FALSE(device.IsPaused(voice));
    EXPECT_TRUE(device.Voices().empty());
}

// The 30 s spent paused do not count: 0.15 + 0.04 = 0.19 s still plays, and 0.02 s more passes the
// end at 0.2 s.
TEST_F(SilentDeviceTest, APausedVoiceStandsStillAndGoesOnFromWhereItWas) {
    VoiceId voice = device.Play(tone, false, 1);
    device.Advance(0.15);
    device.Pause(voice);
    device.Advance(30);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_TRUE(device.IsPaused(voice));
    device.Resume(voice);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Advance(0.04);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Advance(0.02);
    EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(SilentDeviceTest, ALoopNeverEndsUntilItsLoopIsSwitchedOff) {
    VoiceId voice = device.Play(tone, true, 1);
    // One step may cover many passes: 1000.05 s is 5000 passes and 0.05 s. The 600 frames add 10
    // s, another 50 whole passes, so the place within the pass stays at 0.05 s. After the loop
    // goes off, 0.14 s reaches 0.19 s and the last 0.02 s ends it.
    device.Advance(1000.05);
    Frames(600);
    EXPECT_TRUE(device.IsPlaying(voice));
    // Now 0.05 s into a pass: switched off, it finishes that pass and ends.
    device.SetLoop(voice, false);
    device.Advance(0.14);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.Advance(0.02);
    EXPECT_FALSE(device.IsPlaying(voice));
    // An ended voice does not come back when its loop is switched on again.
    device.SetLoop(voice, true);
    EXPECT_FALSE(device.IsPlaying(voice));
}

// The second voice may take over the channel of the first but gets an id of its own. Stop and
// Pause with the old id must therefore do nothing to it. Both voices loop, so neither can end by
// itself.
TEST_F(SilentDeviceTest, AStoppedVoiceStaysEndedWhenItsChannelIsReused) {
    VoiceId first = device.Play(longClip, true, 1);
    device.Stop(first);
    EXPECT_FALSE(device.IsPlaying(first));
    VoiceId second = device.Play(longClip, true, 1);
    EXPECT_NE(first, second);
    device.Stop(first);
    device.Pause(first);
    EXPECT_TRUE(device.IsPlaying(second));
    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(second));
}

// While all is held, 10 s pass without moving a voice, yet each goes on answering as it did
// before. After ResumeAll, 0.21 s is enough to end the two running tones, and the one paused again
// in the meantime stays paused.
TEST_F(SilentDeviceTest, PauseAllHoldsEveryVoiceWithoutChangingWhatItAnswers) {
    VoiceId running = device.Play(tone, false, 1);
    VoiceId paused = device.Play(tone, false, 1);
    device.Pause(paused);
    device.PauseAll();
    VoiceId startedAway = device.Play(tone, false, 1);
    device.Advance(5);
    EXPECT_TRUE(device.IsPlaying(running));
    EXPECT_TRUE(device.IsPlaying(startedAway));
    EXPECT_TRUE(device.IsPaused(paused));
    // A voice resumed while everything is held waits for the window to come back.
    device.Resume(paused);
    device.Advance(5);
    EXPECT_TRUE(device.IsPlaying(paused));
    device.Pause(paused);
    device.ResumeAll();
    device.Advance(0.21);
    EXPECT_FALSE(device.IsPlaying(running));
    EXPECT_FALSE(device.IsPlaying(startedAway));
    EXPECT_TRUE(device.IsPaused(paused));
}

// NaN is the case to mind: it compares false with both limits, so a plain clamp would let it
// through, and it has to become 0. Each value is tried both as Play's starting volume and through
// SetVolume.
TEST_F(SilentDeviceTest, VolumesAreKeptInRange) {
    const struct {
        float asked;
        float kept;
    } cases[] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        VoiceId voice = device.Play(tone, false, c.asked);
        VoiceId changed = device.Play(tone, false, 1);
        device.SetVolume(changed, c.asked);
        std::vector<VoiceInfo> voices = device.Voices();
        ASSERT_EQ(voices.size(), 2u);
        EXPECT_EQ(voices[0].voice, voice);
        EXPECT_FLOAT_EQ(voices[0].volume, c.kept) << c.asked;
        EXPECT_FLOAT_EQ(voices[1].volume, c.kept) << c.asked;
        // Clears both voices, since the next round expects exactly two in the list.
        device.StopAll();
    }
}

TEST_F(SilentDeviceTest, VoicesBeyondTheChannelsAreRefusedUntilOneEnds) {
    Log::SetEcho(false);
    Log::Clear();
    // Fills each channel with a looping voice, so the next Play finds none free. It must return an
    // empty id and log one line that names the clip; stopping a single voice makes room again.
    for (int i = 0; i < AudioDevice::CHANNEL_COUNT; ++i)
        ASSERT_TRUE(device.Play(longClip, true, 1));
    VoiceId shortOne = device.Play(tone, false, 1);
    EXPECT_FALSE(shortOne);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].subsystem, "audio");
    EXPECT_NE(Log::Lines()[0].message.find("audio/tone.wav is not played"), std::string::npos);
    device.Stop(device.Voices().front().voice);
    EXPECT_TRUE(device.Play(tone, false, 1));
    EXPECT_FALSE(device.Play(ClipId{}, false, 1));
    EXPECT_FALSE(device.Play(ClipId{1234}, false, 1));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace velmora
