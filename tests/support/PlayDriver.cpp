/*
 * Plays the game through clicks and stepped time, using the game's objects to find where to click
 * and to tell when an action has taken effect. Most actions follow one path: find the unit by
 * name, walk into its room, click or walk until a condition holds, then wait until the world runs
 * again. Loops are bounded by the constants below, so a game that does not respond ends in a
 * failed assertion and not in an endless test. Units and worlds can vanish while time is stepped,
 * which is why several methods hold them weakly or look them up again.
 */
#include "support/PlayDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/FApp.h"
#include "app/FPlayerStats.h"
#include "data/FEntryData.h"
#include "data/FProtoRoom.h"
#include "data/FProtoUnit.h"
#include "data/FProtoWorld.h"
#include "engine/Object.h"
#include "hud/FHUD.h"
#include "hud/pages/FPageCharacterPicker.h"
#include "hud/pages/FPageDungeonComplete.h"
#include "hud/world/FPageMeridianWorld.h"
#include "menus/pages/FPageOkDialog.h"
#include "units/FUnit.h"
#include "world/FRoom.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace testing_support {
namespace {

using game::FWorld;
using math::FPoint2;

/// The lines of a dialogue box are typed out; more clicks than any dialogue has lines.
constexpr int cMostDialogueClicks = 16;
// Both the time stepped after each click on a dialogue and the limit for the box to go after the
// last one.
constexpr float cLineSeconds = 3.0f;
/// What a unit drops is named after it, with this in front.
constexpr std::string_view cLootPrefix = "Loot_";
constexpr int cMostLoot = 30;
/// Clicks on a foe, in quick succession, the most foes in a room, and how long the player waits for a foe that
/// comes on before going to it.
constexpr int cMostClicksOnAFoe = 100;
// With 100 clicks at this spacing, a fight is given about 10 seconds of game time after the wait
// for the foe.
constexpr float cBlowSeconds = 0.1f;
constexpr int cMostFoes = 8;
constexpr float cMeetSeconds = 3.0f;
/// Clicks on a lever, a door, a chest or goods: a walk up in steps across the view, and a try or two.
constexpr int cMostWorkClicks = 20;
// Shoves allowed for each straight leg of a push, so a block can be moved at most 8 tiles along
// one axis.
constexpr int cMostPushes = 8;

// Counts tile steps without diagonals: from (2, 3) to (5, 1) is 3 + 2 = 5.
int Distance(FPoint2 a, FPoint2 b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

}  // namespace

// ---- What the player can see ----

game::FHUD& PlayDriver::Hud() {
    return *GameProgram::Hud();
}

game::FPageMeridianWorld& PlayDriver::WorldPage() {
    return static_cast<game::FPageMeridianWorld&>(*Hud().PageMeridianWorld);
}

game::FPlayerStats& PlayDriver::Stats() {
    return *game::FApp::PlayerStats;
}

game::FUnit* PlayDriver::Unit(const std::string& name) {
    FWorld* world = GameProgram::World();
    return world ? world->GetUnitByName(name) : nullptr;
}

std::string PlayDriver::WorldName() {
    FWorld* world = GameProgram::World();
    return world && world->ProtoWorld() ? world->ProtoWorld()->Name() : std::string();
}

game::FRoom* PlayDriver::RoomAt(FPoint2 tile) {
    FWorld* world = GameProgram::World();
    return world ? world->GetRoomFromPoint(tile, false) : nullptr;
}

// Searches the rooms' prototype data and not their units, and returns the first match in room
// order. No running world gives the same empty answer as an unknown name.
std::optional<FPoint2> PlayDriver::Entry(const std::string& name) {
    FWorld* world = GameProgram::World();
    if (!world) return std::nullopt;
    for (const auto& room : world->Rooms())
        for (const game::FEntryData& entry : room->ProtoRoom().EntryDatas())
            if (entry.Name == name) return entry.Position;
    return std::nullopt;
}

// A name without a unit counts as open, and so does every name while no world runs.
bool PlayDriver::Opened(const std::string& door) {
    const game::FUnit* unit = Unit(door);
    return !unit || !unit->Obstructs();
}

// Looks only in the current room and measures in plain tile steps, ignoring walls. The test has to
// rule out the player's own unit if that must not be found.
game::FUnit* PlayDriver::Nearest(const std::function<bool(const game::FUnit&)>& test) {
    FWorld* world = GameProgram::World();
    game::FUnit* player = GameProgram::Player();
    if (!world || !player || !world->CurrentRoom()) return nullptr;
    game::FUnit* nearest = nullptr;
    int distance = 0;
    const FPoint2 here = player->TilePosition();
    for (const auto& unit : world->CurrentRoom()->Units()) {
        if (!unit->AliveAndWell() || !test(*unit)) continue;
        const int d = Distance(unit->TilePosition(), here);
        // The strict comparison keeps the first unit found when two are equally near.
        if (!nearest || d < distance) nearest = unit.Get(), distance = d;
    }
    return nearest;
}

game::FUnit* PlayDriver::NearestFoe() {
    return Nearest([](const game::FUnit& unit) { return unit.IsTag("EnemyCharacter"); });
}

// ---- Talk ----

void PlayDriver::TalkTo(const std::string& name) {
    game::FUnit* unit = Unit(name);
    ASSERT_NE(unit, nullptr) << name;
    ASSERT_TRUE(mGame.WalkIntoRoom(unit->Room())) << name;
    // The click is aimed at a tile, so the view has to rest before the tile's place on screen is
    // used.
    ASSERT_TRUE(mGame.WaitForStillView());
    mGame.ClickTile(unit->TilePosition());
    ASSERT_TRUE(mGame.StepUntil([] { return WorldPage().DialogueOnScreen(); }, cActSeconds)) << name;
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue(name));
    ASSERT_TRUE(mGame.WaitForWorld()) << name;
}

