/*
 * Checks how sprite animations are built from a definition's entry, cached by unit and name, and
 * trimmed. A test writes sheets for a unit, loads definitions that refer to them, and asks the
 * manager for the animation of the entry facing down. Building also writes back into the entry,
 * since tags past the last frame are moved onto it. The cache is shared by all callers, so the
 * tests use separate unit names where they need separate results.
 */
#include "anim/sprites/FAnimationManager.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "anim/sprites/FAnimationController.h"
#include "app/anim/SpriteAnimFixture.h"

using game::FAnimationManager;

namespace {

class FAnimationManagerTest : public testing_support::SpriteAnimFixture {
protected:
    // Dereferences both lookups without a check, so the definition must have a set of this type
    // with an entry facing down.
    game::FAnimEntry& Entry(game::FAnimDef* def, int type = 0) {
        return *def->GetAnimSet(type)->GetAnimEntryByFacing(game::AnimFacing::DOWN);
    }
    std::vector<int> Frames(const game::FAnimation& animation) const {
        std::vector<int> indices;
        for (const auto& sprite : animation.Frames) indices.push_back(SpriteIndex(sprite.Get()));
        return indices;
    }
};

TEST_F(FAnimationManagerTest, FramesFollowRangeLoopsAndReversalWithinTheSheet) {
    // Bounds are inclusive and held to the sheet. Range 2 to 4 reversed gives 4, 3, 2, and two
    // loops repeat that. An end of 99 on three cells stops at index 2. A range of 7 to 9 lies
    // wholly past the end and shrinks to the last cell. A bound of -1 stands for the whole sheet,
    // and zero loops give no frames.
    struct Case {
        const char* attributes;
        int sheetFrames;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {R"(FrameStart="2" FrameEnd="4" Loops="2" Reversed="true")", 6, {4, 3, 2, 4, 3, 2}},
        {R"(FrameStart="-1" FrameEnd="-1" Loops="2")", 2, {0, 1, 0, 1}},
        {R"(FrameStart="1" FrameEnd="99")", 3, {1, 2}},
        {R"(FrameStart="7" FrameEnd="9" Reversed="true")", 3, {2}},
        {R"(Loops="0")", 3, {}},
    };
    int unit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // A new unit for each case is needed because the animation is named "0_DOWN" every time;
        // under one unit the first case's frames would be returned again.
        const std::string unitName = fmt::format("Unit{}", unit++);
        WriteSheet(unitName, "sheet", c.sheetFrames);
        game::FAnimDef* def = LoadDefs(fmt::format(R"(<Def Name="Hero"><S Type="Idle" {}><Anim SpriteSheet="sheet"/>
                                                      </S></Def>)",
                                                   c.attributes));
        const auto animation = FAnimationManager::GetOrCreateAnimation(unitName, Entry(def));
        EXPECT_EQ(Frames(*animation), c.expected);
        EXPECT_EQ(animation->Name, "0_DOWN");
    }
}

TEST_F(FAnimationManagerTest, TagsAreHeldToTheBuiltFramesUnlessTheSheetGaveNone) {
    WriteSheet("Hero_Blue", "sheet", 6);
    game::FAnimDef* def = LoadDefs(R"(<Def Name="Hero"><S Type="Idle" FrameStart="2" FrameEnd="4" Loops="2"
        Reversed="true"><Anim SpriteSheet="sheet"><T Type="Sound" Frame="9" Name="late"/></Anim></S></Def>)");
    game::FAnimEntry& entry = Entry(def);

    // The red outfit has no sheet while the entry is shared with the blue one. Clamping to zero
    // frames here would spoil the tag for outfits that do have frames.
    const auto missing = FAnimationManager::GetOrCreateAnimation("Hero_Red", entry);
    EXPECT_TRUE(missing->Frames.empty());
    EXPECT_EQ(entry.Tags()[0]->Frame, 9) << "an outfit without a sheet leaves the shared tags alone";

    FAnimationManager::GetOrCreateAnimation("Hero_Blue", entry);
    // Three cells played twice make six frames, so the last index is 5 and the tag at 9 is moved
    // there.
    EXPECT_EQ(entry.Tags()[0]->Frame, 5);

    // An animation without frames never starts.
    auto go = engine::GameObject::Create("Red");
    auto controller = engine::Make<game::FAnimationController>("Hero_Red", def, go.Get());
    // The request itself is accepted and reports success; IsAnimating tells that nothing runs.
    EXPECT_TRUE(controller->PlayAnim(0, false));
    EXPECT_FALSE(controller->IsAnimating());
}

TEST_F(FAnimationManagerTest, TheFirstEntryToBuildANameKeepsItAndEveryCallCounts) {
    WriteSheet("Hero", "a", 2);
    WriteSheet("Hero", "b", 3);
    game::FAnimDef* def = LoadDefs(R"(<Def Name="Hero"><S Type="Idle"><Anim SpriteSheet="a"/></S></Def>
        <Def Name="Other"><S Type="Idle"><Anim SpriteSheet="b"/></S></Def>)");
    game::FAnimDef* other = game::FAnimDefManager::GetAnimDef("Other");
    const auto first = FAnimationManager::GetOrCreateAnimation("Hero", Entry(def));
    // Same unit and name but another entry: the cached animation with sheet "a" and its two frames
    // comes back, and sheet "b" is not used.
    const auto second = FAnimationManager::GetOrCreateAnimation("Hero", Entry(other));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->FrameCount(), 2);
    EXPECT_TRUE(FAnimationManager::HasAnimation("Hero", "0_DOWN"));
    EXPECT_FALSE(FAnimationManager::HasAnimation("Nobody", "0_DOWN"));
    EXPECT_EQ(FAnimationManager::GetAnimation("Nobody", "0_DOWN"), nullptr);
    EXPECT_EQ(FAnimationManager::CachedUnitCount(), 1u) << "asking creates no bucket";
}

TEST_F(FAnimationManagerTest, TrimmingDropsTheLeastUsedLooksPlayedSinceTheLastTrim) {
    game::FAnimDef* def = LoadDefs(R"(<Def Name="Hero"><S Type="Idle"><Anim SpriteSheet="none"/></S></Def>)");
    game::FAnimEntry& entry = Entry(def);
    const auto use = [&](int unit, int times) {
        for (int i = 0; i < times; ++i) FAnimationManager::GetOrCreateAnimation(fmt::format("U{}", unit), entry);
    };
    // Unit 3 is asked for once, unit 10 twice and the others ten times. The trim takes five of the
    // 25: first 3 and 10 for their low counts, then 0, 1 and 2 from the tie.
    for (int unit = 0; unit < 25; ++unit) use(unit, unit == 3 ? 1 : unit == 10 ? 2 : 10);
    FAnimationManager::ClearLeastUsedUnits();
    EXPECT_EQ(FAnimationManager::CachedUnitCount(), 20u);
    for (int gone : {3, 10, 0, 1, 2}) EXPECT_FALSE(FAnimationManager::HasAnimation(fmt::format("U{}", gone), "0_DOWN"));
    EXPECT_TRUE(FAnimationManager::HasAnimation("U4", "0_DOWN")) << "equal counts go in the order first counted";

    // Despite 50 uses unit 25 goes, as it alone was counted since the trim. The HasAnimation calls
    // above are no uses, or U4 would have been a candidate too.
    use(25, 50);
    FAnimationManager::ClearLeastUsedUnits();
    EXPECT_FALSE(FAnimationManager::HasAnimation("U25", "0_DOWN")) << "only looks counted since the trim go";
    EXPECT_EQ(FAnimationManager::CachedUnitCount(), 20u);
}

}  // namespace
