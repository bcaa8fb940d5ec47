// The foot massage on a small scene built in code: five stages through real trigger contacts,
// the layers the hands work in, the towel's wiping and sound, the hands' music cues and the
// switch that arms the feet while a tool is held.
#include <gtest/gtest.h>

#include "common/music_manager.h"
#include "game/levels/level_world.h"
#include "levels/blink_animation.h"
#include "levels/massage/foot_collider_activate.h"
#include "levels/massage/massage_feet.h"
#include "levels/massage/play_massage_anim_sound.h"
#include "levels/move_tool.h"
#include "platform/core/ui.h"

namespace velmora::testing {
namespace {

// Plays the massage level frame by frame in a scene built by the Massage fixture, whose
// constructor wires a MassageFeet component to its tools, layers, hands, bar and next button. Most
// tests put a tool on the feet, let the frames run and then read colliders, active flags, layer
// alpha, bar fill and the sounds played. The wiping test sets up the state left by the earlier
// stages by hand instead of playing them. The last three tests drive the hands' sound cues and the
// foot switch directly, without a stage running.
constexpr int FRAMES_PER_SECOND = 60;

struct Massage : LevelWorld {
    MassageFeet* massage = nullptr;
    // These pointers have no initial value; the scene builder in the constructor fills them, so
    // they can be read only once the constructor is done.
    GameObject *feet, *hands, *music;
    GameObject *cream, *cream1, *oil, *oil1, *towel;
    GameObject *creamLayer, *cream1Layer, *oilLayer, *oil1Layer;

    // The collider and the pulse start in the same state, because a tool on offer both pulses and
    // can be touched. All tools rest at y -4, below the feet's box, which is 4 by 4, so no stage
    // starts by itself.
    static GameObject* Tool(Scene& s, const std::string& name, float x, bool offered) {
        GameObject* o = s.CreateObject(name);
        o->SetLocalPosition({x, -4, 0});
        o->AddComponent<BoxCollider2D>()->SetEnabled(offered);
        o->AddComponent<BlinkAnimation>()->SetEnabled(offered);
        o->AddComponent<MoveTool>();
        return o;
    }

