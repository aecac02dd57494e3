/*
 * Exercises the registry of animation definitions, from the XML file through sets and weighted
 * entries to save records. The registry is static: Init fills it from the packaged file, LoadXml
 * and LoadData can change it, and Clear empties it after each test. Log messages and registered
 * names show which source is in force at each step.
 */
#include "anim/defs/FAnimDefManager.h"

#include <gtest/gtest.h>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "engine/resources/Resources.h"
#include "math/FRandom.h"
#include "support/GameDataFixture.h"

using game::AnimFacing;
using game::FAnimDefManager;

namespace {

/// A random source whose integer draws come from a list.
class FScriptedRandom final : public math::FRandom {
public:
    explicit FScriptedRandom(int draw) : mDraw(draw) {}
    // Returns the same draw at every call, even one outside the bounds, and keeps the bounds of
    // the latest call for the test to check.
    int RangeInt(int minInclusive, int maxInclusive) override {
        low = minInclusive;
        high = maxInclusive;
        return mDraw;
    }
    int low = 0, high = 0;

private:
    int mDraw;
};

class FAnimDefManagerTest : public testing_support::GameDataFixture {
protected:
    void TearDown() override {
        FAnimDefManager::Clear();
        GameDataFixture::TearDown();
    }
    // Writing the file alone is not enough: the resource cache could still hand out the text
    // loaded before.
    void Rewrite(std::string_view body) const {
        WriteData("AnimDefs", body);
        engine::Resources::ClearCache();
    }
    // Init(true) forces a read even if data is loaded. The result is null if the file has no
    // "Hero", and it points into the registry, so fetch it again after another load.
    game::FAnimDef* Load(std::string_view body) {
        Rewrite(body);
        EXPECT_TRUE(FAnimDefManager::Init(true));
        return FAnimDefManager::GetAnimDef("Hero");
    }
};

TEST_F(FAnimDefManagerTest, TypeIdsAreHandedOutAfreshInFileOrder) {
    // Ids follow the order in which the types first appear, starting at 0.
    Load(R"(<Def Name="Hero"><S Type="Walk"/><S Type="Jump"/><S Type="Idle"/></Def>)");
    EXPECT_EQ(FAnimDefManager::GetAnimTypeID("Walk"), 0);
    EXPECT_EQ(FAnimDefManager::GetAnimTypeID("Jump"), 1);
    EXPECT_EQ(FAnimDefManager::GetAnimTypeID("Idle"), 2);
    EXPECT_EQ(FAnimDefManager::GetAnimTypeID("Death"), -1) << "the file never names it";
    EXPECT_EQ(FAnimDefManager::GetAnimTypeByID(1), "Jump");
    EXPECT_EQ(FAnimDefManager::GetAnimTypeByID(9), "");
    EXPECT_EQ(FAnimDefManager::GetAnimTypeID("walk"), -1) << "names are case-sensitive";
    EXPECT_EQ(FAnimDefManager::GetAnimTypeID(""), -1);
    EXPECT_EQ(FAnimDefManager::GetOrCreateAnimTypeID(""), -1);
    EXPECT_EQ(FAnimDefManager::GetAnimTypeByID(3), "") << "an empty name registers nothing";
    // Id 3 is still free because the empty name took none; the second request finds the id given
    // by the first.
    EXPECT_EQ(FAnimDefManager::GetOrCreateAnimTypeID("Roll"), 3);
    EXPECT_EQ(FAnimDefManager::GetOrCreateAnimTypeID("Roll"), 3);
}

TEST_F(FAnimDefManagerTest, EntriesTakeTheSetsValuesUnlessTheyGiveTheirOwn) {
    // The Idle set gives values for its entries: the first entry takes them over, the UP entry
    // replaces FPS, LoopInterval and Reversed with its own, and the LEFT entry has no sheet and is
    // dropped.
    game::FAnimDef* hero = Load(R"(
        <Def Name="Hero" LogicDriven="TRUE">
          <S Type="Idle" FPS="8" Loops="3" LoopInterval="1.5" FrameStart="2" FrameEnd="5" Reversed="1" Rotation="90">
            <Anim SpriteSheet="idle_down"/>
            <Anim SpriteSheet="idle_up" Facing="UP" FPS="20" LoopInterval="1.5" Reversed="false" FlipX="1"/>
            <Anim Facing="LEFT"/>
          </S>
          <S Type="Walk" LoopInterval="2"><Anim SpriteSheet="walk"/></S>
          <S Type="Hit"><Anim SpriteSheet="hit"/><!-- a note -->text<Bogus/></S>
          <S><Anim SpriteSheet="untyped"/></S>
        </Def>
        <Def><S Type="Idle"><Anim SpriteSheet="nameless"/></S></Def>)");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->LogicDriven);
    EXPECT_EQ(FAnimDefManager::AnimDefs().size(), 1u) << "a definition without a name is skipped";
    EXPECT_EQ(hero->AnimSets().size(), 3u) << "a set without a type is skipped";

    const int idle = FAnimDefManager::GetAnimTypeID("Idle");
    const game::FAnimSet* set = hero->GetAnimSet(idle);
    ASSERT_EQ(set->AnimEntries().size(), 2u) << "an entry without a sheet is skipped";
    // Two kept entries at the default weight of 1; the dropped one does not count.
    EXPECT_EQ(set->TotalWeight(), 2);
    const game::FAnimEntry& down = *set->AnimEntries()[0];
    // An entry's name is its type id, "_" and its facing, which is DOWN when the file gives none.
    EXPECT_EQ(down.Name, std::to_string(idle) + "_DOWN");
    EXPECT_EQ(down.Facing, AnimFacing::DOWN);
    EXPECT_EQ(down.FPS, 8);
    EXPECT_EQ(down.Loops, 3);
    EXPECT_EQ(down.LoopInterval, 0.0f) << "the set reads whole seconds only";
    EXPECT_EQ(down.FrameStart, 2);
    EXPECT_EQ(down.FrameEnd, 5);
    EXPECT_TRUE(down.Reversed);
    EXPECT_EQ(down.Rotation, 90);
    const game::FAnimEntry& up = *set->AnimEntries()[1];
    EXPECT_EQ(up.Name, std::to_string(idle) + "_UP");
    EXPECT_EQ(up.FPS, 20);
    EXPECT_EQ(up.LoopInterval, 1.5f);
    EXPECT_FALSE(up.Reversed);
    EXPECT_TRUE(up.FlipX);
    EXPECT_EQ(set->GetAnimEntryByFacing(AnimFacing::UP), &up);
    EXPECT_EQ(set->GetAnimEntryByFacing(AnimFacing::LEFT), nullptr);
    EXPECT_EQ(set->GetIndexForAnimEntry(&up), 1);
    EXPECT_EQ(set->GetAnimEntryByIndex(2), nullptr);
    EXPECT_EQ(set->GetAnimEntryByIndex(-1), nullptr);

    const game::FAnimSet* walk = hero->GetAnimSet(FAnimDefManager::GetAnimTypeID("Walk"));
    // "2" is a whole number and so reaches the entry, unlike the "1.5" of the Idle set.
    EXPECT_EQ(walk->AnimEntries()[0]->LoopInterval, 2.0f);
    EXPECT_EQ(walk->AnimEntries()[0]->FPS, game::FAnimSet::cDefaultFPS);
    // -1 marks a first frame that neither the set nor the entry gives.
    EXPECT_EQ(walk->AnimEntries()[0]->FrameStart, -1);
    EXPECT_EQ(hero->GetAnimSet(FAnimDefManager::GetAnimTypeID("Hit"))->AnimEntries().size(), 1u)
        << "an unexpected child is reported and skipped";
    EXPECT_EQ(mLog->CountContaining("Founded unexpected node type: Bogus"), 1u);
    EXPECT_FALSE(hero->HasAnim(FAnimDefManager::GetAnimTypeID("Jump")));
    EXPECT_EQ(FAnimDefManager::GetAnimDef("Nobody"), nullptr);
    EXPECT_EQ(down.ToString(),
              "[FAnimEntry: Name=" + down.Name +
                  ", Facing=DOWN, Weight=1, FlipX=False, FlipY=False, SpriteSheet=idle_down, FrameStart=2, "
                  "FrameEnd=5, FPS=8, Loops=3, Reversed=True, Rotation=90]");
}

TEST_F(FAnimDefManagerTest, ASetPicksItsVariantsByWeight) {
    // The weights 1, 3 and 0 add up to 4, so draws run from 0 to 3: 0 picks "a", 1 to 3 pick "b",
    // and no draw is left for "c".
    game::FAnimDef* hero = Load(R"(<Def Name="Hero"><S Type="Idle">
        <Anim SpriteSheet="a"/><Anim SpriteSheet="b" Weight="3"/><Anim SpriteSheet="c" Weight="0"/></S>
        <S Type="Walk"/></Def>)");
    const int idle = FAnimDefManager::GetAnimTypeID("Idle");
    const game::FAnimSet* set = hero->GetAnimSet(idle);
    const struct {
        int draw;
        const char* sheet;
    } cases[] = {{0, "a"}, {1, "b"}, {3, "b"}};
    for (const auto& c : cases) {
        FScriptedRandom random(c.draw);
        const game::FAnimEntry* picked = set->Select(random);
        ASSERT_NE(picked, nullptr) << c.draw;
        EXPECT_EQ(picked->SpriteSheet, c.sheet) << c.draw;
        EXPECT_EQ(random.low, 0);
        // The upper bound is inclusive, hence the total weight minus one.
        EXPECT_EQ(random.high, 3);
    }
    FScriptedRandom random(0);
    EXPECT_EQ(hero->SelectForType(FAnimDefManager::GetAnimTypeID("Walk"), random), nullptr) << "no entries";
    EXPECT_EQ(hero->SelectForType(99, random), nullptr) << "no set";
}

TEST_F(FAnimDefManagerTest, ASecondInitKeepsTheLoadedDataUnlessTheFileChanged) {
    Load(R"(<Def Name="Hero"><S Type="Idle"><Anim SpriteSheet="a"/></S></Def>)");
    Rewrite(R"(<Def Name="Villain"/>)");
    mLog->Clear();
    // The file already holds Villain, yet Init(false) keeps the loaded Hero; Init(true) then
    // brings the new file in and drops Hero.
    EXPECT_TRUE(FAnimDefManager::Init(false));
    EXPECT_EQ(mLog->CountContaining("FAnimDefManager.Init -- already have canonical data loaded"), 1u);
    EXPECT_NE(FAnimDefManager::GetAnimDef("Hero"), nullptr);
    EXPECT_TRUE(FAnimDefManager::Init(true));
    EXPECT_EQ(FAnimDefManager::GetAnimDef("Hero"), nullptr);
    EXPECT_NE(FAnimDefManager::GetAnimDef("Villain"), nullptr);
    EXPECT_EQ(mLog->CountContaining("Data/AnimDefs canonical hash: "), 1u);
    // A cleared registry has nothing in force: the unchanged file is read again, as at a new start.
    FAnimDefManager::Clear();
    EXPECT_TRUE(FAnimDefManager::Init(false));
    EXPECT_NE(FAnimDefManager::GetAnimDef("Villain"), nullptr);

    // Init reports a failed parse with false, and the definitions already loaded remain usable.
    Rewrite("<broken");
    EXPECT_FALSE(FAnimDefManager::Init(true));
    EXPECT_NE(FAnimDefManager::GetAnimDef("Villain"), nullptr) << "a file that does not parse changes nothing";
}

TEST_F(FAnimDefManagerTest, ASaveCarriesDefinitionsThatDifferFromThePackagedOnes) {
    Load(R"(<Def Name="Hero"/>)");
    core::FBinWriter same;
    FAnimDefManager::SaveData(same);

    // Ghost is a marker that is neither in the file nor in the record: if LoadData rebuilt the
    // registry, it would be gone.
    FAnimDefManager::LoadXml(core::FCoreUtil::LoadXmlString(R"(<Root><Def Name="Ghost"/></Root>)"));
    core::FBinReader unchanged(same.GetBytes().value());
    FAnimDefManager::LoadData(unchanged);
    EXPECT_EQ(mLog->CountContaining("FAnimDefManager: no need to load data."), 1u);
    EXPECT_NE(FAnimDefManager::GetAnimDef("Ghost"), nullptr) << "equal digests leave the registry alone";

    // A save made from other definitions brings them in, and the next profile change goes back.
    Rewrite(R"(<Def Name="Villain"/>)");
    // Villain must be in force when the record is written. Putting Hero back afterwards makes the
    // record differ from the packaged definitions, and that difference is what makes LoadData use
    // it.
    EXPECT_TRUE(FAnimDefManager::Init(true));
    core::FBinWriter other;
    FAnimDefManager::SaveData(other);
    Rewrite(R"(<Def Name="Hero"/>)");
    EXPECT_TRUE(FAnimDefManager::Init(true));
    core::FBinReader reader(other.GetBytes().value());
    FAnimDefManager::LoadData(reader);
    EXPECT_EQ(mLog->CountContaining("FAnimDefManager: load data from savegame."), 1u);
    EXPECT_NE(FAnimDefManager::GetAnimDef("Villain"), nullptr);
    core::FBinWriter resaved;
    FAnimDefManager::SaveData(resaved);
    EXPECT_EQ(resaved.GetBytes(), other.GetBytes()) << "the saved text stays in force";
    // After a load from a save, even Init(false) goes back to the packaged file, since the
    // definitions in force are not the packaged ones.
    EXPECT_TRUE(FAnimDefManager::Init(false));
    EXPECT_NE(FAnimDefManager::GetAnimDef("Hero"), nullptr);

    // A damaged record goes back to the packaged definitions and is reported to the caller.
    core::FBytes damaged = other.GetBytes().value();
    // Half of the bytes make a record that ends too early. LoadData throws, and by then the
    // packaged definitions are back in place, so a caller that catches the error still finds Hero.
    damaged.resize(damaged.size() / 2);
    FAnimDefManager::LoadXml(core::FCoreUtil::LoadXmlString(R"(<Root><Def Name="Ghost"/></Root>)"));
    core::FBinReader broken(damaged);
    EXPECT_ANY_THROW(FAnimDefManager::LoadData(broken));
    EXPECT_NE(FAnimDefManager::GetAnimDef("Hero"), nullptr);
}

TEST_F(FAnimDefManagerTest, AReferenceNamesARegisteredDefinition) {
    game::FAnimDef* hero = Load(R"(<Def Name="Hero"/>)");
    game::FAnimDef unnamed;
    core::FBinWriter writer;
    game::FAnimDef::SaveRef(writer, hero);
    game::FAnimDef::SaveRef(writer, nullptr);
    game::FAnimDef::SaveRef(writer, &unnamed);
    // References are read in the order they were written: the registered definition gives the same
    // pointer back, while null and a definition without a name both give null.
    core::FBinReader reader(writer.GetBytes().value());
    EXPECT_EQ(game::FAnimDef::LoadRef(reader), hero);
    EXPECT_EQ(game::FAnimDef::LoadRef(reader), nullptr);
    EXPECT_EQ(game::FAnimDef::LoadRef(reader), nullptr);
}

}  // namespace
