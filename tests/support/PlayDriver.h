#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "math/FPoint2.h"
#include "support/GameProgram.h"

namespace game {
class FHUD;
class FPageMeridianWorld;
class FPlayerStats;
class FRoom;
class FUIPage;
class FUnit;
}  // namespace game

namespace ui2d {
class FUIButton;
}  // namespace ui2d

namespace testing_support {

/// What a player does in the game, made of clicks on a running `GameProgram`: walk to someone and talk, take what
/// lies in a room, fight its foes, pull its levers and push its blocks, take a way into another world, change
/// character on the picker, and quit to the title. Each step fails the test (with the name it was after) when the
/// game does not do what the player meant; call them under ASSERT_NO_FATAL_FAILURE.
///
/// Like the program, it reads the game's state only to aim and to wait.
class PlayDriver {
public:
    explicit PlayDriver(GameProgram& game) : mGame(game) {}

    GameProgram& Game() { return mGame; }

    // ---- What the player can see ----

    static game::FHUD& Hud();
    static game::FPageMeridianWorld& WorldPage();
    static game::FPlayerStats& Stats();
    /// The unit of the current world by its name in the map, or null.
    static game::FUnit* Unit(const std::string& name);
    static std::string WorldName();
    static game::FRoom* RoomAt(math::FPoint2 tile);
    /// The tile of a named entry (a door's "To..." or its "From...") of the current world.
    static std::optional<math::FPoint2> Entry(const std::string& name);
    /// A door is out of the way once it is gone or no longer obstructs.
    static bool Opened(const std::string& door);
    /// The unit of the current room nearest to the player that is alive and passes the test, or null.
    static game::FUnit* Nearest(const std::function<bool(const game::FUnit&)>& test);
    static game::FUnit* NearestFoe();

    // ---- Talk ----

    /// Walks up to the unit, clicks it and clicks through what it says.
    void TalkTo(const std::string& name);
    /// A click on the world finishes the line being typed, or turns to the next, until the box goes (a scene's
    /// lines too, where the player has no input of their own).
    void ClickThroughTheDialogue(const std::string& who);
    /// Walks onto a companion who waits, clicks through their joining lines and holds that they joined.
    void MeetCompanion(const std::string& unit, const std::string& character);

    // ---- Things ----

    /// Walks onto the thing and waits until it is taken (and its fanfare has ended).
    void PickUp(const std::string& name);
    void PickUp(game::FUnit& unit);
    /// Closes the dungeon-complete page by its button, once it has come after a Crispel's fanfare.
    void CloseTheDungeonPage();
    /// Walks over what was dropped in the room, nearest first, until all of it is taken.
    void GatherLoot();
    /// Clicks the unit (a lever to pull, a door to unlock, a chest to open, goods to buy), once the view rests,
    /// until `done` holds.
    void WorkOn(const std::string& name, const std::function<bool()>& done);
    /// Clicks goods on a stall until they are bought.
    void Buy(const std::string& name);
    /// Pushes the block onto the goal: along its row first, then along its column. Each click on the block
    /// pushes it a tile away from the player, who stands on its far side from the goal.
    void PushOnto(const std::string& block, math::FPoint2 goal);

    // ---- Foes ----

    /// Waits a moment for a foe that comes on, then clicks it until it falls; false when the player fell first
    /// (and the game set them back at the last save).
    bool Fight(game::FUnit& foe);
    /// Clicks the foe until it falls.
    void Defeat(game::FUnit& foe);
    /// Every foe of the room the player is in, nearest first.
    void DefeatTheRoom();

    // ---- Ways ----

    /// Walks into the room that holds the tile, through the rooms between.
    void WalkIntoRoomOf(math::FPoint2 tile);
    /// The rooms to walk through, the room itself last, from the current room; empty when none leads there.
    static std::vector<game::FRoom*> WayTo(const game::FRoom& room);
    /// Whether an open tile of one room has an open tile of the other beside it.
    static bool Touch(const game::FRoom& from, const game::FRoom& to);
    /// Walks onto the entry that leads to another world and waits until that world runs.
    void TakeTheWayTo(math::FPoint2 entry, const std::string& world);
    /// Walks through the rooms to the named "To..." entry of the current world and takes it.
    void TakeTheWay(const std::string& entry, const std::string& world);

    // ---- Pages ----

    /// The world page's change-character button opens the picker; a click on the character's portrait selects
    /// them, and the picker's select button closes it, which makes them the player's unit.
    void ChooseCharacter(const std::string& name);
    /// Clicks a button of the world page, then the close button of the page it opens.
    void OpenAndClose(ui2d::FUIButton* button, game::FUIPage* page, ui2d::FUIButton* close);
    /// The pause menu's quit, answered yes: back on the title page.
    void QuitToTheTitle();

    /// Time for a walk up to someone and a word, and for a pick-up's fanfare.
    static constexpr float cActSeconds = 8.0f;
    /// A click on a lever, a door or a chest and what it does.
    static constexpr float cWorkSeconds = 2.5f;

private:
    GameProgram& mGame;
};

}  // namespace testing_support