void PlayDriver::ClickThroughTheDialogue(const std::string& who) {
    // The box is checked before every click, so none is spent once it has gone. The limit is 16
    // clicks of 3 seconds, 48 seconds in all.
    for (int click = 0; click < cMostDialogueClicks && WorldPage().DialogueOnScreen(); ++click) {
        mGame.Click(GameProgram::PixelOf(*WorldPage().WorldCollider()));
        mGame.StepSeconds(cLineSeconds);
    }
    ASSERT_TRUE(mGame.StepUntil([] { return !WorldPage().DialogueOnScreen(); }, cLineSeconds)) << who;
}

void PlayDriver::MeetCompanion(const std::string& unit, const std::string& character) {
    game::FUnit* waiting = Unit(unit);
    ASSERT_NE(waiting, nullptr) << unit;
    ASSERT_TRUE(mGame.WalkIntoRoom(waiting->Room())) << unit;
    // Here the walk itself starts the dialogue, unlike TalkTo, which clicks the unit. `unit` is
    // the name on the map, while `character` is the name looked up among the player's
    // collectibles.
    ASSERT_TRUE(mGame.WalkUntil(waiting->TilePosition(), [] { return WorldPage().DialogueOnScreen(); })) << unit;
    ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue(character));
    ASSERT_TRUE(mGame.WaitForWorld()) << character;
    EXPECT_TRUE(Stats().HasCollectible(character)) << character;
}

// ---- Things ----

void PlayDriver::PickUp(const std::string& name) {
    game::FUnit* unit = Unit(name);
    ASSERT_NE(unit, nullptr) << name;
    ASSERT_NO_FATAL_FAILURE(PickUp(*unit));
}

void PlayDriver::PickUp(game::FUnit& unit) {
    // Name and weak reference are taken first, because the unit may be destroyed as soon as the
    // player takes it.
    const std::string name = unit.Name;
    const engine::Weak<game::FUnit> thing(&unit);
    ASSERT_TRUE(mGame.WalkIntoRoom(unit.Room())) << name;
    const auto taken = [&thing] { return !thing || !thing->AliveAndWell(); };
    // `taken` is asked first, so the unit's position is not read once it has gone. Arriving on the
    // tile also ends the walk; the next wait then gives the pick-up time to happen.
    ASSERT_TRUE(mGame.WalkUntil(
        unit.TilePosition(), [&] { return taken() || GameProgram::Player()->TilePosition() == unit.TilePosition(); }))
        << name << " on " << unit.TilePosition().x << ", " << unit.TilePosition().y;
    ASSERT_TRUE(mGame.StepUntil(taken, cActSeconds)) << name;
    // Called for every pick-up: when the world already takes input and the page is not on top, it
    // returns without stepping through a fanfare.
    ASSERT_NO_FATAL_FAILURE(CloseTheDungeonPage());
    ASSERT_TRUE(mGame.WaitForWorld()) << name;
}

