/*
 * Loads object templates from JSON files and checks the object trees made from them. Loading
 * validates the whole file and gives null with one logged line if anything in its structure is
 * wrong, while Instantiate builds the tree, attaches components through ComponentFactories, binds
 * object references and only then wakes the components. A component that fails at that second
 * stage is left out and the rest of the tree is still built. Layer names and factories are static
 * and must be registered before a template is loaded and instantiated.
 */
#include "engine/scene/ObjectTemplate.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "SceneTestComponents.h"
#include "engine/scene/Layers.h"
#include "support/DataFoldersFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::ObjectTemplate;
using engine::Ref;
using scene_test::Marker;
using scene_test::Probe;

// Used where a value has passed through a rotation and cannot be expected to match exactly.
constexpr float cTolerance = 1e-5f;

class ObjectTemplateTest : public testing_support::DataFoldersFixture {
protected:
    // The layer name has to exist before a template is loaded, because a template with an unknown
    // layer name is refused as a whole.
    void SetUp() override {
        DataFoldersFixture::SetUp();
        scene_test::RegisterTestComponents();
        engine::Layers::SetName(5, "UI");
    }
};

// Covers the different ways to write a value: a layer by name and by number, a scale as one number
// and as a pair, and a child without a name. The root's Probe points at a button that appears
// further down the tree.
constexpr const char* cHudTemplate = R"({
    "name": "HUD", "tag": "Interface", "layer": "UI",
    "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": 2,
    "components": [{"type": "Probe", "fields": {"speed": 4.5, "label": "root", "target": "HUD/Panel/Button"}}],
    "children": [
        {"name": "Panel", "active": false, "layer": 7,
         "children": [{"name": "Button", "position": [5, 6], "components": [{"type": "Marker"}]}]},
        {"scale": [1, 3],
         "components": [{"type": "Probe", "fields": {"tint": "FF800080"}}, {"type": "Marker"}]}
    ]
})";

TEST_F(ObjectTemplateTest, AnInstanceCopiesTheWholeTreeWithItsComponents) {
    WriteAsset("Prefabs/HUD.json", cHudTemplate);
    Ref<ObjectTemplate> hud = ObjectTemplate::Load("Prefabs/HUD");
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->Name(), "HUD");
    Ref<GameObject> holder = GameObject::Create("Holder");

    Ref<GameObject> root = hud->Instantiate(holder.Get());
    EXPECT_EQ(root->Parent(), holder.Get());
    EXPECT_EQ(root->Tag(), "Interface");
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(root->LocalPosition(), engine::Vector3(1, 2, 3));
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(root->LocalScale(), engine::Vector3(2.0f));
    // Scale 2 takes (1, 0, 0) to (2, 0, 0), and 90 degrees about z turns that to (0, 2, 0).
    // Subtracting the position leaves out the object's own offset.
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(root->TransformPoint({1, 0, 0}) - root->Position(), engine::Vector3(0, 2, 0), cTolerance)));

    ASSERT_EQ(root->ChildCount(), 2);
    GameObject* panel = root->Find("Panel");
    GameObject* button = root->Find("Panel/Button");
    ASSERT_TRUE(panel && button);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(panel->Layer(), 7);
    EXPECT_EQ(button->Layer(), 7) << "an object without a layer takes its parent's";
    // Two numbers leave z at its default, which is 0 for a position and 1 for the scale checked
    // further down.
    EXPECT_EQ(button->LocalPosition(), engine::Vector3(5, 6, 0));
    EXPECT_TRUE(button->GetComponent<Marker>());
    GameObject* unnamed = root->Child(1);
    EXPECT_EQ(unnamed->Name(), "GameObject");
    EXPECT_EQ(unnamed->LocalScale(), engine::Vector3(1, 3, 1));
    EXPECT_TRUE(unnamed->GetComponent<Marker>());

    Probe* rootProbe = root->GetComponent<Probe>();
    ASSERT_TRUE(rootProbe);
    EXPECT_EQ(rootProbe->Owner(), root.Get());
    EXPECT_EQ(rootProbe->label, "root");
    // The path begins with the template root's own name even though the instance hangs below
    // "Holder", and it is found although Panel is inactive.
    EXPECT_EQ(rootProbe->target.Get(), button);
    Probe* childProbe = unnamed->GetComponent<Probe>();
    // The member itself starts at 0, so 1 can only come from the default the factory passes when
    // reading the field.
    EXPECT_EQ(childProbe->speed, 1.0f) << "a field left out keeps the factory's default";
    // "FF800080" is read as two hex digits for each of red, green, blue and alpha. Green and alpha
    // are both 80, which is 128 of 255.
    EXPECT_FLOAT_EQ(childProbe->tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(childProbe->tint.a, 128.0f / 255.0f);

    // A second copy is a tree of its own.
    Ref<GameObject> second = hud->Instantiate();
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_NE(second->Find("Panel/Button"), button);
    // The first instance is still alive with the same names in it, so the reference must be
    // resolved inside the new tree and not by a search of the whole scene.
    EXPECT_EQ(second->GetComponent<Probe>()->target.Get(), second->Find("Panel/Button"));
    EXPECT_EQ(mLog->Problems(), 0u);
}

