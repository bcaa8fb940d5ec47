// The order in which the engine calls a scene's hooks, and what deactivation does to them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "probe.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;

// Awake and OnEnable run as a pair, object by object in creation order, then the load is
// announced, and only after that do the Starts run. A Start may therefore rely on the Awake of
// every active object in its scene.
TEST(Lifecycle, SceneCreatesEveryBehaviourBeforeAnyStarts) {
    World w;
    Connection loaded;
    w.Scenes({{"A", [&](Scene& s) {
                   GameObject* a = s.CreateObject("a");
                   w.AddProbe(a, "a");
                   GameObject* b = s.CreateObject("b", a);
                   w.AddProbe(b, "b");
                   GameObject* off = s.CreateObject("off");
                   // Inactive before its probe is added, so not even Awake is called for it.
                   off->SetActive(false);
                   w.AddProbe(off, "off");
                   // Disabling the behaviour, unlike deactivating its object, still lets Awake
                   // run; only OnEnable and Start are held back.
                   w.AddProbe(s.CreateObject("disabled"), "disabled")->SetEnabled(false);
                   return std::string();
               }}});
    loaded = w.engine.Scenes().OnSceneLoaded(
        [&](const SceneInfo& info) { w.journal->push_back("loaded " + info.name); });
    w.engine.Scenes().LoadScene(0);
    w.driver.Frames(1);
    EXPECT_TRUE(w.journal->empty()) << "a load takes effect at the end of the frame";
    // The switch came at the end of the previous frame; the hooks of the new scene run in this
    // one.
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                      "disabled.Awake", "loaded A", "a.Start", "b.Start"));
}

// Awake waits for the first activation, however late that is, and is not repeated by later ones.
TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstActivatedAndStartsNextFrame) {
    World w;
    GameObject* off = nullptr;
    w.Scenes({{"A", [&](Scene& s) {
                   off = s.CreateObject("off");
                   off->SetActive(false);
                   w.AddProbe(off, "off");
                   return std::string();
               }}});
    w.Boot();
    w.Take();
    // Awake and OnEnable run inside this call, as no frame passes before the journal is read.
    // Start still needs a frame.
    off->SetActive(true);
    EXPECT_THAT(w.Take(), ElementsAre("off.Awake", "off.OnEnable"));
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("off.Start"));
    off->SetActive(false);
    off->SetActive(true);
    EXPECT_THAT(w.Take(), ElementsAre("off.OnDisable", "off.OnEnable"))
        << "created and started once";
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    World w;
    GameObject* a = nullptr;
    w.Scenes({{"A", [&](Scene& s) {
                   a = s.CreateObject("a");
                   w.AddProbe(a, "a");
                   w.AddProbe(s.CreateObject("child", a), "child");
                   return std::string();
               }}});
    w.Boot();
    w.Take();
    // The Ref turns false once the object is gone. The plain pointer does not, so nothing may go
    // through it after the next frame.
    Ref<GameObject> ref(a);
    w.engine.Destroy(a);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    w.driver.Frames(1);
    EXPECT_FALSE(ref);
    // Destroying the parent takes the child with it. The parent gets both of its hooks before the
    // child gets its first.
    EXPECT_THAT(w.Take(),
                ElementsAre("a.OnDisable", "a.OnDestroy", "child.OnDisable", "child.OnDestroy"));
}

