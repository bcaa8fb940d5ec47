// Key frames: how a track's value is sampled between, before and after its keys, and how it is
// written on the animator's object or a child named by path.
#include <gtest/gtest.h>

#include "anim_world.h"
#include "platform/core/sprite_renderer.h"

namespace velmora::testing {
namespace {

TEST(Keyframes, SampleLinearAndStepTracks) {
    // Linear values follow from the two keys around the time. At 1.5 s the track is half way from
    // 10 to 4, so 10 + (4 - 10) * 0.5 = 7; at 0.25 s it is a quarter of the way from 0 to 10,
    // which is 2.5.
    struct Case {
        const char* name;
        Interpolation interpolation;
        float t;
        float expected;
    };
    // Keys: 0 s -> 0, 1 s -> 10, 2 s -> 4.
    const Case cases[] = {
        {"before the first key holds it", Interpolation::Linear, -1, 0},
        {"on the first key", Interpolation::Linear, 0, 0},
        {"a quarter into the first span", Interpolation::Linear, 0.25f, 2.5f},
        {"on a middle key", Interpolation::Linear, 1, 10},
        {"half way down the second span", Interpolation::Linear, 1.5f, 7},
        {"on the last key", Interpolation::Linear, 2, 4},
        {"after the last key holds it", Interpolation::Linear, 5, 4},
        {"step holds the earlier key", Interpolation::Step, 0.99f, 0},
        {"step changes on the key", Interpolation::Step, 1, 10},
        {"step after the last key", Interpolation::Step, 3, 4},
    };
    for (const Case& c : cases) {
        AnimationTrack track = Track(TrackProperty::LocalPosition, {{0, 0}, {1, 10}, {2, 4}});
        track.interpolation = c.interpolation;
        EXPECT_FLOAT_EQ(SampleChannels(track, c.t)[0], c.expected) << c.name;
    }
}

TEST(Keyframes, ActiveAndSpriteTracksAlwaysStep) {
    // No interpolation is set on this track, so it is the property alone that makes it step.
    AnimationTrack active = Track(TrackProperty::Active, {{0, 1}, {1, 0}});
    EXPECT_EQ(SampleChannels(active, 0.9f)[0], 1);  // no 0.1 half-way value
    AnimationTrack sprite;
    sprite.property = TrackProperty::Sprite;
    sprite.keys = {{0, {}, "a.svg"}, {0.5f, {}, "b.svg"}};
    // KeyAt gives the latest key whose time has been reached, so a time equal to a key's own
    // already selects that key.
    EXPECT_EQ(KeyAt(sprite, 0.49f).sprite, "a.svg");
    EXPECT_EQ(KeyAt(sprite, 0.5f).sprite, "b.svg");
}

TEST(Keyframes, ApplyWritesOnlyTheTrackChannelsOfItsTarget) {
    AnimWorld w;
    GameObject *hands = nullptr, *left = nullptr;
    w.Load([&](Scene& s) {
        hands = s.CreateObject("Hands");
        // The inner call makes Pair under Hands first, giving the path Hands/Pair/Left that the
        // targets below walk from Hands.
        left = s.CreateObject("Left", s.CreateObject("Pair", hands));
        // Three different numbers show at once if a track writes a channel that is not its own.
        left->SetLocalPosition({1, 2, 3});
        left->AddComponent<SpriteRenderer>()->color = {0.5f, 0.5f, 0.5f, 1};
    });
    // Channel 1 is y. Half way from 0 to 8 is 4, and x and z keep 1 and 3.
    ASSERT_TRUE(ApplyTrack(
        *hands, Track(TrackProperty::LocalPosition, {{0, 0}, {1, 8}}, 1, "Pair/Left"), 0.5f));
    // Channel 3 is alpha: a quarter of the way from 1 to 0 is 0.75.
    ASSERT_TRUE(
        ApplyTrack(*hands, Track(TrackProperty::Color, {{0, 1}, {1, 0}}, 3, "Pair/Left"), 0.25f));
    EXPECT_EQ(left->LocalPosition(), (Vec3{1, 4, 3}));
    EXPECT_EQ(left->GetComponent<SpriteRenderer>()->color, (Color{0.5f, 0.5f, 0.5f, 0.75f}));
    EXPECT_FALSE(ApplyTrack(*hands, Track(TrackProperty::Color, {{0, 1}}, 3, "Pair"), 0))
        << "no sprite or image to colour";
    // A path that leads to no object makes ApplyTrack return false.
    EXPECT_FALSE(
        ApplyTrack(*hands, Track(TrackProperty::LocalScale, {{0, 1}}, 0, "Pair/Right"), 0));
    EXPECT_FALSE(ApplyTrack(*hands, Track(TrackProperty::LocalScale, {{0, 1}}, 0, "Left"), 0))
        << "a path names children step by step, not any descendant";
}

TEST(Keyframes, ActiveTrackSwitchesAnInactiveChildOn) {
    AnimWorld w;
    GameObject *hands = nullptr, *drop = nullptr;
    w.Load([&](Scene& s) {
        hands = s.CreateObject("Hands");
        drop = s.CreateObject("Drop", hands);
        // The path lookup has to find inactive children too, or a track could never switch one on.
        drop->SetActive(false);
    });
    ASSERT_TRUE(
        ApplyTrack(*hands, Track(TrackProperty::Active, {{0, 0}, {0.5f, 1}}, 0, "Drop"), 0.5f));
    EXPECT_TRUE(drop->ActiveInHierarchy());
}

}  // namespace
}  // namespace velmora::testing
