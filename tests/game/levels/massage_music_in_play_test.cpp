// The shipped foot massage turns the music down while the hands work and back up afterwards:
// the track goes on from where it was instead of starting again.
#include <gtest/gtest.h>

#include "common/music_manager.h"
#include "platform/audio/audio_source.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

int Plays(AudioSource& source) {
    int plays = 0;
    for (const AudioEvent& event : source.State()->TakeJournal())
        plays += event.kind == AudioEventKind::Play ? 1 : 0;
    return plays;
}

TEST(MassageMusicInPlay, TheMusicResumesAfterAMassage) {
    ShippedGame game;
    ASSERT_TRUE(game.Play("pref set Music 1\n")) << game.Errors();
    ASSERT_TRUE(game.EnterLevel(6)) << game.Errors();
    ASSERT_TRUE(game.Play("until Cream.active timeout 5\nwait 0.4\n")) << game.Errors();
    AudioSource& music = *MusicManager::instance->gameObject()->GetComponent<AudioSource>();
    ASSERT_TRUE(music.IsPlaying());
    Plays(music);
    // The first cream, moved onto the feet by hand: the hands massage it in.
    ASSERT_TRUE(
        game.Play("down 247,324\nmove 350,380\nmove 480,430\nmove 636,486\nframes 3\nup\n"
                  "until not Cream.active timeout 1\n"))
        << game.Errors();
    auto runUntil = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) game.Play("frames 1\n");
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return music.Volume() < 0.5f; }, 300)) << "the music stayed up";
    ASSERT_TRUE(runUntil([&] { return music.Volume() >= 1; }, 900)) << "the music stayed down";
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(Plays(music), 0) << "the music started again from its beginning";
}

}  // namespace
}  // namespace velmora::testing