void PlayDriver::CloseTheDungeonPage() {
    game::FPageDungeonComplete* complete = Hud().PageDungeonComplete.Get();
    const auto input = [] { return GameProgram::World() && GameProgram::World()->InputEnabled(); };
    // Each round closes one showing of the page and then looks whether it comes again, up to three
    // times.
    for (int shown = 0; shown < 3; ++shown) {
        // A fanfare holds the input for a few seconds before the page comes.
        mGame.StepUntil([complete, &input] { return GameProgram::TopPage() == complete || input(); }, cActSeconds);
        // Reached when input came back or the time ran out; the wait for the world in PickUp then
        // catches a game that is still held up.
        if (GameProgram::TopPage() != complete) return;
        ASSERT_TRUE(mGame.ClickWhenShown([complete]() -> ui2d::FNode* { return complete->CloseButton(); }));
        mGame.StepUntil([complete] { return GameProgram::TopPage() != complete; }, GameProgram::cPageSeconds);
    }
    ASSERT_TRUE(mGame.WaitForWorld());
}

void PlayDriver::GatherLoot() {
    for (int taken = 0; taken < cMostLoot; ++taken) {
        // Searched afresh each round, since the last pick-up moved the player and may have
        // destroyed units.
        game::FUnit* loot = Nearest([](const game::FUnit& unit) { return unit.Name.starts_with(cLootPrefix); });
        if (!loot) return;
        ASSERT_NO_FATAL_FAILURE(PickUp(*loot));
    }
    FAIL() << "more loot than " << cMostLoot;
}

void PlayDriver::WorkOn(const std::string& name, const std::function<bool()>& done) {
    // Remembers the world the work began in. When the player falls the game goes back to a save in
    // another world object, which the last assertion notices.
    const engine::Weak<FWorld> world(GameProgram::World());
    for (int click = 0; click < cMostWorkClicks && !done(); ++click) {
        // Looked up again for every click, because the unit may be replaced or removed between
        // them. If it disappears, `done` has to hold by then, or the next round fails on the null
        // unit.
        game::FUnit* unit = Unit(name);
        ASSERT_NE(unit, nullptr) << name;
        mGame.WaitForStillView();
        mGame.ClickTowards(unit->TilePosition());
        mGame.StepUntil(done, cWorkSeconds);
    }
    ASSERT_TRUE(done()) << name;
    ASSERT_EQ(GameProgram::World(), world.Get()) << "the player fell at " << name;
}

void PlayDriver::Buy(const std::string& name) {
    const engine::Weak<game::FUnit> goods(Unit(name));
    ASSERT_TRUE(goods) << name;
    const int coins = Stats().Coins();
    // A price equal to the coins held is enough. Checking first gives a clear failure in place of
    // twenty clicks without effect.
    ASSERT_LE(goods->PurchasePrice(), coins) << name;
    ASSERT_TRUE(mGame.WalkIntoRoom(goods->Room())) << name;
    // Goods count as bought once their unit is gone or no longer alive; the coins are not compared
    // afterwards.
    ASSERT_NO_FATAL_FAILURE(WorkOn(name, [&goods] { return !goods || !goods->AliveAndWell(); }));
    ASSERT_TRUE(mGame.WaitForWorld()) << name;
}

void PlayDriver::PushOnto(const std::string& name, FPoint2 goal) {
    game::FUnit* block = Unit(name);
    ASSERT_NE(block, nullptr) << name;
    // Moves the block along one axis, so `to` must share its row or column. For a block at (5, 2)
    // and the goal (8, 4), the first leg goes to (8, 2) with the player at (4, 2), and the second
    // to (8, 4) with the player at (8, 1).
    const auto push = [this, block](FPoint2 to) {
        const FPoint2 at = block->TilePosition();
        // A leg of no length needs no walk, so a goal in the same row or column takes a single
        // leg.
        if (at == to) return;
        const FPoint2 away{at.x == to.x ? 0 : (to.x > at.x ? 1 : -1), at.y == to.y ? 0 : (to.y > at.y ? 1 : -1)};
        ASSERT_TRUE(mGame.WalkTo({at.x - away.x, at.y - away.y})) << block->Name;
        // The position is read after each shove, so a click that moves nothing only uses up one
        // try.
        for (int shove = 0; shove < cMostPushes && block->TilePosition() != to; ++shove) {
            mGame.ClickTile(block->TilePosition());
            mGame.StepSeconds(cWorkSeconds);
        }
        ASSERT_EQ(block->TilePosition(), to) << block->Name;
    };
    // An ASSERT inside the lambda leaves only the lambda; this wrapper is what stops the second
    // leg after a failed first one.
    ASSERT_NO_FATAL_FAILURE(push({goal.x, block->TilePosition().y}));
    ASSERT_NO_FATAL_FAILURE(push(goal));
}

// ---- Foes ----