    Massage() {
        LoadAs("FootMassageScene", [this](Scene& s) {
            music = s.CreateObject("MusicManager");
            music->AddComponent<AudioSource>()->SetClip({"audio/music_00.ogg"});
            music->AddComponent<MusicManager>()->musicClips = {{"audio/music_00.ogg"}};

            AddTopBarAndNext(s);

            feet = s.CreateObject("Feet");
            feet->AddComponent<BoxCollider2D>()->size = {4, 4};
            creamLayer = Layer(s, "FeetCream", 1, feet);
            cream1Layer = Layer(s, "FeetCream1", 0.7f, feet);
            oilLayer = Layer(s, "FeetOil", 1, feet);
            oil1Layer = Layer(s, "FeetOil1", 0.9f, feet);
            hands = s.CreateObject("Hands", feet);
            hands->AddComponent<PlayMassageAnimSound>();
            // Hidden from the start, so that a layer or the hands found active later were shown by
            // a stage and not by this setup.
            for (GameObject* o : {creamLayer, cream1Layer, oilLayer, oil1Layer, hands})
                o->SetActive(false);

            cream = Tool(s, "Cream", -6, true);
            cream1 = Tool(s, "Cream1", -3, false);
            oil = Tool(s, "EssentialOil", 0, false);
            oil1 = Tool(s, "EssentialOil1", 3, false);
            towel = Tool(s, "Towel", 6, false);

            massage = feet->AddComponent<MassageFeet>();
            massage->FirstToActivate = cream1;
            massage->SecondToActivate = oil;
            massage->ThirdToActivate = oil1;
            massage->FourthToActivate = towel;
            massage->HandsMassage = hands;
            massage->FeetCream = creamLayer;
            massage->FeetCream1 = cream1Layer;
            massage->FeetOil = oilLayer;
            massage->FeetOil1 = oil1Layer;
            massage->Top = top;
            massage->Bot = bot;
            massage->Next = next;
            // The alpha one wiping step takes off a layer; the step count in the wiping test is
            // worked out from this value.
            massage->cleaningSpeed = 0.04f;
        });
    }
    // The feet take a tool only while their collider is enabled, so this tells whether a stage can
    // start.
    bool FeetArmed() { return feet->GetComponent<BoxCollider2D>()->Enabled(); }
    // Counts the frames run before the condition held: 0 if it already holds, -1 if it did not
    // hold after maxFrames frames. Callers therefore compare with >= 0, since 0 is a success.
    int FramesUntil(const std::function<bool()>& done, int maxFrames) {
        for (int frame = 0; frame <= maxFrames; ++frame) {
            if (done()) return frame;
            driver.Frames(1);
        }
        return -1;
    }
    // Puts the tool on the feet and waits until it is used up.
    bool Use(GameObject* tool) {
        // The tool is left on the feet rather than taken home, unlike with Touch and Hold; being
        // used up is seen by its becoming inactive.
        tool->SetPosition({0, 0, 0});
        return FramesUntil([&] { return !tool->ActiveSelf(); }, 120) >= 0;
    }
    AudioSource& MusicSource() { return *music->GetComponent<AudioSource>(); }
};

TEST(Massage, FiveStagesInOrderEachAdvancingTheBarToItsTarget) {
    // Member pointers let the table be written before a world exists; w.*st.tool picks the object.
    // Each row's nextTool is the tool of the row after it, so the rows must stay in playing order.
    struct Stage {
        GameObject* Massage::*tool;
        GameObject* Massage::*layer;
        GameObject* Massage::*nextTool;
        float target;
        int sound;
        bool layerHidden;
    };
    const Stage stages[] = {
        {&Massage::cream, &Massage::creamLayer, &Massage::cream1, 0.2f, 6, true},
        {&Massage::cream1, &Massage::cream1Layer, &Massage::oil, 0.4f, 6, true},
        {&Massage::oil, &Massage::oilLayer, &Massage::oil1, 0.6f, 20, true},
        {&Massage::oil1, &Massage::oil1Layer, &Massage::towel, 0.8f, 20, false},
    };
    Massage w;
    for (const Stage& st : stages) {
        GameObject* tool = w.*st.tool;
        // Empties the journal, so that the check after the tool's use sees this stage's sound
        // alone.
        w.TakeOneShots();
        ASSERT_TRUE(w.Use(tool)) << tool->Name();
        EXPECT_EQ(w.TakeOneShots(), std::vector<int>{st.sound}) << tool->Name();
        EXPECT_TRUE((w.*st.layer)->ActiveSelf());
        EXPECT_TRUE(w.hands->ActiveSelf());
        EXPECT_FALSE(w.FeetArmed()) << "no other tool while the bar moves";
        ASSERT_GE(w.FramesUntil([&] { return w.FeetArmed(); }, 30), 0) << tool->Name();
        // The bar ends just past its target, by one step at most: for the cream, above 0.2 and no
        // higher than 0.2201.
        EXPECT_GT(w.bar->FillAmount(), st.target);
        EXPECT_LE(w.bar->FillAmount(), st.target + 0.0201f);
        EXPECT_FALSE(w.next->ActiveSelf()) << "layer stages stay below 0.9";
        // Counted from the moment the feet are armed again, not from the tool's touch. The two
        // waits alone make 9 s, or 540 frames, so the fade has to push the count above that; 720
        // frames is the limit.
        int wait = w.FramesUntil([&] { return w.Offered(w.*st.nextTool); }, 12 * FRAMES_PER_SECOND);
        EXPECT_GT(wait, 9 * FRAMES_PER_SECOND) << tool->Name() << ": 6 s, the fade, 3 s";
        EXPECT_TRUE((w.*st.nextTool)->GetComponent<BlinkAnimation>()->IsActiveAndEnabled());
        EXPECT_FALSE(w.hands->ActiveSelf());
        EXPECT_EQ((w.*st.layer)->ActiveSelf(), !st.layerHidden) << tool->Name();
    }
    // Half of the 0.9 this layer was created with. The towel needs it still visible, which is why
    // its row has layerHidden false.
    EXPECT_FLOAT_EQ(Alpha(w.oil1Layer), 0.45f) << "the last oil stays for the towel";
    EXPECT_LT(Alpha(w.creamLayer), 0.1f);

    ASSERT_TRUE(w.Use(w.towel));
    EXPECT_FALSE(w.oil1Layer->ActiveSelf());
    EXPECT_TRUE(w.Sound().canPlaySound);
    EXPECT_FALSE(w.EffectSource().IsPlaying());
    ASSERT_GE(w.FramesUntil([&] { return w.next->ActiveSelf(); }, 30), 0);
    EXPECT_TRUE(w.next->GetComponent<Button>()->interactable);
    EXPECT_FALSE(w.top->ActiveSelf());
    EXPECT_FALSE(w.bot->ActiveSelf());
    EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), 7);
}

