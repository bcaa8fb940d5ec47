// The very first launch, on the shipped game with a fresh data folder: the start menu shows the
// music on and plays its track, as every later launch does.
#include <gtest/gtest.h>

#include "common/music_manager.h"
#include "platform/audio/audio_source.h"
#include "support/shipped_game.h"

namespace velmora::testing {
namespace {

const AudioSource* MenuMusic() {
    MusicManager* music = MusicManager::instance.Get();
    return music ? music->gameObject()->GetComponent<AudioSource>() : nullptr;
}

TEST(FirstLaunchInPlay, TheStartMenuPlaysItsTrackOnAFreshInstall) {
    ShippedGame game;
    ASSERT_EQ(game.Pref("Music"), -1) << "the data folder is fresh";
    ASSERT_TRUE(
        game.Play("until StartButton.active timeout 10\n"
                  "click @SimpleHideSplash.OnStartButtonClicked\n"
                  "until scene == StartScene timeout 10\n"
                  "wait 2\n"
                  "until MusicBtn.sprite == art/common/btn_music_on.svg timeout 0.1\n"))
        << game.Errors();
    const AudioSource* music = MenuMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Clip().path, "audio/music_00.ogg");
    EXPECT_GT(music->Volume(), 0.5f) << "it fades in from silence";
    EXPECT_EQ(game.Pref("Music"), 1);
}

}  // namespace
}  // namespace velmora::testing