TEST_F(ObjectTemplateTest, ComponentsWakeOnlyOnceEveryComponentOfTheInstanceIsMade) {
    // The root's Probe refers to a child that comes later in the file. It can hold that target in
    // Awake only if the entire tree was made and bound beforehand.
    WriteAsset("Prefabs/Pair.json", R"({"name": "Pair",
        "components": [{"type": "Probe", "fields": {"speed": 3, "target": "Pair/Later"}}],
        "children": [{"name": "Later", "components": [{"type": "Probe"}]}]})");
    // Stays at -1 if the factory is never called, which keeps that apart from a count of zero.
    int awakenedWhenMade = -1;
    engine::ComponentFactories::Add("Counting", [&](const engine::ComponentFields&) -> Ref<engine::Component> {
        awakenedWhenMade = Probe::sAwakened;
        return engine::Make<Marker>();
    });
    WriteAsset("Prefabs/Counted.json", R"({"components": [{"type": "Probe"}, {"type": "Counting"}]})");

    Ref<GameObject> pair = ObjectTemplate::Load("Prefabs/Pair")->Instantiate();
    Probe* probe = pair->GetComponent<Probe>();
    EXPECT_EQ(probe->awakeCount, 1);
    EXPECT_EQ(probe->speedAtAwake, 3.0f);
    EXPECT_TRUE(probe->targetAtAwake);

    Ref<GameObject> counted = ObjectTemplate::Load("Prefabs/Counted")->Instantiate();
    EXPECT_EQ(counted->Name(), "Counted") << "a root without a name is named after its file";
    // The two Probes of Pair have woken. Counted's own Probe stands before "Counting" in the list,
    // so it is already made at this point, and waking it straight away would give 3.
    EXPECT_EQ(awakenedWhenMade, 2) << "only the earlier instance had woken";
    EXPECT_EQ(Probe::sAwakened, 3);
}

