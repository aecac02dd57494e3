/*
 * Fires dialogue tags that name a world sequence and checks that each one is queued on the page's
 * dialogue-complete action without a warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/defs/FAnimTagKinds.h"
#include "core/FCoreUtil.h"
#include "hud/world/WorldPageFixture.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace {

using game::FWorld;

class FUnitDialogueSequencesTest : public hud_world_tests::WorldPageFixture {};

// A dialogue line's tag names the world's win fanfare or its ending; either waits for the dialogue to end.
TEST_F(FUnitDialogueSequencesTest, ANamedWorldSequenceWaitsForTheEndOfTheDialogue) {
    FWorld* world = LoadRoom();
    ASSERT_NE(world, nullptr);
    StepOne();
    struct Case {
        const char* method;
        void (FWorld::*sequence)();
    };
    // The tag's name and the method differ in the second case: "HackStartEnding" leads to
    // HackDoEnding.
    for (const Case& c :
         {Case{"HackWinPrototype", &FWorld::HackWinPrototype}, Case{"HackStartEnding", &FWorld::HackDoEnding}}) {
        SCOPED_TRACE(c.method);
        std::vector<std::string> warnings;
        core::FCoreUtil::LogWarningHandler = [&warnings](std::string_view text) { warnings.emplace_back(text); };
        game::FAnimTagCallMethod call;
        call.Name = c.method;
        Player()->FireTag(call, 0);
        // The handler refers to this round's list and must be gone before the list is.
        core::FCoreUtil::LogWarningHandler = nullptr;
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        EXPECT_TRUE(Page().DialogueCompleteAction().Contains(world, c.sequence));
        // Emptied so the next case cannot find this one's entry.
        Page().DialogueCompleteAction().Clear();
    }
}

}  // namespace
