// Trigger contacts between box colliders: begins, lasts and ends, and what ends them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "probe.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;

// A tool and the feet, one unit apart; the tool moves onto the feet on demand.
struct ContactWorld : World {
    // Null until the scene's builder below has run. They are plain pointers, so a test that
    // destroys an object must not use its pointer afterwards.
    GameObject* tool = nullptr;
    GameObject* feet = nullptr;
    BoxCollider2D* toolBox = nullptr;
    ContactWorld() {
        Scenes({{"A", [this](Scene& s) {
                     feet = s.CreateObject("Feet");
                     feet->AddComponent<BoxCollider2D>()->isTrigger = true;
                     AddProbe(feet, "feet");
                     tool = s.CreateObject("Soap");
                     tool->SetLocalPosition({5, 0, 0});
                     toolBox = tool->AddComponent<BoxCollider2D>();
                     toolBox->isTrigger = false;
                     return std::string();
                 }}});
        Boot();
        // Empties the log, so that a test sees only what happens after its own first move.
        Take();
    }
    // Runs frames until n physics steps have passed (at 60 fps, 5 steps take 6 frames).
};

TEST(Contact, BeginsOnceThenLastsEveryStepThenEnds) {
    ContactWorld w;
    w.tool->SetLocalPosition({0.5f, 0, 0});
    w.driver.Frames(6);  // five physics steps at 60 frames per second
    auto log = w.Take();
    // One entry for each step: the first logs the beginning alone, and the other four log that the
    // contact lasts. An entry reads as the probe's label, the event and the other object's name.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0], "feet.begins Soap");
    for (size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i], "feet.lasts Soap");
    w.tool->SetLocalPosition({5, 0, 0});
    w.driver.Frames(2);
    EXPECT_THAT(w.Take(), ElementsAre("feet.ends Soap"));
}

// Four ways to break a contact without moving anything. Each must give exactly one end, as the
// last entry, and silence after it.
TEST(Contact, EndsWhenItsColliderOrObjectGoesMidContact) {
    struct Case {
        const char* name;
        std::function<void(ContactWorld&)> breakContact;
    };
    const Case cases[] = {
        {"collider disabled", [](ContactWorld& w) { w.toolBox->SetEnabled(false); }},
        {"object deactivated", [](ContactWorld& w) { w.tool->SetActive(false); }},
        {"object destroyed", [](ContactWorld& w) { w.engine.Destroy(w.tool); }},
        {"collider destroyed", [](ContactWorld& w) { w.engine.Destroy(w.toolBox); }},
    };
    for (const Case& c : cases) {
        ContactWorld w;
        w.tool->SetLocalPosition({0, 0, 0});
        w.driver.Frames(3);
        // Drops the beginning of the contact, so the log read below starts at the break.
        w.Take();
        c.breakContact(w);
        w.driver.Frames(3);
        // A destroy takes effect at the end of the frame, so the contact may last one more step.
        auto log = w.Take();
        // Has to stop the test, since back() on an empty log is undefined.
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log.back(), "feet.ends Soap") << c.name;
        EXPECT_EQ(std::count(log.begin(), log.end(), "feet.ends Soap"), 1) << c.name;
        w.driver.Frames(3);
        EXPECT_TRUE(w.Take().empty()) << c.name << ": nothing after the end";
    }
}

// Hands out memory from the top of a buffer down: each later allocation lies lower, as it may
// under another allocator than this machine's.
template <class T>
struct DownwardAllocator {
    using value_type = T;
    // Static, so allocators of one type share the buffer. allocate_shared converts the allocator
    // to one for its own internal type, and as both colliders go through the same such type, they
    // draw on the same buffer.
    alignas(std::max_align_t) static inline unsigned char buffer[1 << 14];
    static inline size_t top = sizeof buffer;
    DownwardAllocator() = default;
    template <class U>
    DownwardAllocator(const DownwardAllocator<U>&) {}
    T* allocate(size_t n) {
        // Rounds down to the strictest alignment, which keeps every address aligned while moving
        // only downwards. With an alignment of 16, taking 200 bytes from 16384 gives 16184,
        // rounded to 16176.
        top = (top - n * sizeof(T)) & ~(alignof(std::max_align_t) - 1);
        return reinterpret_cast<T*>(buffer + top);
    }
    // Memory is not reused, so all that is ever allocated from one buffer has to fit in its 16
    // KiB.
    void deallocate(T*, size_t) {}
    template <class U>
    bool operator==(const DownwardAllocator<U>&) const {
        // The allocators hold no state of their own, so they count as equal whatever their type.
        return true;
    }
};

// The second collider gets the lower address, so an order taken from pointers would let "second"
// hear first. The expected order is that of creation.
TEST(Contact, TheColliderMadeFirstHearsFirstWhereverTheHeapPutIt) {
    World w;
    w.Scenes({{"A", [&](Scene& s) {
                   for (const char* name : {"First", "Second"}) {
                       GameObject* o = s.CreateObject(name);
                       // Attach takes a component that is already built, which lets the test
                       // choose where its memory lies.
                       o->Attach(
                           std::allocate_shared<BoxCollider2D>(DownwardAllocator<BoxCollider2D>()));
                       w.AddProbe(o, name == std::string("First") ? "first" : "second");
                   }
                   return std::string();
               }}});
    w.Boot();
    w.driver.Frames(2);
    std::vector<std::string> begins = w.Take();
    // Keeps only the beginnings, as the frames run may also log lasting contacts.
    std::erase_if(begins, [](const std::string& e) { return e.find(".begins") == e.npos; });
    EXPECT_THAT(begins, ElementsAre("first.begins Second", "second.begins First"));
}

TEST(Contact, NeedsATriggerAndNoContactWhilePaused) {
    ContactWorld w;
    w.feet->GetComponent<BoxCollider2D>()->isTrigger = false;
    w.tool->SetLocalPosition({0, 0, 0});
    w.driver.Frames(3);
    EXPECT_TRUE(w.Take().empty()) << "two solid boxes make no trigger contact";
    w.feet->GetComponent<BoxCollider2D>()->isTrigger = true;
    // The boxes overlap and one is a trigger again, so only the halted time keeps the contact from
    // beginning. It begins once time runs again.
    w.engine.SetTimeScale(0);
    w.driver.Frames(10);
    EXPECT_TRUE(w.Take().empty()) << "physics stands still at time scale 0";
    w.engine.SetTimeScale(1);
    w.driver.Frames(2);
    EXPECT_THAT(w.Take(), ElementsAre("feet.begins Soap"));
}

TEST(Contact, BothSidesHearItWithTheOtherCollider) {
    ContactWorld w;
    w.AddProbe(w.tool, "soap");
    w.driver.Frames(1);
    w.Take();
    w.tool->SetLocalPosition({0, 0, 0});
    w.driver.Frames(2);
    auto log = w.Take();
    // Guards the range of two entries taken below; later entries are left unchecked.
    ASSERT_GE(log.size(), 2u);
    // The feet hear first because their collider was made first.
    EXPECT_THAT(std::vector(log.begin(), log.begin() + 2),
                ElementsAre("feet.begins Soap", "soap.begins Feet"));
}

}  // namespace
}  // namespace velmora::testing
