// The loader on the fixture scene "Hall": fields of every kind, forward references, templates,
// prefabs with overrides, sizes taken from the art, and button bindings.
#include <gtest/gtest.h>

#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/physics.h"
#include "platform/core/sprite_renderer.h"
#include "support/content_dir.h"
#include "support/content_probe.h"

namespace velmora::testing {
namespace {

// Every test gets its own content folder and engine with Hall already running, so a test may click
// buttons or add objects without touching the others.
class HallTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes googletest skip the test body, so the tests can count on Hall
    // being active.
    void SetUp() override {
        ContentSetup setup = LoadContent(dir.Path(), engine);
        ASSERT_TRUE(setup.installed);
        // Checked apart from installed, which can be true while a scene file is missing.
        ASSERT_TRUE(setup.faults.empty()) << JoinFaults(setup.faults);
        engine.Scenes().LoadScene("Hall");
        engine.RunFrame(1 / 60.0f);
        ASSERT_EQ(engine.ActiveScene().Name(), "Hall");
    }
    // Finds an object by its full path from the root, such as "Canvas/Bar/Fill"; a bare "Fill"
    // would not match.
    GameObject& Object(const std::string& path) {
        GameObject* found = nullptr;
        // The walk goes on after a match, so the first hit is kept and a later object of the same
        // path does not replace it.
        auto look = [&](GameObject& o) {
            found = found ? found : (o.Path() == path ? &o : nullptr);
        };
        for (auto& root : engine.ActiveScene().Roots()) root->Visit(look);
        // A wrong path ends the test with its name in the message, as googletest turns the
        // exception into a failure, and the reference returned is always to a real object.
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    // The object named has to carry a ContentProbe, as the result is dereferenced at once.
    ContentProbe& Probe(const std::string& path) {
        return *Object(path).GetComponent<ContentProbe>();
    }

    // Declared before the engine and so destroyed after it: scene files are read at each load, and
    // the folder has to last as long as the engine may ask for them.
    ContentDir dir;
    Engine engine;
};

TEST_F(HallTest, BehaviourFieldsOfEveryKindComeFromTheFile) {
    ContentProbe& keeper = Probe("Keeper");
    EXPECT_EQ(keeper.Count, 3);
    EXPECT_FLOAT_EQ(keeper.Speed, 0.5f);
    EXPECT_EQ(keeper.Label, "hello");
    // The alpha is a byte scaled to the range 0 to 1, here 128 of 255.
    EXPECT_EQ(keeper.Tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(keeper.Spot, (Vec3{1, 2, 0}));
    EXPECT_EQ(keeper.Art.path, "art/square.svg");
    EXPECT_EQ(keeper.Click.path, "audio/click.wav");
    ASSERT_EQ(keeper.Items.size(), 2u);
    // Pointers are compared, so the items must be the scene's own objects, in the order of the
    // file.
    EXPECT_EQ(keeper.Items[0].Get(), &Object("Floor"));
    EXPECT_EQ(keeper.Items[1].Get(), &Object("Canvas"));
    EXPECT_EQ(keeper.Model.object.Get(), engine.ActiveScene().FindTemplate("Bubble"));
}

TEST_F(HallTest, ReferencesReachObjectsAndComponentsFurtherDownTheFile) {
    ContentProbe& keeper = Probe("Keeper");
    EXPECT_EQ(keeper.Target.Get(), &Object("Canvas/Bar/Fill"));
    // A component reference names an object and yields the component on it: Target and Fill lead
    // to the same object, one as the object, one as its Image.
    EXPECT_EQ(keeper.Fill.Get(), Object("Canvas/Bar/Fill").GetComponent<Image>());
}

TEST_F(HallTest, ObjectsTakeTagTransformAndSortingFromTheFile) {
    GameObject& floor = Object("Floor");
    EXPECT_EQ(floor.Tag(), "Ground");
    EXPECT_EQ(floor.LocalPosition(), (Vec3{1, -2, 0}));
    EXPECT_EQ(floor.LocalScale(), (Vec3{2, 2, 2}));
    auto* sprite = floor.GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->sortingLayer, "Feet");
    EXPECT_EQ(sprite->sortingOrder, 2);
}

TEST_F(HallTest, SizesLeftOutComeFromTheArt) {
    // 200x100 pixels at 100 pixels per unit; the collider, written first, takes the sprite's size.
    GameObject& floor = Object("Floor");
    EXPECT_EQ(floor.GetComponent<SpriteRenderer>()->size, (Vec2{2, 1}));
    EXPECT_EQ(floor.GetComponent<BoxCollider2D>()->size, (Vec2{2, 1}));
    // An image without a RectTransform gets one of its SVG's size (here from the viewBox).
    GameObject& fill = Object("Canvas/Bar/Fill");
    ASSERT_NE(fill.GetComponent<RectTransform>(), nullptr);
    // Pixels are taken as they are, without the division by 100 that turns the sprite's 200x100
    // into 2x1.
    EXPECT_EQ(fill.GetComponent<RectTransform>()->size, (Vec2{300, 150}));
    EXPECT_EQ(fill.GetComponent<Image>()->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(fill.GetComponent<Image>()->FillAmount(), 0.25f);
}

// Left and Right are instances of one prefab, so a value that differs between them comes from the
// instance.
TEST_F(HallTest, PrefabInstancesTakeTheirOverridesAndAdditions) {
    GameObject& left = Object("Canvas/Left");
    GameObject& right = Object("Canvas/Right");
    EXPECT_EQ(left.LocalPosition(), (Vec3{-500, 0, 0}));
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_EQ(right.LocalPosition(), (Vec3{500, 0, 1}));
    EXPECT_EQ(right.LocalScale(), (Vec3{1, 2, 1}));
    EXPECT_FALSE(right.ActiveSelf());
    // The instance's own parts come after the prefab's.
    ASSERT_EQ(right.Children().size(), 2u);
    EXPECT_EQ(right.Child(1)->Name(), "Extra");
    std::vector<ContentProbe*> probes;
    // Collects all probes in component order, as Right has two: the prefab's own, then the one its
    // instance adds, which is the disabled one with Count 9.
    for (auto& c : right.Components())
        if (auto* p = dynamic_cast<ContentProbe*>(c.get())) probes.push_back(p);
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[1]->Count, 9);
    EXPECT_FALSE(probes[1]->Enabled());
}

// The two copies hold the same reference, yet each must end at the "Go" below itself and not at
// the first one in the scene.
TEST_F(HallTest, EachPrefabCopyFindsItsOwnParts) {
    EXPECT_EQ(Probe("Canvas/Left").Target.Get(), &Object("Canvas/Left/Go"));
    EXPECT_EQ(Probe("Canvas/Right").Target.Get(), &Object("Canvas/Right/Go"));
}

// One click runs two bindings: Pick with 7 on the probe of the button's own copy, and Press on
// Keeper, outside the prefab. Right's empty list shows that the copies do not share handlers. The
// calls are there at once, with no frame in between.
TEST_F(HallTest, AButtonBindingCallsItsHandlerWithItsArgument) {
    Object("Canvas/Left/Go").GetComponent<Button>()->Click();
    EXPECT_EQ(Probe("Canvas/Left").calls, (std::vector<std::string>{"Pick 7"}));
    EXPECT_TRUE(Probe("Canvas/Right").calls.empty());
    EXPECT_EQ(Probe("Keeper").calls, (std::vector<std::string>{"Press"}));
}

TEST_F(HallTest, ACopyOfATemplateRefersToItsOwnParts) {
    GameObject* model = engine.ActiveScene().FindTemplate("Bubble");
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->ActiveInHierarchy());
    // Settles first that the model's reference stays inside the model. The check on the copy then
    // shows that Instantiate points it at the copy's own "Shine" and does not leave it on the
    // model's.
    EXPECT_EQ(model->GetComponent<ContentProbe>()->Target.Get(), model->FindChild("Shine"));
    GameObject* copy = engine.Instantiate(*model);
    EXPECT_EQ(copy->GetComponent<ContentProbe>()->Target.Get(), copy->FindChild("Shine"));
}

}  // namespace
}  // namespace velmora::testing
