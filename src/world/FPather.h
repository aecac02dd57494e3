#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/FMinHeap.h"
#include "engine/Object.h"
#include "engine/physics2d/Physics2D.h"
#include "math/FPoint2.h"

namespace game {

class FUnit;
class FWorld;

/// A route over tile points; the first is where it starts.
class FPath {
public:
    const std::vector<math::FPoint2>& Waypoints() const { return mWaypoints; }
    int NumberWaypoints() const { return static_cast<int>(mWaypoints.size()); }
    /// `FPoint2::invalid` for an empty path or an index out of range.
    math::FPoint2 FirstWaypoint() const;
    math::FPoint2 LastWaypoint() const;
    math::FPoint2 GetWaypoint(int index) const;
    void AddWaypoint(math::FPoint2 point) { mWaypoints.push_back(point); }
    void AddWaypoints(const std::vector<math::FPoint2>& points);
    void InsertWaypoint(int index, math::FPoint2 point);
    /// A negative index counts from the end (-1 is the last), held at the first.
    void RemoveWaypoint(int index);
    void Clear() { mWaypoints.clear(); }

private:
    std::vector<math::FPoint2> mWaypoints;
};

/// One node of a search: where it is, whence and by which step it was reached, and its costs.
class FPatherPoint {
public:
    math::FPoint2 Point = math::FPoint2::invalid;
    FPatherPoint* PrevPoint = nullptr;
    int Direction = 0;
    float Cost = 0.0f;
    float Estimate = 0.0f;

    void Init();
    /// By cost plus estimate: -1, 0 or 1.
    int CompareTo(const FPatherPoint& other) const;
    bool operator<(const FPatherPoint& other) const { return CompareTo(other) < 0; }
};

/// The world's route finder on the tile grid of the whole map: an A* search in eight directions that never turns
/// sharper than a right angle, cuts no corners, pays the extra costs of units standing on tiles, can sweep for
/// units in the way, stops within a range of the goal or at a target unit's edge, and answers the best partial
/// route when the goal cannot be reached. All its storage is made once per world.
class FPather {
public:
    enum class PathResult { None = 0, Fail = 1, Partial = 2, Complete = 3, InRangeAtStart = 4 };

    static constexpr int cDirNone = 0;
    static constexpr int cDirE = 1;
    static constexpr int cDirNE = 2;
    static constexpr int cDirN = 3;
    static constexpr int cDirNW = 4;
    static constexpr int cDirW = 5;
    static constexpr int cDirSW = 6;
    static constexpr int cDirS = 7;
    static constexpr int cDirSE = 8;
    static constexpr int cDirectionCount = 9;
    static constexpr std::array<int, cDirectionCount> cDeltasByDirX{0, 1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr std::array<int, cDirectionCount> cDeltasByDirY{0, 0, 1, 1, 1, 0, -1, -1, -1};
    /// Bit d set: a step in direction d may follow a step in the indexing direction.
    static constexpr std::array<int, cDirectionCount> ValidNextDirMask{510, 398, 286, 62, 124, 248, 496, 482, 454};
    static constexpr int cIndexShift = 5;
    static constexpr int cBitMask = 31;
    static constexpr int cMaxNodesTaken = 10000;
    static constexpr float cStraightCost = 1.0f;
    static constexpr float cDiagonalCost = 1.414f;
    /// Best estimate after a clean-up: 2^31.
    static constexpr float cNoBestEstimate = 2147483648.0f;
    /// The estimate of a point off the goal's row and column in single-axis searches.
    static constexpr int cSingleAxisOffLine = 1000;
    static constexpr float cArrivalTolerance = 0.02f;
    static constexpr float cSweepRadius = 0.5f;
    static constexpr int cRaycastHitCount = 40;

    static constexpr int DirectionFlag(int direction) { return 1 << direction; }

    explicit FPather(FWorld& world);

    void CleanUp();
    void AddIgnoreUnit(const FUnit& unit, bool clean);
    void AddIgnoreUnit(int unitID, bool clean);
    void AddIgnoreUnits(const std::vector<FUnit*>& units, bool clean);
    void AddIgnoreUnits(const std::vector<int>& unitIDs, bool clean);

    /// Finds a route from start to goal (or to the target unit's edge) into `path`, which should be empty.
    /// The window bounds the search only when both corners are valid points.
    PathResult FindPath(math::FPoint2 start, math::FPoint2 goal, FUnit* sourceUnit, FUnit* targetUnit, FPath& path,
                        int stopRange, bool smooth, math::FPoint2 minTile, math::FPoint2 maxTile, bool singleAxis,
                        bool checkUnits);

    void SetStopRange(int stopRange) { mStopRange = stopRange; }
    /// Recorded only; the search does not consult it.
    void SetTerrainLayer(int layer) { mTerrainLayer = layer; }
    int GetTileIndex(int x, int y) const { return x + y * mSizeX; }
    math::FPoint2 GetTileCoords(int index) const { return {index % mSizeX, index / mSizeX}; }
    void AddPassablePoint(math::FPoint2 point);

    bool IsTerrainTilePassable(int x, int y) const;
    bool IsTilePassable(int x, int y, const std::vector<int>* ignoreUnits, bool checkUnits) const;
    static int DistanceToGoal(math::FPoint2 point, math::FPoint2 goal, bool singleAxis);
    static bool CanUnitsSeeEachother(FUnit& unit1, FUnit& unit2, float distance, bool checkUnits);
    static void BuildPath(const FPatherPoint* end, FPath& path);
    /// Drops the middle of every three waypoints in one row or column; diagonal runs stay.
    static void SmoothPath(FPath& path);

    const std::vector<int>& IgnoreUnits() const { return mIgnoreUnits; }
    bool Clean() const { return mClean; }
    int SizeX() const { return mSizeX; }
    int SizeY() const { return mSizeY; }

private:
    bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < mSizeX && y < mSizeY; }
    bool InGridIndex(int index) const { return index >= 0 && index < mGridSize; }
    static bool TestBit(const std::vector<std::uint32_t>& bits, int index);
    static void SetBit(std::vector<std::uint32_t>& bits, int index);
    bool AddFirstOpenNode(math::FPoint2 start, math::FPoint2 goal);
    void AddOpenNode(math::FPoint2 point, int direction, FPatherPoint* previous, math::FPoint2 goal, bool isPlayer);
    bool CheckUnits(math::FPoint2 from, math::FPoint2 to, bool sourceIsPlayer);

    FWorld* mWorld;
    int mSizeX = 0;
    int mSizeY = 0;
    int mGridSize = 0;
    core::FMinHeap<FPatherPoint*> mOpenPoints;
    std::vector<std::uint32_t> mProcessedPoints;
    std::vector<std::uint32_t> mPassablePoints;
    std::vector<FPatherPoint> mPoints;
    std::vector<int> mIgnoreUnits;
    FPatherPoint* mBest = nullptr;
    float mBestEstimate = cNoBestEstimate;
    math::FPoint2 mStart = math::FPoint2::invalid;
    math::FPoint2 mGoal = math::FPoint2::invalid;
    int mStopRange = -1;
    int mTerrainLayer = 0;
    bool mClean = false;
    std::array<engine::RaycastHit2D, cRaycastHitCount> mRaycastHits{};
};

}  // namespace game
