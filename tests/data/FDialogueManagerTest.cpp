/*
 * Tests how dialogue is chosen, counted, localised and saved. Load writes a Dialogue data file,
 * builds the manager from it and publishes it in FApp::DialogManager, from which Say then asks for
 * the line a unit would speak. Sets without a condition form a sequence for a world and unit, and
 * a usage count under the key "World_Unit" picks the place in it. A set whose condition holds is
 * chosen ahead of that sequence. Player flags and saved counts come from the fixture's Stats.
 */
#include "data/FDialogueManager.h"

#include <gtest/gtest.h>

#include "anim/defs/FAnimTagKinds.h"
#include "core/FCoreUtil.h"
#include "engine/resources/Resources.h"
#include "support/GameDataFixture.h"
#include "text/FLoc.h"

using game::FApp;
using game::FDialogueManager;

namespace {

class FDialogueManagerTest : public testing_support::GameDataFixture {
protected:
    FDialogueManager& Load(std::string_view body) {
        WriteData("Dialogue", body);
        FApp::DialogManager = FDialogueManager::CreateFromFile("Data/Dialogue");
        return *FApp::DialogManager;
    }
    /// The text id of the first line the unit says now, or "-" for none.
    std::string Say(std::string_view world, std::string_view unit, bool count = true) {
        // With count false this is a mere look: the same set is shown again next time. Line()
        // gives the text id, not the localised text.
        const auto lines = FApp::DialogManager->GetDialogLines(world, unit, count);
        return lines.empty() ? "-" : lines.front()->Line();
    }
};

TEST_F(FDialogueManagerTest, UngatedSetsAdvanceAndRepeatTheLast) {
    // A set without a World fits any world, so Town sees A then B, Field sees A alone, and X is
    // kept for Cave. Three counted calls bring Town_Bob to 3, and since the sequence ends at index
    // 1, B goes on repeating.
    Load(R"(<DialogueSet Unit="Bob"><Dialogue Text="A"/></DialogueSet>
            <DialogueSet Unit="Bob" World="Town"><Dialogue Text="B"/></DialogueSet>
            <DialogueSet Unit="Bob" World="Cave"><Dialogue Text="X"/></DialogueSet>)");
    EXPECT_EQ(Say("Town", "Bob", false), "A");
    EXPECT_EQ(Say("Town", "Bob"), "A");
    EXPECT_EQ(Say("Town", "Bob", false), "B") << "looking does not advance";
    EXPECT_EQ(Say("Town", "Bob"), "B");
    EXPECT_EQ(Say("Town", "Bob"), "B");
    EXPECT_EQ(FApp::DialogManager->UsageCount("Town_Bob"), 3) << "the count grows past the sequence";
    EXPECT_EQ(Say("Field", "Bob"), "A") << "another world counts on its own";
    EXPECT_EQ(Say("Field", "Bob"), "A");
    EXPECT_EQ(Say("Town", "Nobody"), "-");
    EXPECT_EQ(Say("Town", ""), "-");
}

TEST_F(FDialogueManagerTest, APassingGatedSetComesFirstWithoutAdvancing) {
    // Both "hurt" sets pass once the flag is set, and the earlier one wins on each call, so Ouch
    // repeats instead of moving on to Later. The unknown "Nope" condition is dropped, which puts B
    // in the ungated sequence after A.
    Load(R"(<DialogueSet Unit="Bob"><Dialogue Text="A"/></DialogueSet>
            <DialogueSet Unit="Bob"><Require Type="Flag" Flag="hurt"/><Dialogue Text="Ouch"/></DialogueSet>
            <DialogueSet Unit="Bob"><Require Type="Flag" Flag="hurt"/><Dialogue Text="Later"/></DialogueSet>
            <DialogueSet Unit="Bob"><Require Type="Nope"/><Dialogue Text="B"/></DialogueSet>)");
    EXPECT_EQ(Say("W", "Bob"), "A");
    Stats->Flags = {"hurt"};
    EXPECT_EQ(Say("W", "Bob"), "Ouch");
    EXPECT_EQ(Say("W", "Bob"), "Ouch");
    Stats->Flags = {};
    EXPECT_EQ(Say("W", "Bob"), "B") << "a set whose only condition could not be made is ungated";
    // Choosing a line must also work while there are no player stats to test conditions against.
    DropPlayerStats();
    EXPECT_EQ(Say("W", "Bob"), "B");
}

TEST_F(FDialogueManagerTest, LinesAndSetsWithoutTheirNamesAreDropped) {
    auto& dialogue = Load(R"(
        <DialogueSet><Dialogue Text="Orphan"/></DialogueSet>
        <DialogueSet Unit="Sign"><Dialogue Speaker="Nobody"/></DialogueSet>
        <DialogueSet Unit="Guard"><Dialogue Text="Halt" Speaker="Characters.Guard.Rex" RunTagsFirst="1"/>
            <Dialogue Text="Go" Speaker="Narrator"/></DialogueSet>
        <Other Unit="Guard"/>)");
    // The set without a Unit and the <Other> element are dropped. The Sign set is kept although
    // its one line has no Text and was discarded, which is why it counts here and still says
    // nothing.
    EXPECT_EQ(dialogue.DialogueSets().size(), 2u);
    EXPECT_EQ(Say("W", "Sign"), "-") << "a set without lines is no dialogue";
    EXPECT_EQ(dialogue.GetDialogLine("W", "Sign", 0), nullptr);
    const game::FDialogueLine* halt = dialogue.GetDialogLine("W", "Guard", 0);
    ASSERT_NE(halt, nullptr);
    // The speaker's name is the part after the last dot, so Characters.Guard.Rex gives Rex. An id
    // without a dot, such as Narrator, is used whole.
    EXPECT_EQ(halt->SpeakerName(), "Rex");
    EXPECT_TRUE(halt->RunTagsFirst());
    EXPECT_EQ(dialogue.GetDialogLine("W", "Guard", 1)->SpeakerName(), "Narrator");
    EXPECT_EQ(dialogue.GetDialogLine("W", "Guard", 2), nullptr);
}

TEST_F(FDialogueManagerTest, ALineWhoseTextIsMissingShowsNothingAndWarns) {
    text::FLoc::LoadStringsXml(core::FCoreUtil::LoadXmlString(
        R"(<Strings><String name="Line.Hi">Hello</String><String name="Characters.Rex">Rex</String></Strings>)"));
    auto& dialogue = Load(R"(<DialogueSet Unit="Guard"><Dialogue Text="Line.Hi" Speaker="Characters.Rex"/>
        <Dialogue Text="Line.Lost"/><Dialogue Text="Line.Hi" Speaker="Characters.Gone"/></DialogueSet>)");
    const auto lines = dialogue.GetDialogLines("W", "Guard", false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->LocLine(), "Hello");
    EXPECT_EQ(lines[0]->LocSpeaker(), "Rex");
    EXPECT_EQ(lines[1]->LocSpeaker(), "") << "no speaker, no name and no warning";
    // Strings are looked up when asked for, not at load. No missing id has been requested up to
    // here, so the count is still zero although the file names two of them; the requests below
    // then warn once each.
    EXPECT_EQ(mLog->CountContaining("did not find string with ID"), 0u);
    EXPECT_EQ(lines[1]->LocLine(), "");
    EXPECT_EQ(lines[2]->LocSpeaker(), "");
    EXPECT_EQ(mLog->CountContaining("did not find string with ID: Line.Lost"), 1u);
    EXPECT_EQ(mLog->CountContaining("did not find string with ID: Characters.Gone"), 1u);
    // The string table is shared by the whole process, so it is emptied before other tests run.
    text::FLoc::Reset();
}

TEST_F(FDialogueManagerTest, ALineFiresAllItsTagsAtOnceWithNoAction) {
    auto& dialogue = Load(R"(<DialogueSet Unit="Bob"><Dialogue Text="Hi">
        <Tag Type="Sound" Frame="9" Name="hello"/><Tag Type="Sound" Frame="1"/><Tag Type="Nope" Frame="0"/>
        <Tag Type="GrantQuest" DBID="4"/></Dialogue></DialogueSet>)");
    const game::FDialogueLine* line = dialogue.GetDialogLine("W", "Bob", 0);
    ASSERT_EQ(line->Tags().size(), 2u) << "a sound without a name and an unknown kind are skipped";

    // Records what is fired together with the action id, so the expected list checks order and id
    // in one comparison.
    struct Responder final : game::IAnimTagResponder {
        std::vector<std::pair<game::AnimTagTypes, int>> fired;
        void FireTag(const game::FAnimTag& tag, int actionID) override { fired.emplace_back(tag.TagType, actionID); }
        void FireLoopTag(int) override {}
        void FireEndTag(int) override {}
    } responder;
    // A line has no animation to step through, so its tags fire in one go. The sound comes first
    // despite Frame 9, and -1 is passed in place of an action id.
    line->EvaluateTags(responder);
    const std::vector<std::pair<game::AnimTagTypes, int>> expected{{game::AnimTagTypes::Sound, -1},
                                                                   {game::AnimTagTypes::GrantQuest, -1}};
    EXPECT_EQ(responder.fired, expected) << "in document order, whatever their frames";
    // static_cast does no check at run time; it relies on the quest tag being second of the two
    // that were kept.
    EXPECT_EQ(static_cast<const game::FAnimTagGrantQuest&>(*line->Tags()[1]).DBID, 4);
}

TEST_F(FDialogueManagerTest, UsageCountsGoThroughTheSaveSlot) {
    auto& dialogue = Load(R"(<DialogueSet Unit="Bob"><Dialogue Text="A"/></DialogueSet>
                             <DialogueSet Unit="Bob"><Dialogue Text="B"/></DialogueSet>)");
    // The first call moves W_Bob to 1. Looking does not raise a count but still creates an entry,
    // so V_Bob is saved as 0.
    Say("W", "Bob");
    Say("W", "Bob", false);
    Say("V", "Bob", false);
    dialogue.SaveDialogueIndices();
    EXPECT_EQ(Stats->Indices, (std::vector<std::string>{"W_Bob|1", "V_Bob|0"}));

    // Loading replaces the counts held so far. Entries without a separator or with an unreadable
    // number are skipped, so V_Bob loses its earlier 0 and reports -1, the answer for a key with
    // no count.
    Stats->Indices = {"W_Bob|7", "NoSeparator", "V_Bob|x", "V_Bob|", "Z|2|9", "Z|3"};
    dialogue.LoadDialogueIndices();
    EXPECT_EQ(dialogue.UsageCount("W_Bob"), 7);
    EXPECT_EQ(dialogue.UsageCount("V_Bob"), -1);
    EXPECT_EQ(dialogue.UsageCount("Z"), 3) << "a later entry overwrites";
    // A count of 7 lies past the two sets A and B, so the last one is used.
    EXPECT_EQ(Say("W", "Bob"), "B") << "a count past the sequence shows its last set";
}

}  // namespace