TEST_F(ObjectTemplateTest, AComponentThatCannotBeMadeIsLeftOutWithOneLineAndTheRestGoesOn) {
    // Of the root's four components only Marker is good. The others have an unknown type, a speed
    // that is not a number and a target that does not exist, which gives three errors.
    const auto file = WriteAsset("Prefabs/Odd.json", R"({"name": "Odd",
        "components": [{"type": "Wobbler"}, {"type": "Marker"}, {"type": "Probe", "fields": {"speed": "fast"}},
                       {"type": "Probe", "fields": {"target": "Odd/Nowhere"}}],
        "children": [{"name": "Child", "components": [{"type": "Probe"}]}]})");
    Ref<GameObject> odd = ObjectTemplate::Load("Prefabs/Odd")->Instantiate();

    EXPECT_TRUE(odd->GetComponent<Marker>());
    // A bad field or an unresolved target costs the whole component: neither Probe is attached
    // with defaults in place of the faulty value.
    EXPECT_EQ(odd->GetComponents<Probe>().size(), 0u);
    EXPECT_TRUE(odd->Find("Child")->GetComponent<Probe>());
    const auto errors = mLog->Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    for (const auto& line : errors) EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    // The errors arrive in the order of the components in the file, so each index can be tied to
    // its cause.
    EXPECT_NE(errors[0].find("Wobbler"), std::string::npos);
    EXPECT_NE(errors[1].find("speed"), std::string::npos);
    EXPECT_NE(errors[2].find("Nowhere"), std::string::npos);

    // A factory that hands out one component twice: the second object goes without.
    mLog->Clear();
    Ref<engine::Component> shared = engine::Make<Marker>();
    engine::ComponentFactories::Add("Shared", [&](const engine::ComponentFields&) { return shared; });
    const auto twice = WriteAsset("Prefabs/Twice.json", R"({"components": [{"type": "Shared"}],
        "children": [{"name": "Second", "components": [{"type": "Shared"}]}]})");
    Ref<GameObject> first = ObjectTemplate::Load("Prefabs/Twice")->Instantiate();
    // A component has one owner. The first object keeps it, and the attempt to attach it to the
    // second is refused with one line.
    EXPECT_EQ(shared->Owner(), first.Get());
    EXPECT_FALSE(first->Find("Second")->GetComponent<Marker>());
    EXPECT_EQ(mLog->Lines().size(), 1u);
    EXPECT_EQ(mLog->CountContaining(twice.string()), 1u);
    // The "Shared" factory refers to a local variable of this test, so it must be removed before
    // the test returns. SetUp registers the common factories again.
    engine::ComponentFactories::Clear();
}

TEST_F(ObjectTemplateTest, AMissingOrDamagedTemplateIsNullWithOneLineNamingIt) {
    std::string deep = R"({"name": "Deep"})";
    // Each pass wraps the text in another parent, so "Deep" ends up 70 levels below the root.
    for (int i = 0; i < 70; ++i) deep = R"({"children": [)" + deep + "]}";
    // A field's value nested far deeper than any file the game writes (a downloaded one, say).
    constexpr std::size_t cLevels = 100000;
    // The brackets are balanced, so this is valid JSON and only its depth can be refused. Code
    // that recurses once per level could run out of stack on it.
    const std::string deepField = R"({"components": [{"type": "Marker", "fields": {"a": )" + std::string(cLevels, '[') +
                                  std::string(cLevels, ']') + "}}]}";
    // The names double as file names. "List" is valid JSON but not an object, layer 40 lies beyond
    // the last layer, 31, and 1e300 fits a double but not a float, whose largest value is about
    // 3.4e38.
    const std::pair<const char*, std::string> cases[] = {
        {"NotJson", "{ \"name\": "},
        {"List", "[1, 2]"},
        {"Position", R"({"position": "here"})"},
        {"ShortPosition", R"({"position": [1]})"},
        {"Rotation", R"({"rotation": [0, 0, "ninety"]})"},
        {"LayerName", R"({"layer": "Nonexistent"})"},
        {"LayerNumber", R"({"layer": 40})"},
        {"Children", R"({"children": {"name": "x"}})"},
        {"ChildType", R"({"children": [{"active": "yes"}]})"},
        {"Untyped", R"({"components": [{"fields": {}}]})"},
        {"Fields", R"({"components": [{"type": "Marker", "fields": [1]}]})"},
        {"Huge", R"({"position": [1e300, 0, 0]})"},
        {"Deep", deep},
        {"DeepField", deepField},
    };
    for (const auto& [name, text] : cases) {
        // Cleared for every case, so that the single line counted below belongs to this file
        // alone.
        mLog->Clear();
        const auto file = WriteAsset(std::string("Prefabs/") + name + ".json", text);
        // Load itself must refuse, which means a damaged template never gets as far as building
        // part of a tree.
        EXPECT_FALSE(ObjectTemplate::Load(std::string("Prefabs/") + name)) << name;
        EXPECT_EQ(mLog->Lines().size(), 1u) << name;
        EXPECT_EQ(mLog->CountContaining(file.string()), 1u) << name;
    }
    mLog->Clear();
    EXPECT_FALSE(ObjectTemplate::Load("Prefabs/Missing"));
    EXPECT_EQ(mLog->Lines().size(), 1u);
    // No file was found here, so the line names the path that was asked for.
    EXPECT_EQ(mLog->CountContaining("Prefabs/Missing"), 1u);
}

}  // namespace
