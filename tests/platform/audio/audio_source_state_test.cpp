/*
 * Exercises one AudioSourceState on a SilentAudioDevice, moving sound time with Advance instead of
 * sleeping, so positions inside a clip can be worked out by hand. The source keeps a main clip,
 * started by Play, and a set of one-shots that sound beside it; the tests check both from the
 * source's own answers and from the device's voice list. Each test gets a new folder, device and
 * source, and the source starts without a clip. Clip lengths are picked so that an Advance lands
 * clearly before or after the end being tested.
 */
#include "platform/audio/audio_source_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/silent_audio_device.h"
#include "platform/audio/support/sound_files.h"

namespace velmora {
namespace {

// A source on the silent device with a 0.2 s tone, a 1 s clip and a 0.5 s click.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The files have to be on disk before the LoadClip calls below, which read them from this
        // folder.
        dir.Write("tone.wav", test::SineWav({1, 1, 22050, 16, 0.2}));
        dir.Write("long.wav", test::SineWav({1, 1, 22050, 16, 1.0}));
        dir.Write("click.wav", test::SineWav({1, 1, 22050, 16, 0.5}));
        device = std::make_unique<SilentAudioDevice>(dir.Path().string());
        tone = device->LoadClip("tone.wav").clip;
        longClip = device->LoadClip("long.wav").clip;
        click = device->LoadClip("click.wav").clip;
        source = std::make_unique<AudioSourceState>(*device);
    }

    // The volumes of the device's voices, oldest first.
    std::vector<float> Volumes() const {
        std::vector<float> volumes;
        for (const VoiceInfo& voice : device->Voices()) volumes.push_back(voice.volume);
        return volumes;
    }

    // Members are destroyed in reverse order, so the source goes before the device on which it
    // still has voices to end, and the device goes before its folder.
    test::TempDir dir{"audio"};
    std::unique_ptr<SilentAudioDevice> device;
    std::unique_ptr<AudioSourceState> source;
    ClipId tone;
    ClipId longClip;
    ClipId click;
};

