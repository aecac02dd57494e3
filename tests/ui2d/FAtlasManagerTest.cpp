/*
 * Checks the manager's bookkeeping: how atlases and their elements are numbered, found by name,
 * refused and dropped again. Each test writes small atlases into the assets folder, loads them
 * through a manager of its own and then asks for them by name. Frame numbers and times are passed
 * in as arguments, so idle time is simulated without waiting. Static switches and handlers outlive
 * a test, so they have to be put back, either by the fixture or at the end of the test that set
 * them.
 */
#include "ui2d/FAtlasManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/FConfigCore.h"
#include "core/FCoreUtil.h"

#include "AtlasFixture.h"

namespace ui2d_tests {
namespace {

using ui2d::FAtlas;
using Strategy = FAtlas::eUnloadStrategy;
constexpr auto cPoint = engine::FilterMode::Point;

class FAtlasManagerTest : public AtlasFixture {};

TEST_F(FAtlasManagerTest, AtlasesAreLoadedOnceAndNumberedInOrderWhateverTheirSource) {
    WriteAtlas("Atlases/UIAtlas", {{"WhiteSquare.png"}, {"Panel.png"}});
    WriteAtlas("Atlases/PregameAtlas", {{"Logo.png"}});
    WriteAtlas("Atlases/MainMenuAtlas", {{"Play.png"}});
    WriteAtlas("Atlases/Late", {{"Late.png"}});
    ui2d::FAtlasManager& manager = Manager();

    FAtlas* ui = manager.LoadAtlas("Atlases/UIAtlas", Strategy::NeverUnload, cPoint);
    ASSERT_NE(ui, nullptr);
    // Loading a known name again gives null, not the atlas loaded before; GetAtlas is the way to
    // reach that one.
    EXPECT_EQ(manager.LoadAtlas("Atlases/UIAtlas", Strategy::NeverUnload, cPoint), nullptr);
    manager.LoadAtlas("Atlases/PregameAtlas", Strategy::NeverUnload, cPoint);
    manager.LoadAtlas("Atlases/MainMenuAtlas", Strategy::NeverUnload, cPoint);
    engine::Ref<engine::Texture> glyphs = engine::Texture::Create(4, 4);
    // A texture handed in takes its number from the same sequence as the files: Glyphs gets 3, and
    // Late, loaded after it, gets 4.
    FAtlas* fromTexture = manager.LoadAtlasFromTexture("Glyphs", glyphs.Get());
    FAtlas* late = manager.LoadAtlas("Atlases/Late", Strategy::UnloadAnytime, cPoint);

    std::vector<int> indices;
    for (const auto& atlas : manager.Atlases()) indices.push_back(atlas->Index());
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(late->Index(), 4);

    ui2d::FAtlasElement* panel = manager.GetElementWithName("Panel.png", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Atlas.Get(), ui);
    // Elements are numbered across the manager from 0: WhiteSquare.png is 0 and Panel.png is 1.
    EXPECT_EQ(panel->IndexInManager, 1);
    EXPECT_EQ(manager.GetElementWithName("Late.png", false)->AtlasIndex, 4);
    // The fragment is matched without regard to case, so "menu" finds Atlases/MainMenuAtlas and no
    // other.
    EXPECT_EQ(manager.GetAtlasCaseInsensitiveFragment("menu").size(), 1u);

    // A second texture under a known name replaces the first and keeps the elements.
    engine::Ref<engine::Texture> bigger = engine::Texture::Create(8, 8);
    // The same atlas object comes back, so pointers to it stay good when its texture is exchanged.
    EXPECT_EQ(manager.LoadAtlasFromTexture("Glyphs", bigger.Get()), fromTexture);
    EXPECT_EQ(fromTexture->Texture(), bigger.Get());
    EXPECT_EQ(fromTexture->Elements().size(), 1u);
}

TEST_F(FAtlasManagerTest, ADuplicateElementNameRaisesAndRegistersNothingOfThatAtlas) {
    WriteAtlas("Atlases/First", {{"Shared.png"}});
    WriteAtlas("Atlases/Second", {{"Own.png"}, {"Shared.png"}});
    ui2d::FAtlasManager& manager = Manager();
    manager.LoadAtlas("Atlases/First", Strategy::NeverUnload, cPoint);
    // A try block instead of EXPECT_THROW, because the message must name the clashing element.
    try {
        manager.LoadAtlas("Atlases/Second", Strategy::NeverUnload, cPoint);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Duplicate element name found! All element names must be unique! Element=Shared.png");
    }
    EXPECT_FALSE(manager.DoesContainAtlas("Atlases/Second"));
    // Own.png has no clash of its own, so its absence shows that the atlas is refused as a whole
    // and not element by element.
    EXPECT_EQ(manager.GetElementWithName("Own.png", true), nullptr);
    EXPECT_EQ(manager.GetElementWithName("Shared.png", false)->Atlas.Get(), manager.GetAtlas("Atlases/First"));
    EXPECT_EQ(manager.AllElements().size(), 1u);
}

TEST_F(FAtlasManagerTest, AnUnknownElementIsNullWhenAllowedElseTheWhiteSquareWithAnAssertion) {
    WriteAtlas("Atlases/UIAtlas", {{"WhiteSquare.png"}});
    ui2d::FAtlasManager& manager = Manager();
    manager.LoadAtlas("Atlases/UIAtlas", Strategy::NeverUnload, cPoint);
    std::vector<std::string> assertions;
    // The handler is static and captures a local by reference, so it must be cleared before the
    // test returns.
    core::FCoreUtil::LogWarningHandler = [&](std::string_view line) { assertions.emplace_back(line); };
    EXPECT_EQ(manager.GetElementWithName("Nothing.png", true), nullptr);
    EXPECT_TRUE(assertions.empty());
    // The fallback is itself looked up among the loaded elements, which is why the atlas holding
    // WhiteSquare.png is loaded first.
    EXPECT_EQ(manager.GetElementWithName("Nothing.png", false)->Name, "WhiteSquare.png");
    core::FCoreUtil::LogWarningHandler = nullptr;
    ASSERT_FALSE(assertions.empty());
    EXPECT_THAT(assertions[0], testing::HasSubstr("Couldn't find element named 'Nothing.png'"));
}

TEST_F(FAtlasManagerTest, AtlasesNotDrawnForMoreThanFiveFramesAreUnloadedWhenUnloadingIsOn) {
    WriteAtlas("Atlases/Recent", {{"R.png"}});
    WriteAtlas("Atlases/Stale", {{"S.png"}});
    WriteAtlas("Atlases/Kept", {{"K.png"}});
    ui2d::FAtlasManager& manager = Manager();
    FAtlas* recent = manager.LoadAtlas("Atlases/Recent", Strategy::UnloadAnytime, cPoint);
    FAtlas* stale = manager.LoadAtlas("Atlases/Stale", Strategy::UnloadAnytime, cPoint);
    FAtlas* kept = manager.LoadAtlas("Atlases/Kept", Strategy::NeverUnload, cPoint);
    // At frame 100 these have been idle for 5, 6 and 100 frames. Five is still allowed, six is too
    // many, and the third is held by its strategy whatever its age.
    recent->mLastFrameUsed = 95;
    stale->mLastFrameUsed = 94;
    kept->mLastFrameUsed = 0;

    // With the switch off nothing is dropped, not even the stale atlas.
    EXPECT_TRUE(manager.UnloadUnusedAtlases(100, 0.0f).empty());
    ui2d::FAtlasManager::AtlasUnloadingEnabled = true;
    EXPECT_EQ(manager.UnloadUnusedAtlases(100, 0.0f), std::vector<FAtlas*>{stale});
    EXPECT_TRUE(recent->IsLoaded());
    EXPECT_TRUE(kept->IsLoaded());

    // A 3D user or a keep-alive time holds an idle atlas.
    recent->IncrementUseCount(true);
    // By frame 200 the atlas has been idle for 105 frames, so only the 3D use counted above keeps
    // it.
    EXPECT_TRUE(manager.UnloadUnusedAtlases(200, 0.0f).empty());
    recent->ClearUseCount3D();
    recent->mKeepAliveTime = 10.0f;
    recent->mLastUseTime = 95.0f;
    // The keep-alive time runs from the last use at 95: at 100 only 5 of the 10 have passed, and
    // at 105 exactly 10 have, which is already enough to let the atlas go.
    EXPECT_TRUE(manager.UnloadUnusedAtlases(200, 100.0f).empty());
    EXPECT_EQ(manager.UnloadUnusedAtlases(200, 105.0f), std::vector<FAtlas*>{recent});
}

TEST_F(FAtlasManagerTest, AnUnloadedTextureIsCollectedTwiceAtOnceWithoutTheDelayedCollection) {
    WriteAtlas("Atlases/Stale", {{"S.png"}});
    FAtlas* stale = Manager().LoadAtlas("Atlases/Stale", Strategy::UnloadAnytime, cPoint);
    int collections = 0;
    ui2d::Tessera::CollectGarbage = [&collections] { ++collections; };
    // With this flag off, a single unload runs the collection callback twice before UnloadTexture
    // returns.
    core::FConfigCore::GCFix1 = false;
    EXPECT_TRUE(stale->UnloadTexture());
    EXPECT_EQ(collections, 2);
    EXPECT_FALSE(stale->UnloadTexture()) << "nothing left to unload, nothing collected";
    EXPECT_EQ(collections, 2);
    core::FConfigCore::GCFix1 = true;
    // The callback refers to the local counter and must not outlive it.
    ui2d::Tessera::CollectGarbage = {};
}

TEST_F(FAtlasManagerTest, UnloadingByNameForgetsTheAtlasAndItsElements) {
    WriteAtlas("Atlases/One", {{"A.png"}, {"B.png"}});
    WriteAtlas("Atlases/Two", {{"C.png"}});
    ui2d::FAtlasManager& manager = Manager();
    manager.LoadAtlas("Atlases/One", Strategy::UnloadAnytime, cPoint);
    manager.LoadAtlas("Atlases/Two", Strategy::UnloadAnytime, cPoint);
    manager.UnloadAtlas("Atlases/One");
    EXPECT_FALSE(manager.DoesContainAtlas("Atlases/One"));
    EXPECT_EQ(manager.GetElementWithName("A.png", true), nullptr);
    ASSERT_EQ(manager.AllElements().size(), 1u);
    // Numbers are not closed up after an unload: A.png had 0, B.png had 1, and C.png keeps 2
    // although it now stands first in the list. IndexInManager is therefore no position in
    // AllElements.
    EXPECT_EQ(manager.AllElements()[0]->IndexInManager, 2);
    // The name is free again.
    EXPECT_NE(manager.LoadAtlas("Atlases/One", Strategy::UnloadAnytime, cPoint), nullptr);
}

TEST_F(FAtlasManagerTest, ALooseImageIsOneNeverUnloadedElementNamedByItsPath) {
    WriteAtlas("Images/Loose", {{"X.png", 12, 6}});
    ui2d::FAtlasManager& manager = Manager();
    FAtlas* image = manager.LoadImage("Images/Loose", cPoint);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->SingleImage());
    EXPECT_EQ(image->UnloadStrategy, Strategy::NeverUnload);
    ui2d::FAtlasElement* whole = manager.GetElementWithName("Images/Loose", false);
    ASSERT_NE(whole, nullptr);
    // The element covers the whole 16 x 8 texture, not the 12 x 6 picture placed in it, and at a
    // scale of 1 points equal pixels.
    EXPECT_EQ(whole->SourceSize, engine::Vector2(16, 8));
}

}  // namespace
}  // namespace ui2d_tests
