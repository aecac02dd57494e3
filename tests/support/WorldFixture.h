#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/FPlayerStartParams.h"
#include "math/FPoint2.h"
#include "support/ShellFixture.h"
#include "units/FUnitAIBase.h"

namespace game {
class FRoom;
class FTile;
class FUnit;
class FWorld;
}  // namespace game

namespace testing_support {

/// A tiny map written by a test: its floor as rows of characters, top row first ('.' floor, '#' wall, '~' hole,
/// ' ' no tile), its rooms, units and entries in tile points (x to the right, y up from the bottom row).
struct TestMap {
    struct Unit {
        std::string Type = "Unit";  ///< "Unit" or "Door".
        std::string Name;
        std::string Proto;
        math::FPoint2 Tile;
        std::map<std::string, std::string> Properties;
    };
    struct Entry {
        std::string Name;
        math::FPoint2 Tile;
        std::string LeadsTo;
        int ShowChapterTitle = -1;
    };
    struct Room {
        math::FPoint2 Corner;  ///< bottom-left tile
        int Width = 0;
        int Height = 0;
        bool EnemyEncounter = false;
        /// The string id of the area the room belongs to; none when empty.
        std::string AreaName{};
    };

    std::string Name = "Tiny";
    std::vector<std::string> Rows;
    std::vector<Room> Rooms;
    std::vector<Unit> Units;
    std::vector<Entry> Entries;
    std::optional<math::FPoint2> Start;
    /// Extra children of the catalogue's "World" element.
    std::string WorldSettings;
};

/// A behaviour for tests ("Recorder", also the hero's): it notes every message its unit is sent, as
/// "recipient<-sender:message", and handles none, so the unit's own handling still runs; it takes every tap on the
/// world and notes where it landed.
class FRecordingAI final : public game::FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;
    bool ProcessMessage(game::FUnitMessage& m) override;
    InputResult HandleWorldTap(engine::Vector3 screenPos, bool considerUnits, bool force) override;

    static inline std::vector<std::string> Heard;
    static inline std::vector<engine::Vector3> Taps;
};

/// A world test: the shell fixture with the real player statistics, unit prototypes, an object template for
/// units (a collider and a "Vis" child) in the pool, animation definitions for every prototype, and worlds
/// loaded from maps built in the test. It steps frames, taps the world and reads what stands where.
///
/// Prototypes come from `Prototypes` (the inside of "Data/ProtoUnits"), written at the first load; every
/// prototype gets an idle animation so that its unit shows. The player's character is "Hero".
class WorldFixture : public ShellFixture {
protected:
    static constexpr std::string_view cHero = "Hero";

    void SetUp() override;
    void TearDown() override;

    /// Writes the map, its tile set and the catalogue entry; several maps may be written before the first load.
    void WriteMap(const TestMap& map);
    /// Names the catalogue's default world, where a new game starts.
    void SetDefaultWorld(const std::string& name);
    /// Loads the map as the level load does and steps until the world has started; the world, or null.
    game::FWorld* LoadWorld(const std::string& name, std::optional<game::FPlayerStartParams> startParams = {});
    /// Steps frames until the world has started or the frames run out; false when it did not.
    bool StepUntilStarted(int maxFrames = cStartFrames);
    /// The world being played, or null.
    static game::FWorld* World();
    game::FUnit* Player() const;
    game::FUnit* UnitNamed(const std::string& name) const;
    game::FTile* Tile(math::FPoint2 point) const;
    game::FRoom* Room(const std::string& name) const;
    /// Where a tile's centre shows on the screen, in pixels from the bottom left, as taps arrive.
    engine::Vector3 ScreenPointOf(math::FPoint2 tile) const;
    /// A tap on the tile's centre; the world's answer.
    bool TapTile(math::FPoint2 tile, bool force = false);
    /// Steps whole frames of game time.
    void StepGameSeconds(float seconds);

    /// Unit prototypes of the test, written at the first load after "Hero" and "MoveIndicator".
    std::string Prototypes;

private:
    static constexpr int cStartFrames = 120;
    void WritePrototypes();
    bool mPrototypesWritten = false;
    std::string mWorlds;
    std::string mDefaultWorld;
    void WriteCatalogue();
};

}  // namespace testing_support