// Instantiate clones the template's probe too. The clone shares the journal and label, so its
// hooks appear as "bubble".
TEST(Lifecycle, InstantiatedCopyIsCreatedAtOnceWhereItIsPut) {
    World w;
    GameObject* model = nullptr;
    w.Scenes({{"A", [&](Scene& s) {
                   model = s.CreateTemplate("Bubble");
                   model->SetLocalScale({2, 2, 1});
                   w.AddProbe(model, "bubble");
                   s.CreateObject("holder")->SetLocalPosition({1, 1, 0});
                   return std::string();
               }}});
    w.Boot();
    EXPECT_TRUE(w.Take().empty()) << "templates are never created";
    GameObject* holder = w.engine.Find("holder");
    // The position is a world position, not one relative to the parent: with the holder at (1, 1,
    // 0), a local reading would put the copy at (4, 5, 0).
    GameObject* copy = w.engine.Instantiate(*model, holder, Vec3{3, 4, 0});
    EXPECT_THAT(w.Take(), ElementsAre("bubble.Awake", "bubble.OnEnable"));
    EXPECT_EQ(copy->Parent(), holder);
    EXPECT_EQ(copy->Position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(copy->LocalScale(), (Vec3{2, 2, 1}));
    w.driver.Frames(1);
    EXPECT_THAT(w.Take(), ElementsAre("bubble.Start"));
}

TEST(Lifecycle, SurvivingObjectStaysAcrossTwoLoadsAndHearsEachOne) {
    World w;
    auto build = [](Scene& s) {
        s.CreateObject("local");
        return std::string();
    };
    w.Scenes({{"A",
               [&](Scene& s) {
                   GameObject* keeper = s.CreateObject("keeper");
                   w.AddProbe(keeper, "keeper");
                   s.CreateObject("local");
                   return std::string();
               }},
              {"B", build},
              {"C", build}});
    w.Boot();
    w.engine.DontDestroyOnLoad(w.engine.Find("keeper"));
    // Scenes B and C make a "local" of their own, so a search by name could not show that this one
    // is gone. The Ref can.
    Ref<GameObject> firstLocal(w.engine.Find("local"));
    std::vector<std::string> heard;
    // Connected after Boot, so the load of A is not among the names heard.
    Connection c =
        w.engine.Scenes().OnSceneLoaded([&](const SceneInfo& i) { heard.push_back(i.name); });
    w.engine.Scenes().LoadScene("B");
    // Two frames for each load: the first ends with the switch, the second creates the objects and
    // announces the scene.
    w.driver.Frames(2);
    w.engine.Scenes().LoadScene(2);
    w.driver.Frames(2);
    EXPECT_FALSE(firstLocal);
    ASSERT_NE(w.engine.Find("keeper"), nullptr);
    EXPECT_EQ(w.engine.Scenes().ActiveScene().name, "C");
    EXPECT_THAT(heard, ElementsAre("B", "C"));
    // The journal was not emptied after Boot, so it covers all three scenes: the keeper is created
    // and started once, and is neither disabled nor enabled again by a load.
    EXPECT_THAT(w.Take(), ElementsAre("keeper.Awake", "keeper.OnEnable", "keeper.Start"));
}

TEST(Lifecycle, HeldBackLoadSwitchesOnlyTheFrameAfterActivationIsAllowed) {
    World w;
    auto build = [](Scene& s) {
        s.CreateObject("here");
        return std::string();
    };
    w.Scenes({{"A", build}, {"B", build}});
    w.Boot();
    auto load = w.engine.Scenes().LoadSceneAsync("B");
    load->SetAllowSceneActivation(false);
    // Far more frames than a load needs, yet progress stays at 0.9 and the load is not done while
    // activation is held back.
    w.driver.Frames(30);
    EXPECT_EQ(w.engine.Scenes().ActiveScene().name, "A");
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    // Allowing activation does not switch by itself; the scene is still A until a frame has run.
    load->SetAllowSceneActivation(true);
    EXPECT_EQ(w.engine.Scenes().ActiveScene().name, "A");
    w.driver.Frames(1);
    EXPECT_EQ(w.engine.Scenes().ActiveScene().name, "B");
    EXPECT_TRUE(load->IsDone());
}

TEST(Lifecycle, UnknownSceneIsLoggedAndIgnored) {
    World w;
    w.Scenes({{"A", [](Scene& s) { return s.CreateObject("x"), std::string(); }}});
    w.Boot();
    w.engine.Scenes().LoadScene("Nowhere");
    // The list has one scene, so 7 is out of range. A bad index is treated like a bad name, and
    // the active scene stays.
    w.engine.Scenes().LoadScene(7);
    w.driver.Frames(2);
    EXPECT_EQ(w.engine.Scenes().ActiveScene().name, "A");
}

}  // namespace
}  // namespace velmora::testing

namespace velmora::testing {
namespace {

// Every listener hears of a loaded scene as it is built; a scene built aside (to look at its
// art) is heard by none and nothing of it runs.
TEST(Lifecycle, BuiltScenesAreToldToEveryListenerAndScenesBuiltAsideToNone) {
    World w;
    w.Scenes({{"A", [&](Scene& s) {
                   w.AddProbe(s.CreateObject("a"), "a");
                   return std::string();
               }}});
    std::vector<std::string> first, second;
    Connection one =
        w.engine.Scenes().OnSceneBuilt([&](const Scene& s) { first.push_back(s.Name()); });
    Connection two =
        w.engine.Scenes().OnSceneBuilt([&](const Scene& s) { second.push_back(s.Name()); });
    // The caller owns a scene built aside, and an unknown name gives null. The active scene is not
    // replaced.
    std::unique_ptr<Scene> aside = w.engine.Scenes().BuildAside("A");
    ASSERT_NE(aside, nullptr);
    EXPECT_EQ(aside->Roots().size(), 1u);
    EXPECT_EQ(w.engine.Scenes().BuildAside("Nowhere"), nullptr);
    // Destroyed before the journal is checked, so the check also shows that its probe gets no
    // OnDestroy.
    aside.reset();
    EXPECT_TRUE(first.empty() && second.empty());
    EXPECT_TRUE(w.Take().empty()) << "nothing of a scene built aside runs";
    w.engine.Scenes().LoadScene(0);
    // One frame is enough here: listeners hear of a built scene by the end of the frame that
    // switches, earlier than OnSceneLoaded.
    w.driver.Frames(1);
    // Dropped between two loads of the same scene, so the second listener has one "A" where the
    // first has two.
    two.Disconnect();
    w.engine.Scenes().LoadScene(0);
    w.driver.Frames(1);
    EXPECT_THAT(first, ElementsAre("A", "A"));
    EXPECT_THAT(second, ElementsAre("A"));
}

}  // namespace
}  // namespace velmora::testing
