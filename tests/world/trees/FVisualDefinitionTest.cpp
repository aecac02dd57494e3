/*
 * Checks how a visual definition is read from XML, copied, and turned into a scene node. The
 * fixture supplies one animation definition and one object tree recipe, "Chest"; each test reads a
 * short XML element and asks it for its data or for a node. An object tree is tried first, then a
 * sprite, then an image, and a definition with none of them gives no node.
 */
#include <gtest/gtest.h>

#include "anim/actions/FDelayedDestroyQueue.h"
#include "anim/defs/FAnimDefManager.h"
#include "core/FCoreUtil.h"
#include "support/DataFoldersFixture.h"
#include "ui2d/FGameObjectNode.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUtil.h"
#include "world/trees/FGOTreeManager.h"
#include "world/trees/FVisualDefinition.h"

namespace game {
namespace {

class FVisualDefinitionTest : public testing_support::DataFoldersFixture {
protected:
    void SetUp() override {
        DataFoldersFixture::SetUp();
        anim::FDelayedDestroyQueue::Init();
        FAnimDefManager::LoadXml(core::FCoreUtil::LoadXmlString(R"(<Root><Def Name="Hero"/></Root>)"));
        WriteAsset("Prefabs/Chest.json", R"({"name": "Chest"})");
        // The anchor and size have distinct values, so the node test can follow each one from the
        // recipe to the node.
        FGOTreeManager::Define("Chest", [](FGOTreeItemInterface*) {
            FGOTreeManager::Base("Prefabs/Chest", false, nullptr);
            FGOTreeManager::Anchor(0, 0.5f, 0);
            FGOTreeManager::CanonicalSize(2, 3, 1);
        });
    }
    void TearDown() override {
        FGOTreeManager::Clear();
        FAnimDefManager::Clear();
        ui2d::FUtil::ClearPrefabCache();
        // Disposed nodes go with the next frame.
        StepFrames();
        anim::FDelayedDestroyQueue::Reset();
        DataFoldersFixture::TearDown();
    }

    static std::unique_ptr<FVisualDefinition> Read(std::string_view xml) {
        return FVisualDefinition::CreateFromXmlNode(core::FCoreUtil::LoadXmlString(xml));
    }
};

TEST_F(FVisualDefinitionTest, SpriteNamesEndInPng) {
    // The extension is added only where ".png" does not occur in the name: "coin.png.old" stays as
    // it is although it ends otherwise. An empty name stays empty and does not become ".png".
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {{"coin", "coin.png"}, {"coin.png", "coin.png"}, {"coin.png.old", "coin.png.old"}, {"", ""}};
    for (const auto& test : cases) {
        FVisualDefinition definition;
        definition.SetData(test.given, "", "", "");
        EXPECT_EQ(definition.Sprite(), test.kept) << test.given;
    }
}

TEST_F(FVisualDefinitionTest, AttributesAreReadAndCopied) {
    const auto read = Read(R"(<Visual Sprite="gem" GOTreeName="Chest" Image="Pictures/Gem" AnimDef="Hero"/>)");
    EXPECT_EQ(read->Sprite(), "gem.png");
    EXPECT_EQ(read->GOTreeName(), "Chest");
    EXPECT_EQ(read->ImageName(), "Pictures/Gem");
    EXPECT_EQ(read->AnimDef(), FAnimDefManager::GetAnimDef("Hero"));
    const auto copy = read->DeepCopy();
    EXPECT_EQ(copy->Sprite(), "gem.png");
    EXPECT_EQ(copy->GOTreeName(), "Chest");
    EXPECT_EQ(copy->ImageName(), "Pictures/Gem");
    EXPECT_EQ(copy->AnimDef(), read->AnimDef());
    // A definition name that is not loaded reads as null, and the element is still accepted.
    EXPECT_EQ(Read(R"(<Visual AnimDef="Villain"/>)")->AnimDef(), nullptr);
}

TEST_F(FVisualDefinitionTest, AnObjectTreeWinsOverASpriteAndNothingGivesNoNode) {
    const auto both = Read(R"(<Visual Sprite="gem" GOTreeName="Chest" AnimDef="Hero"/>)");
    const auto node = both->AllocateNode();
    auto* model = dynamic_cast<ui2d::FGameObjectNode*>(node.Get());
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GameObj(), nullptr);
    EXPECT_EQ(model->GameObj()->Name(), "Chest");
    EXPECT_EQ(model->BasePrefab(), ui2d::FUtil::LoadPrefab("Prefabs/Chest"));
    EXPECT_EQ(model->AnimDef(), FAnimDefManager::GetAnimDef("Hero"));
    // The node takes the recipe's anchor with its sign turned, so 0.5 up in the recipe becomes
    // -0.5 here.
    EXPECT_EQ(model->Anchor(), engine::Vector3(0, -0.5f, 0));
    EXPECT_EQ(model->CanonicalSize(), engine::Vector3(2, 3, 1));
    EXPECT_EQ(model->sortZ(), 0.0f);
    FVisualDefinition::ReleaseNode(model);
    // The local reference still holds the node after its release, so its disposed state can be
    // read.
    EXPECT_TRUE(model->IsDisposed());
    FVisualDefinition::ReleaseNode(nullptr);

    FLogLines lines;
    // A tree name that cannot be built does not fall back to the sprite beside it: the result is
    // null and a line is logged.
    EXPECT_EQ(Read(R"(<Visual Sprite="gem" GOTreeName="Barrel"/>)")->AllocateNode(), nullptr);
    EXPECT_EQ(lines.CountContaining("could not create GOTree: Barrel"), 1u);
    EXPECT_EQ(Read(R"(<Visual/>)")->AllocateNode(), nullptr);
}

TEST_F(FVisualDefinitionTest, ASpriteOrElseAnImageMakesASpriteNode) {
    const struct {
        const char* xml;
        // The sprite name gains its extension, while the image name is passed on as written.
        const char* element;
    } cases[] = {{R"(<Visual Sprite="gem" Image="Pictures/Gem"/>)", "gem.png"},
                 {R"(<Visual Image="Pictures/Gem"/>)", "Pictures/Gem"}};
    for (const auto& test : cases) {
        const auto node = Read(test.xml)->AllocateNode();
        auto* sprite = dynamic_cast<ui2d::FSprite*>(node.Get());
        ASSERT_NE(sprite, nullptr) << test.xml;
        EXPECT_EQ(sprite->Name, test.element) << test.xml;
        FVisualDefinition::ReleaseNode(sprite);
    }
}

}  // namespace
}  // namespace game