// The second Play comes 0.15 s into a 0.2 s tone. Another 0.1 s would pass the end if the clip had
// merely gone on (0.25 s), yet it still plays, and it ends 0.2 s after the restart. The single
// voice shows that the restart replaced the old voice instead of layering a second one.
TEST_F(AudioSourceTest, PlayStartsTheClipAgainFromItsStart) {
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // no clip yet: nothing
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(tone);
    source->Play();
    device->Advance(0.15);
    source->Play();
    device->Advance(0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(device->Voices().size(), 1u);
    device->Advance(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipWithoutTouchingIt) {
    source->SetClip(longClip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(tone);
    device->Advance(0.1);
    source->PlayOneShot(tone);
    source->PlayOneShot(click);
    EXPECT_EQ(source->Clip(), longClip);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 3);
    // The first tone is now 0.25 s old and has ended; the second tone and the click are 0.15 s in,
    // short of their 0.2 s and 0.5 s, which leaves two.
    device->Advance(0.15);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    device->Advance(1.0);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    EXPECT_TRUE(source->IsPlaying());
    // One-shots on a source without a clip still sound.
    source->SetClip({});
    source->PlayOneShot(tone);
    EXPECT_EQ(source->OneShotsPlaying(), 1);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndItsOneShots) {
    source->SetClip(longClip);
    source->Play();
    source->PlayOneShot(click);
    source->PlayOneShot(click);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    EXPECT_TRUE(device->Voices().empty());
    source->UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(source->IsPlaying());
}

// The tone is paused at 0.1 s of 0.2 s. The 2 s that follow end the click but do not move the
// tone, so after UnPause it needs 0.1 s more, and 0.11 s carries it over the end. While paused,
// IsPlaying is false and IsPaused is true; once ended, both are false.
TEST_F(AudioSourceTest, PauseHoldsTheClipWhileOneShotsPlayOn) {
    source->SetClip(tone);
    source->Play();
    device->Advance(0.1);
    source->Pause();
    source->PlayOneShot(click);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    device->Advance(2);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    device->Advance(0.11);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    // Play on a paused source starts afresh, not paused.
    source->Play();
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopSetOnTheSourceAppliesToTheClipPlaying) {
    source->SetClip(tone);
    source->SetLoop(true);
    source->Play();
    // 5.05 s is 25 passes of 0.2 s plus 0.05 s. With the loop off, the current pass has 0.15 s
    // left, which the 0.16 s below runs out.
    device->Advance(5.05);
    EXPECT_TRUE(source->IsPlaying());
    source->SetLoop(false);
    device->Advance(0.16);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEveryLiveVoice) {
    source->SetClip(longClip);
    source->Play();
    source->PlayOneShot(click, 0.5f);
    source->SetVolume(0.6f);
    EXPECT_EQ(Volumes(), (std::vector<float>{0.6f, 0.3f}));
    source->SetMute(true);
    EXPECT_EQ(Volumes(), (std::vector<float>{0, 0}));
    EXPECT_TRUE(source->IsPlaying());  // muted, not stopped
    source->PlayOneShot(tone);
    EXPECT_EQ(Volumes(), (std::vector<float>{0, 0, 0}));
    source->SetMute(false);
    source->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(Volumes(), (std::vector<float>{1.0f, 0.5f, 1.0f}));
    // Play replaces the clip's voice, so the new one is the youngest and stands last in the list.
    source->Play();  // a fresh clip voice keeps the source's volume
    EXPECT_FLOAT_EQ(Volumes().back(), 1.0f);
}

TEST_F(AudioSourceTest, AnotherClipStopsTheClipPlayingButNotTheOneShots) {
    source->SetClip(longClip);
    source->Play();
    source->PlayOneShot(click);
    source->SetClip(longClip);  // the same clip: nothing changes
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(tone);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 1);
}

// Setting the clip that is already set leaves no event, so the second SetClip(longClip) is absent
// from the list. Clearing the clip while it plays is recorded as one ClipChange to the empty id.
TEST_F(AudioSourceTest, TheJournalListsWhatWasPlayedSinceItWasLastRead) {
    source->SetClip(longClip);
    source->Play();
    source->PlayOneShot(tone);
    source->SetClip(longClip);
    source->SetClip({});
    using Kind = AudioEventKind;
    EXPECT_EQ(source->TakeJournal(), (std::vector<AudioEvent>{{Kind::ClipChange, longClip},
                                                              {Kind::Play, longClip},
                                                              {Kind::OneShot, tone},
                                                              {Kind::ClipChange, {}}}));
    EXPECT_TRUE(source->TakeJournal().empty());
    // Unread, it keeps the newest events only.
    for (size_t i = 0; i < AudioSourceState::MAX_JOURNAL + 10; ++i) {
        // The clips alternate so that the last entry shows which end of the journal was dropped.
        // The last i is MAX_JOURNAL + 9, and its parity gives the clip expected below. Advancing
        // by 1 s ends each 0.5 s or 0.2 s sound before the next, so voices do not pile up on the
        // device.
        source->PlayOneShot(i % 2 ? tone : click);
        device->Advance(1);
    }
    std::vector<AudioEvent> kept = source->TakeJournal();
    ASSERT_EQ(kept.size(), AudioSourceState::MAX_JOURNAL);
    EXPECT_EQ(kept.back().clip, (AudioSourceState::MAX_JOURNAL + 9) % 2 ? tone : click);
}

TEST_F(AudioSourceTest, ASourceTakesItsSoundWithItWhenItGoes) {
    AudioSourceState other(*device);
    other.SetClip(longClip);
    other.Play();
    source->SetClip(longClip);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(click);
    source.reset();
    // Three voices were live: the looping clip, the click and the other source's clip. The one
    // left must be the other's, so destroying a source ends its own voices and not the whole
    // device's.
    ASSERT_EQ(device->Voices().size(), 1u);
    EXPECT_TRUE(other.IsPlaying());
}

}  // namespace
}  // namespace velmora