TEST(Massage, ABarAboveTheTargetStandsStillAndTheFeetAreArmedAtOnce) {
    Massage w;
    // 0.5 is already past the cream's target of 0.2, so there is no bar movement to wait for and
    // the feet are armed as soon as the tool is gone.
    w.bar->SetFillAmount(0.5f);
    ASSERT_TRUE(w.Use(w.cream));
    EXPECT_TRUE(w.FeetArmed());
    w.driver.Frames(5);
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0.5f);
}

TEST(Massage, WipingEndsTheLevelAndRaisesTheUnlockCountOnlyUpwards) {
    struct Case {
        int stored, expected;
    };
    // 0 and 6 are raised to 7, 7 stays, and 9 must not drop to 7. Each case gets a fresh world, as
    // wiping uses up the towel.
    for (Case c : {Case{0, 7}, Case{6, 7}, Case{7, 7}, Case{9, 9}}) {
        Massage w;
        w.engine.Prefs().SetInt("LevelUnloced", c.stored);
        // Stands in for the four earlier stages: the bar just past 0.8, the last oil at its faded
        // alpha, and the towel's collider on, which the constructor leaves off.
        w.bar->SetFillAmount(0.81f);
        w.oil1Layer->SetActive(true);
        w.oil1Layer->GetComponent<SpriteRenderer>()->color.a = 0.45f;
        w.towel->GetComponent<BoxCollider2D>()->SetEnabled(true);
        ASSERT_TRUE(w.Use(w.towel));
        // Wiping goes on until alpha is below 0.1: eight steps leave 0.45 - 0.32 = 0.13, the ninth
        // leaves 0.09.
        EXPECT_NEAR(Alpha(w.oil1Layer), 0.45f - 9 * 0.04f, 1e-4f) << "ceil(0.35 / 0.04) steps";
        ASSERT_GE(w.FramesUntil([&] { return w.next->ActiveSelf(); }, 10), 0)
            << "within the same movement";
        EXPECT_EQ(w.engine.Prefs().GetInt("LevelUnloced", 0), c.expected) << "stored " << c.stored;
    }
}

TEST(Massage, TowelSoundsOnTheFeetEvenWithNothingToWipeAndStopsWhenLifted) {
    Massage w;
    w.towel->GetComponent<BoxCollider2D>()->SetEnabled(true);
    // No layer is active here, so the towel finds nothing to wipe and is not used up; only its
    // sound reacts to the contact.
    w.towel->SetPosition({0, 0, 0});
    w.driver.Frames(3);
    EXPECT_EQ(w.EffectClip(), "audio/effect_04.wav");
    EXPECT_TRUE(w.EffectSource().IsPlaying());
    // The flag is down while the towel's sound runs and must come back up once it is lifted.
    EXPECT_FALSE(w.Sound().canPlaySound);
    EXPECT_TRUE(w.towel->ActiveSelf());
    w.towel->SetPosition({6, -4, 0});
    w.driver.Frames(3);
    EXPECT_FALSE(w.EffectSource().IsPlaying());
    EXPECT_TRUE(w.Sound().canPlaySound);
}

