// The grown-ups' corner on the shipped start menu: behind the gate, its language, volumes,
// deleting the photos and starting again, each stored and in effect at once.
#include "shell/grown_ups_corner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/selector.h"
#include "common/const.h"
#include "common/music_manager.h"
#include "game/content_run.h"
#include "outreach/parental_gate.h"
#include "platform/core/frame_driver.h"
#include "platform/core/ui.h"
#include "platform/core/words.h"
#include "platform/device/storage.h"

namespace velmora::testing {
namespace {

// Runs the shipped game up to its start menu and works the grown-ups' corner there, checking what
// it stores, shows and deletes. The fixture starts a session, loads the start scene and finds the
// corner. Tests then either go the player's way, from the gear through the gate to the panel, or
// call the corner's handlers directly. Results are read back from the preferences, the texts on
// screen and the photo folder. Each run advances only when its frame driver is told to, so frames
// must follow an action whose effect comes later.
struct CornerRun : ContentRun {
    std::unique_ptr<FrameDriver> driver;
    GrownUpsCorner* corner = nullptr;

    CornerRun() : ContentRun("corner", 5) {
        // EXPECT, because a constructor cannot use ASSERT, which returns from the function.
        EXPECT_EQ(session->Start(), "");
        driver = std::make_unique<FrameDriver>(GetEngine());
        driver->Frames(3);
        GetEngine().Scenes().LoadScene(Const::START_SCENE);
        driver->Frames(3);
        // The search has to follow the load, as the corner belongs to the start scene. The pointer
        // stays null if no object carries one.
        VisitAllObjects(GetEngine(), [&](GameObject& o) {
            if (auto* c = o.GetComponent<GrownUpsCorner>()) corner = c;
        });
    }
    PreferenceStore& Prefs() { return GetEngine().Prefs(); }
    ParentalGate& Gate() { return *ParentalGate::instance.Get(); }
    // The visit goes on after a match, so the null check keeps the first object with that path.
    // Null means there is none.
    GameObject* At(const std::string& path) {
        GameObject* found = nullptr;
        VisitAllObjects(GetEngine(), [&](GameObject& o) {
            if (!found && o.Path() == path) found = &o;
        });
        return found;
    }
    // The gear's click in the opened sub-menu: through its guard, as a press of it does.
    void PressGear() {
        GameObject* gear = At("Canvas/Menu/MenuMenu/GrownUps");
        ASSERT_TRUE(gear);
        // The button lies inside the sub-menu, so that is made active and given a frame before the
        // click.
        At("Canvas/Menu/MenuMenu")->SetActive(true);
        driver->Frames(1);
        gear->GetComponent<Button>()->Click();
        driver->Frames(1);
    }
    // Needs an open gate. The digits are not fixed: each round looks up which key is marked
    // correct at that moment.
    void AnswerGate(bool right) {
        ASSERT_TRUE(Gate().IsOpen());
        // One more than the tens digit, so it cannot match it: for 42 the tens digit is 4 and 5 is
        // pressed.
        if (!right) Gate().OnAnswer((Gate().answer / 10 + 1) % 10);
        // One round more than there are digits leaves room for enter. The bound also ends the loop
        // if the gate stays open.
        for (int press = 0; press <= ParentalGate::DIGITS && Gate().IsOpen(); ++press) {
            // Enter is pressed when no key is marked correct.
            int next = ParentalGateAnswer::ENTER;
            for (const auto& key : Gate().Answers)
                if (key->correct) next = key->number;
            Gate().OnAnswer(next);
        }
        driver->Frames(1);
    }
    bool Shown() { return corner->Panel->ActiveInHierarchy(); }
    std::filesystem::path PhotoDir() { return Storage::ForDataDir(data).CameraDir() / "Velmora"; }
};

TEST(GrownUpsCorner, OpensOnlyBehindTheGate) {
    CornerRun run;
    ASSERT_TRUE(run.corner);
    run.PressGear();
    EXPECT_FALSE(run.Shown()) << "the gate asks first";
    run.AnswerGate(false);
    EXPECT_FALSE(run.Shown());
    // Waits as long as the gate itself says after a wrong answer, so the second press is not made
    // too early.
    run.driver->Seconds(run.Gate().retryDelay);
    run.PressGear();
    run.AnswerGate(true);
    EXPECT_TRUE(run.Shown());
    EXPECT_EQ(run.corner->Version->text, "Version 1.0.0");
}

TEST(GrownUpsCorner, TheLanguageChangesEveryTextAtOnceAndIsStored) {
    CornerRun run;
    // Opened directly, without the gate, which has its own test.
    run.corner->Open();
    GameObject* title = run.At("Canvas/GrownUps/Panel/Title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetComponent<Text>()->text, "For grown-ups");
    Words& words = *run.GetEngine().Service<Words>();
    const std::string before = words.Current().code;
    run.corner->ChangeLanguage(1);
    const std::string after = words.Current().code;
    // Holds only with at least two language tables.
    EXPECT_NE(after, before);
    EXPECT_EQ(title->GetComponent<Text>()->text, words.Get("corner.title"));
    EXPECT_EQ(run.corner->LanguageName->text, words.Current().name);
    EXPECT_EQ(run.Prefs().GetInt(Const::LANGUAGE, 0), Words::StoredNumber(after));
    run.corner->ChangeLanguage(-1);
    EXPECT_EQ(words.Current().code, before) << "back and forth comes back";
    // Going round every table ends where it began.
    for (size_t i = 0; i < words.Tables().size(); ++i) run.corner->ChangeLanguage(1);
    EXPECT_EQ(words.Current().code, before);
}

TEST(GrownUpsCorner, VolumesGoInStepsAndKeepTheSwitchesInStep) {
    struct Case {
        int steps;
        int volume;
        int switchValue;
    };
    // Volumes start at 100 and move by 10. One step down gives 90; ten reach 0 and turn the switch
    // to 0; twelve stay at 0, and three up stay at 100.
    const Case cases[] = {{-1, 90, 1}, {-10, 0, 0}, {-12, 0, 0}, {3, 100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        CornerRun run;
        run.corner->Open();
        for (int i = 0; i < std::abs(c.steps); ++i) {
            run.corner->ChangeMusic(c.steps < 0 ? -10 : 10);
            run.corner->ChangeSound(c.steps < 0 ? -10 : 10);
        }
        // The fallback of -1 matches no case, so a value that was never stored fails.
        EXPECT_EQ(run.Prefs().GetInt(Const::MUSIC_VOLUME, -1), c.volume);
        EXPECT_EQ(run.Prefs().GetInt(Const::MUSIC, -1), c.switchValue);
        EXPECT_EQ(run.Prefs().GetInt(Const::SOUND_VOLUME, -1), c.volume);
        EXPECT_EQ(run.Prefs().GetInt(Const::SOUND, -1), c.switchValue);
        EXPECT_EQ(run.corner->MusicValue->text, std::to_string(c.volume) + " %");
        // Gives the music time to settle. Its level is only bounded from above: at volume 90 it
        // may not exceed 0.9, plus a little for rounding.
        run.driver->Seconds(2);
        EXPECT_LE(MusicManager::instance->Level(), c.volume / 100.0f + 1e-6f);
    }
}

void WritePhotos(CornerRun& run) {
    std::filesystem::create_directories(run.PhotoDir());
    // Only the files' existence is checked later, so their content need not be a real picture.
    for (const char* name : {"Velmora 1.png", "Velmora 2.png"})
        std::ofstream(run.PhotoDir() / name) << "png";
}

TEST(GrownUpsCorner, DeletingThePhotosIsAskedTwiceTheSecondTimeByTheGate) {
    struct Case {
        const char* what;
        bool yes;
        bool rightAnswer;
        bool deleted;
    };
    // The first case never reaches the gate, so its rightAnswer is not read.
    const Case cases[] = {{"no", false, true, false},
                          {"yes, then a wrong answer", true, false, false},
                          {"yes, then the right answer", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CornerRun run;
        WritePhotos(run);
        run.corner->Open();
        run.corner->AskDeletePhotos();
        EXPECT_TRUE(run.corner->Confirm->ActiveSelf());
        EXPECT_EQ(run.corner->ConfirmQuestion->text,
                  "Delete every photo in the gallery? They cannot be brought back.");
        if (!c.yes) {
            run.corner->ConfirmNo();
            EXPECT_FALSE(run.Gate().IsOpen());
        } else {
            run.corner->ConfirmYes();
            run.AnswerGate(c.rightAnswer);
        }
        // Both files are checked, so deleting just one of them fails.
        EXPECT_EQ(std::filesystem::exists(run.PhotoDir() / "Velmora 1.png"), !c.deleted);
        EXPECT_EQ(std::filesystem::exists(run.PhotoDir() / "Velmora 2.png"), !c.deleted);
    }
}

TEST(GrownUpsCorner, StartingAgainForgetsTheProgressAndKeepsTheGrownUpsChoices) {
    CornerRun run;
    run.Prefs().SetInt(Const::LEVEL_UNLOCKED, 6);
    run.Prefs().SetInt(Const::NAIL_COLOR, 3);
    // This key is a prefix with a spot's name added, so forgetting the progress has to reach such
    // composed keys too.
    run.Prefs().SetInt(Const::FOOT_RING + "Spot2", 4);
    run.Prefs().SetInt(Const::MUSIC_VOLUME, 40);
    run.Prefs().SetInt(Const::LANGUAGE, Words::StoredNumber("de"));
    run.corner->Open();
    run.corner->AskStartAgain();
    run.corner->ConfirmYes();
    run.AnswerGate(true);
    EXPECT_FALSE(run.Prefs().HasKey(Const::LEVEL_UNLOCKED));
    EXPECT_FALSE(run.Prefs().HasKey(Const::NAIL_COLOR));
    EXPECT_FALSE(run.Prefs().HasKey(Const::FOOT_RING + "Spot2"));
    // The fallback differs from the 40 stored above, so a volume wiped with the progress would
    // show.
    EXPECT_EQ(run.Prefs().GetInt(Const::MUSIC_VOLUME, 0), 40);
    EXPECT_EQ(run.Prefs().GetInt(Const::LANGUAGE, 0), Words::StoredNumber("de"));
}

}  // namespace
}  // namespace velmora::testing
