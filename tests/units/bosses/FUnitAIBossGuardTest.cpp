/*
 * Puts one guard of a boss squad into a loaded arena and checks how its shield, animation names,
 * thrown-off props and charge behave. The usual start cuts the squad down, loads the arena and
 * waits until the fight is running; a test then drives the guard by blows or direct calls and
 * steps frames or game seconds until the effect can be read. The failed charge runs twice, once
 * under the director's orders and once with a guard that takes its order from the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "units/actions/FUnitActionAttack.h"
#include "units/bosses/BossGuardFixture.h"

namespace testing_support {
namespace {

using game::FUnit;
using game::FUnitAIBossGuard;
using game::FUnitAIBossGuardBrain;
using GuardState = FUnitAIBossGuard::GuardState;

class FUnitAIBossGuardTest : public BossGuardFixture {
protected:
    // Returns null when the arena does not load, when the fight is not running within a second
    // past the intro, or when no guard is there, so a caller must assert on the result before
    // using it.
    FUnitAIBossGuard* StartWithOneGuard() {
        map.Units.resize(2);  // the director and guard 0
        WriteSquad();
        if (!LoadArena() || !StepUntil([this] { return FightRunning(); }, cIntroSeconds + 1)) return nullptr;
        return Guards().empty() ? nullptr : Guards().front();
    }
    // Gives null for a missing unit as well as for a unit whose AI is of another kind.
    static FUnitAIBossGuard* KindOf(FUnit* unit) {
        return unit ? dynamic_cast<FUnitAIBossGuard*>(unit->AI()) : nullptr;
    }
    /// A blow from the player, and the frame whose end looks at the guard's health.
    void Hit(FUnitAIBossGuard& guard) {
        guard.Owner()->OnAttacked(Player());
        StepFrames(1);
    }
};

// The slot's current character decides what a blow does. Three from Garrick leave 3 hit points and
// the shield, one from Ysolde costs the shield but no hit point, and Garrick's next takes 3 to 2.
// The animation number goes from 01 to 02 with the shield.
TEST_F(FUnitAIBossGuardTest, TheShieldBlocksEveryHitAndOnlyYsoldesBlowBreaksItWithoutDamage) {
    FUnitAIBossGuard* guard = StartWithOneGuard();
    ASSERT_NE(guard, nullptr);
    FUnit* unit = guard->Owner();
    Slot().SetCurrentCharacter("Garrick");
    for (int i = 0; i < 3; ++i) Hit(*guard);
    EXPECT_EQ(unit->HP(), 3);
    EXPECT_TRUE(guard->ShieldUp());
    EXPECT_EQ(guard->GetAnimName("Walk"), "Walk01");

    Slot().SetCurrentCharacter("Ysolde");
    Hit(*guard);
    EXPECT_EQ(unit->HP(), 3) << "the breaking blow does no damage";
    EXPECT_FALSE(guard->ShieldUp());
    EXPECT_NE(UnitNamed("BossGuardShield"), nullptr);
    EXPECT_EQ(guard->GetAnimName("Charge"), "Charge02");

    Slot().SetCurrentCharacter("Garrick");
    Hit(*guard);
    EXPECT_EQ(unit->HP(), 2) << "without its shield anyone's blow lands";
}

TEST_F(FUnitAIBossGuardTest, AnAnimationTakesTheLookOfShieldAndForm) {
    FUnitAIBossGuard* guard = StartWithOneGuard();
    ASSERT_NE(guard, nullptr);
    // Numbers 01 and 02 are the first form with and without the shield, 03 and 04 the final form.
    // The form changes first here, giving 03, and the one blow after it moves the number to 04.
    guard->GoToFinalForm();
    EXPECT_EQ(guard->GetAnimName("Idle"), "Idle03");
    Hit(*guard);
    const struct {
        const char* anim;
        const char* shown;
    } cases[] = {{"Walk", "Walk04"},
                 {"ChargeWindUp", "ChargeWindUp04"},
                 {"Idle", "Idle04"},
                 {"Hit", "Hit04"},
                 {"Attack", "Attack04"},
                 {"Transition", "Transition04"},
                 {"Charge", "Charge04"},
                 {"Death", "Death"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(guard->GetAnimName(c.anim), c.shown) << c.anim;
}

TEST_F(FUnitAIBossGuardTest, AThrownOffPropStartsAboveTheGuardAndLandsTwoTilesAsideAtItsHeight) {
    FUnitAIBossGuard* guard = StartWithOneGuard();
    ASSERT_NE(guard, nullptr);
    // Taken before the throw, as the fixed point from which height and sideways distance are
    // measured.
    const engine::Vector3 at = guard->Owner()->Position();
    guard->BounceAwayUnit("BossGuardHelmet");
    // Held weakly: once it has vanished, the helmet is freed at the end of its frame.
    const engine::Weak<FUnit> helmet(UnitNamed("BossGuardHelmet"));
    ASSERT_TRUE(helmet);
    EXPECT_NEAR(helmet->GO()->Position().y, at.y + 0.5f, 1e-4f);
    // The flight lasts about a second. At 0.99 the helmet is still there to be measured, and 0.1
    // later it must be dying or already freed. The absolute value lets it land on either side.
    StepGameSeconds(0.99f);
    EXPECT_NEAR(helmet->GO()->Position().y, at.y, 0.05f);
    EXPECT_NEAR(std::abs(helmet->GO()->Position().x - at.x), 2.0f, 0.05f);
    StepGameSeconds(0.1f);
    EXPECT_TRUE(!helmet || helmet->Dying()) << "it poofs away when it lands";
}

/// A charge whose run fails, for a guard with the director (which sends its only guard again) and one without.
class AFailedCharge : public FUnitAIBossGuardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AFailedCharge, StillEndsWithTheBlowAndASecondLaterTheGuardStandsGuard) {
    const bool directed = GetParam();
    FUnitAIBossGuard* guard = nullptr;
    if (directed) {
        guard = StartWithOneGuard();
    } else {
        // The order matters: erasing the director's entry moves guard 0 to the front, where the
        // resize keeps it. Resizing first would keep the director and then erase it, leaving no
        // units.
        map.Units.erase(map.Units.begin());
        map.Units.resize(1);
        WriteSquad();
        ASSERT_NE(LoadArena(), nullptr);
        guard = KindOf(UnitNamed("BossGuard"));
    }
    ASSERT_NE(guard, nullptr);
    if (directed) {
        // The final battle: the director orders the first charge after two seconds.
        Brain()->SetState(FUnitAIBossGuardBrain::BossGuardState::FINAL_BATTLE);
        ASSERT_TRUE(StepUntil([&] { return guard->State == GuardState::CHARGE; }, 2.5f));
    } else {
        guard->ChargePlayer();
    }
    EXPECT_EQ(guard->State, GuardState::CHARGE);
    // CHARGE is entered about two seconds before the run, so the state alone cannot show that the
    // guard is moving; IsReady turning false does.
    StepGameSeconds(2.05f);
    ASSERT_FALSE(guard->IsReady()) << "the run has begun";
    guard->StopActions();  // the run fails
    StepFrames(2);
    EXPECT_TRUE(guard->GetHasActionOfType<game::FUnitActionAttack>()) << "the blow comes anyway";

    StepGameSeconds(1.1f);
    if (!directed) {
        EXPECT_EQ(guard->State, GuardState::DEFEND);
        return;
    }
    // The lone guard is back at DEFEND by now, but the director has already sent its only guard
    // again, so the state reads CHARGE and the next run starts some two seconds later.
    EXPECT_EQ(guard->State, GuardState::CHARGE);
    StepGameSeconds(2.1f);
    EXPECT_FALSE(guard->IsReady()) << "the director's only guard runs again";
}

INSTANTIATE_TEST_SUITE_P(ByDirector, AFailedCharge, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Directed" : "Alone"; });

}  // namespace
}  // namespace testing_support