TEST(Massage, OtherToolsOnTheFeetAreIgnored) {
    Massage w;
    // Given no position, it lies on the feet from the start; its name belongs to none of the
    // level's tools.
    GameObject* stranger = w.engine.ActiveScene().CreateObject("Sponge");
    stranger->AddComponent<BoxCollider2D>();
    w.driver.Frames(5);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_TRUE(w.FeetArmed());
    EXPECT_FALSE(w.hands->ActiveSelf());
    EXPECT_FLOAT_EQ(w.bar->FillAmount(), 0);
}

TEST(PlayMassageAnimSound, TheHandsTurnTheMusicDownForTheirSoundAndBackUpAfter) {
    Massage w;
    w.engine.Prefs().SetInt("Music", 1);
    w.MusicSource().SetVolume(0.5f);
    w.hands->SetActive(true);
    auto* cues = w.hands->GetComponent<PlayMassageAnimSound>();
    cues->PlaySound();
    EXPECT_EQ(w.EffectClip(), "audio/effect_11.wav");
    EXPECT_FALSE(w.EffectSource().Loop());
    w.driver.Frames(10);
    // Ten frames take 0.5 to 0.4, so the fade moves 0.01 a frame. Sixty more would pass zero,
    // which shows that the floor of 0.1 holds.
    EXPECT_NEAR(w.MusicSource().Volume(), 0.4f, 1e-4f);
    w.driver.Frames(60);
    EXPECT_NEAR(w.MusicSource().Volume(), 0.1f, 1e-4f) << "down to a tenth, no further";

    cues->ContiniueMusic();
    w.driver.Frames(10);
    EXPECT_TRUE(w.MusicSource().IsPlaying());
    // From 0.1 to 0.3 in ten frames is 0.02 a frame, twice the rate of a single fade.
    EXPECT_NEAR(w.MusicSource().Volume(), 0.3f, 1e-4f) << "two fade-ins at once";
    w.hands->SetActive(false);
    w.driver.Frames(10);
    // Only 0.1 is gained in these ten frames, so one fade goes on at 0.01 a frame after the hands
    // are hidden.
    EXPECT_NEAR(w.MusicSource().Volume(), 0.4f, 1e-4f) << "hiding the hands ends their fade";
}

TEST(PlayMassageAnimSound, SwitchedOffSoundOrMusicLeavesThemAlone) {
    Massage w;
    w.engine.Prefs().SetInt("Sound", 0);
    w.engine.Prefs().SetInt("Music", 0);
    // A volume between the fades' ends, so that a fade in either direction would show.
    w.MusicSource().SetVolume(0.5f);
    w.hands->SetActive(true);
    auto* cues = w.hands->GetComponent<PlayMassageAnimSound>();
    cues->PlaySound();
    cues->ContiniueMusic();
    w.driver.Frames(10);
    EXPECT_NE(w.EffectClip(), "audio/effect_11.wav");
    EXPECT_FLOAT_EQ(w.MusicSource().Volume(), 0.5f);
    EXPECT_FALSE(w.MusicSource().IsPlaying());
}

TEST(FootColliderActivate, TheFeetAreArmedOnlyWhileTheToolIsHeld) {
    Massage w;
    auto* arm = w.cream->AddComponent<FootColliderActivate>();
    arm->Foot = w.feet;
    // Disarmed by hand first, so that the armed state after the press can come only from the
    // switch.
    w.feet->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The cream's resting place from the constructor; the press has to land on its collider, which
    // is enabled from the start.
    w.driver.PointerDownWorld({-6, -4});
    w.driver.Frames(1);
    EXPECT_TRUE(w.FeetArmed());
    w.driver.PointerUpWorld({-6, -4});
    w.driver.Frames(1);
    EXPECT_FALSE(w.FeetArmed());
}

}  // namespace
}  // namespace velmora::testing