bool PlayDriver::Fight(game::FUnit& foe) {
    const engine::Weak<game::FUnit> target(&foe);
    const engine::Weak<FWorld> world(GameProgram::World());
    // The fight goes on while the foe stands and the world is the one it began in. The weak
    // references are tested before use, as either object may go during a step.
    const auto on = [&target, &world] {
        return target && target->AliveAndWell() && world && GameProgram::World() == world.Get();
    };
    // A foe that comes on is met where the player stands: struck as it arrives, it lands no blow first.
    mGame.StepUntil([&] { return !on() || target->IsAdjacent(GameProgram::Player()); }, cMeetSeconds);
    for (int click = 0; click < cMostClicksOnAFoe && on(); ++click) {
        // The foe's tile is read for each click, so a moving foe is followed.
        mGame.ClickTowards(target->TilePosition());
        mGame.StepSeconds(cBlowSeconds);
    }
    // Tells only whether the player's world survived: it is also true when the clicks ran out with
    // the foe still standing, which Defeat checks for itself.
    return world && GameProgram::World() == world.Get();
}

void PlayDriver::Defeat(game::FUnit& foe) {
    const std::string name = foe.Name;
    const engine::Weak<game::FUnit> target(&foe);
    ASSERT_TRUE(Fight(foe)) << "the player fell to " << name;
    ASSERT_TRUE(!target || !target->AliveAndWell()) << name;
}

void PlayDriver::DefeatTheRoom() {
    for (int foes = 0; foes < cMostFoes; ++foes) {
        // The nearest foe is chosen anew after each fight, as both sides may have moved.
        game::FUnit* foe = NearestFoe();
        if (!foe) return;
        ASSERT_NO_FATAL_FAILURE(Defeat(*foe));
    }
    FAIL() << "more foes than " << cMostFoes;
}

// ---- Ways ----

void PlayDriver::WalkIntoRoomOf(FPoint2 tile) {
    game::FRoom* room = RoomAt(tile);
    ASSERT_NE(room, nullptr) << tile.x << ", " << tile.y;
    const std::vector<game::FRoom*> way = WayTo(*room);
    ASSERT_FALSE(way.empty()) << "no way into the room of " << tile.x << ", " << tile.y;
    // The way is worked out once and its room pointers are used throughout, so the world must stay
    // the same during the walk.
    for (game::FRoom* next : way) ASSERT_TRUE(mGame.WalkIntoRoom(next)) << tile.x << ", " << tile.y;
}

// A breadth-first search over the rooms of the world. The starting room is left out of the result:
// if A touches B and B touches C, the way from A to C is B, C. Only when the player is already
// there does the list hold the current room.
std::vector<game::FRoom*> PlayDriver::WayTo(const game::FRoom& room) {
    FWorld* world = GameProgram::World();
    game::FRoom* here = world ? world->CurrentRoom() : nullptr;
    if (!here) return {};
    if (here == &room) return {here};
    // Through the rooms that touch, fewest first.
    std::map<const game::FRoom*, game::FRoom*> cameFrom{{here, nullptr}};
    std::deque<game::FRoom*> open{here};
    while (!open.empty()) {
        game::FRoom* at = open.front();
        open.pop_front();
        // Rooms leave the queue in order of their distance from the start, so the first way found
        // to the goal has the fewest rooms.
        if (at == &room) break;
        for (const auto& next : world->Rooms())
            if (!cameFrom.contains(next.Get()) && Touch(*at, *next)) {
                // The map also serves as the list of rooms already seen, so each room is queued
                // once and loops between rooms come to an end.
                cameFrom[next.Get()] = at;
                open.push_back(next.Get());
            }
    }
    // Needed before the walk back, which relies on an unbroken chain of entries from the goal to
    // the current room.
    if (!cameFrom.contains(&room)) return {};
    std::vector<game::FRoom*> way;
    // Collected from the goal backwards, hence the reversed copy that is returned.
    for (game::FRoom* at = const_cast<game::FRoom*>(&room); at != here; at = cameFrom[at]) way.push_back(at);
    return {way.rbegin(), way.rend()};
}

// Both rooms are asked with the same world coordinates. Rooms that meet only at a corner do not
// touch, as only the four straight neighbours are tried.
bool PlayDriver::Touch(const game::FRoom& from, const game::FRoom& to) {
    if (&from == &to) return false;
    for (int x = from.X(); x < from.X() + from.Width(); ++x)
        for (int y = from.Y(); y < from.Y() + from.Height(); ++y) {
            const game::FTile* tile = from.GetTile({x, y});
            if (!tile || !tile->TerrainPassable()) continue;
            for (const FPoint2 step : {FPoint2{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const game::FTile* other = to.GetTile({x + step.x, y + step.y});
                if (other && other->TerrainPassable()) return true;
            }
        }
    return false;
}

void PlayDriver::TakeTheWayTo(FPoint2 entry, const std::string& world) {
    // Ends on the world's name and not on the tile, because the entry's tile belongs to the world
    // being left.
    ASSERT_TRUE(mGame.WalkUntil(
        entry, [&world] { return WorldName() == world; }, GameProgram::cWalkSeconds))
        << world;
    ASSERT_TRUE(mGame.WaitForWorld()) << world;
}

void PlayDriver::TakeTheWay(const std::string& entry, const std::string& world) {
    const std::optional<FPoint2> tile = Entry(entry);
    ASSERT_TRUE(tile) << entry;
    // Brings the player into the entry's room first; the last stretch is then a walk to the tile
    // itself.
    ASSERT_NO_FATAL_FAILURE(WalkIntoRoomOf(*tile));
    ASSERT_NO_FATAL_FAILURE(TakeTheWayTo(*tile, world));
}

// ---- Pages ----

void PlayDriver::ChooseCharacter(const std::string& name) {
    // A line on screen (a heart piece's saying) keeps the world waiting, also once the picker has gone.
    if (WorldPage().DialogueOnScreen()) {
        ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue("the line before " + name));
    }
    ASSERT_TRUE(mGame.ClickWhenShown([]() -> ui2d::FNode* { return WorldPage().ChangeCharacterButton(); }));
    game::FPageCharacterPicker* picker = Hud().PageCharacterPicker.Get();
    ASSERT_TRUE(mGame.WaitForPage(picker));
    // Gives null while no portrait has the name, so the wait goes on until one does or its time is
    // up.
    ASSERT_TRUE(mGame.ClickWhenShown([picker, &name]() -> ui2d::FNode* {
        for (const auto& button : picker->Characters())
            if (button->Name == name) return button.Get();
        return nullptr;
    })) << name;
    ASSERT_TRUE(mGame.ClickWhenShown([picker]() -> ui2d::FNode* { return picker->CloseButton(); }));
    ASSERT_TRUE(mGame.WaitForPage(Hud().PageMeridianWorld.Get()));
    // A line can also appear or remain while the picker is open, so the dialogue is checked a
    // second time before waiting for the world.
    if (WorldPage().DialogueOnScreen()) {
        ASSERT_NO_FATAL_FAILURE(ClickThroughTheDialogue("the line under the picker"));
    }
    ASSERT_TRUE(mGame.WaitForWorld());
    // The unit in play and the character recorded in the statistics are checked separately, since
    // one could change without the other.
    ASSERT_EQ(GameProgram::Player()->ProtoUnit->Name(), name);
    EXPECT_EQ(Stats().CurrentCharacter(), name);
}

void PlayDriver::OpenAndClose(ui2d::FUIButton* button, game::FUIPage* page, ui2d::FUIButton* close) {
    ASSERT_TRUE(mGame.ClickWhenShown([button]() -> ui2d::FNode* { return button; }));
    ASSERT_TRUE(mGame.WaitForPage(page));
    ASSERT_TRUE(mGame.ClickWhenShown([close]() -> ui2d::FNode* { return close; }));
    // The world page has to be back on top before the wait for the world, so that the next click
    // meets the page it is meant for.
    ASSERT_TRUE(mGame.WaitForPage(Hud().PageMeridianWorld.Get()));
    ASSERT_TRUE(mGame.WaitForWorld());
}

void PlayDriver::QuitToTheTitle() {
    ASSERT_TRUE(mGame.ClickWhenShown([]() -> ui2d::FNode* { return WorldPage().MenuButton(); }));
    ASSERT_TRUE(mGame.WaitForPage(Hud().PagePause.Get()));
    ASSERT_TRUE(mGame.ClickButton("Pause.QuitButton"));
    ASSERT_TRUE(mGame.StepUntil([] { return dynamic_cast<game::FPageOkDialog*>(GameProgram::TopPage()); },
                                GameProgram::cPageSeconds));
    // The wait above ended on a successful dynamic_cast and no time is stepped in between, so the
    // static_cast sees the same dialog.
    auto* question = static_cast<game::FPageOkDialog*>(GameProgram::TopPage());
    ASSERT_TRUE(mGame.ClickWhenShown([question]() -> ui2d::FNode* { return question->Button0(); }));
    ASSERT_TRUE(mGame.WaitForPage(Hud().PageMeridianMainMenu.Get(), GameProgram::cStartSeconds));
}

}  // namespace testing_support
