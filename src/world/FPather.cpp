/*
 * Finds routes over the world's tile grid with a best-first search and keeps them as lists of
 * waypoints. A search opens the start tile, repeatedly takes a node from the heap, opens the
 * neighbours that pass the tile and unit tests, and follows the parent links back from the best
 * node to fill the caller's path. Nodes, bit sets, heap and ignore list are members shared by
 * successive searches, so one search must finish before the next begins. Ignored units and
 * forced-passable tiles are set after a clean-up and before the search that uses them.
 */
#include "world/FPather.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/FArgumentError.h"
#include "core/FLog.h"
#include "data/FProtoWorld.h"
#include "engine/physics2d/Collider2D.h"
#include "units/FUnit.h"
#include "world/FPhysicsLayers.h"
#include "world/FTile.h"
#include "world/FWorld.h"

namespace game {

namespace {

// A unit with this tag does not block the sweep when the searching unit is the player; for other
// searchers it blocks as usual.
constexpr std::string_view cIgnoreInPather = "IgnoreInPather";
constexpr int cIgnoreListCapacity = 16;

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// FPath.

math::FPoint2 FPath::FirstWaypoint() const {
    return mWaypoints.empty() ? math::FPoint2::invalid : mWaypoints.front();
}

math::FPoint2 FPath::LastWaypoint() const {
    return mWaypoints.empty() ? math::FPoint2::invalid : mWaypoints.back();
}

math::FPoint2 FPath::GetWaypoint(int index) const {
    if (index < 0 || index >= NumberWaypoints()) return math::FPoint2::invalid;
    return mWaypoints[static_cast<std::size_t>(index)];
}

void FPath::AddWaypoints(const std::vector<math::FPoint2>& points) {
    mWaypoints.insert(mWaypoints.end(), points.begin(), points.end());
}

void FPath::InsertWaypoint(int index, math::FPoint2 point) {
    // Out-of-range indices are clamped, so -1 inserts at the front here, while RemoveWaypoint
    // reads -1 as the last point.
    const int at = std::clamp(index, 0, NumberWaypoints());
    mWaypoints.insert(mWaypoints.begin() + at, point);
}

void FPath::RemoveWaypoint(int index) {
    if (mWaypoints.empty()) return;
    // With three waypoints, -1 becomes 2 and -5 becomes 0. An index past the end removes nothing.
    if (index < 0) index = std::max(0, NumberWaypoints() + index);
    if (index >= NumberWaypoints()) return;
    mWaypoints.erase(mWaypoints.begin() + index);
}

// FPatherPoint.

void FPatherPoint::Init() {
    Point = math::FPoint2::invalid;
    PrevPoint = nullptr;
    Direction = 0;
    Cost = 0.0f;
    Estimate = 0.0f;
}

int FPatherPoint::CompareTo(const FPatherPoint& other) const {
    const float mine = Cost + Estimate;
    const float theirs = other.Cost + other.Estimate;
    if (mine < theirs) return -1;
    if (mine > theirs) return 1;
    return 0;
}

// FPather.

FPather::FPather(FWorld& world) : mWorld(&world) {
    const FProtoWorld* proto = world.ProtoWorld();
    mSizeX = proto ? proto->Width() : 0;
    mSizeY = proto ? proto->Height() : 0;
    mGridSize = mSizeX * mSizeY;
    // A tile enters the heap at most once per search, so one slot per tile is enough.
    mOpenPoints = core::FMinHeap<FPatherPoint*>(mGridSize);
    // Rounds up to whole 32-bit words: 100 tiles need (100 + 31) >> 5 = 4 words.
    const std::size_t words = static_cast<std::size_t>((mGridSize + cBitMask) >> cIndexShift);
    mProcessedPoints.assign(words, 0u);
    mPassablePoints.assign(words, 0u);
    // The heap, the parent links and mBest point into this vector, so it must not be resized after
    // construction.
    mPoints.resize(static_cast<std::size_t>(mGridSize));
    for (FPatherPoint& point : mPoints) point.Init();
    mIgnoreUnits.reserve(cIgnoreListCapacity);
    CleanUp();
}

// Resets the search state but not the nodes, because opening a tile overwrites each field of its
// node. Passable points are cleared too, so they must be added again after each clean-up.
void FPather::CleanUp() {
    mOpenPoints.Clear();
    std::fill(mProcessedPoints.begin(), mProcessedPoints.end(), 0u);
    std::fill(mPassablePoints.begin(), mPassablePoints.end(), 0u);
    mIgnoreUnits.clear();
    mBest = nullptr;
    mBestEstimate = cNoBestEstimate;
    mStart = math::FPoint2::invalid;
    mGoal = math::FPoint2::invalid;
    mStopRange = -1;
    mTerrainLayer = 0;
    mClean = true;
}

void FPather::AddIgnoreUnit(const FUnit& unit, bool clean) {
    AddIgnoreUnit(unit.ID, clean);
}

// Pass clean as true, or call CleanUp first, when a search has run since the last clean-up.
// Otherwise FindPath does its own clean-up and the ID added here is lost.
void FPather::AddIgnoreUnit(int unitID, bool clean) {
    if (clean) CleanUp();
    if (!Contains(mIgnoreUnits, unitID)) mIgnoreUnits.push_back(unitID);
}

void FPather::AddIgnoreUnits(const std::vector<FUnit*>& units, bool clean) {
    if (clean) CleanUp();
    for (const FUnit* unit : units)
        if (unit) mIgnoreUnits.push_back(unit->ID);
}

void FPather::AddIgnoreUnits(const std::vector<int>& unitIDs, bool clean) {
    if (clean) CleanUp();
    // Unlike the single-ID overload, the list overloads append without looking for duplicates, so
    // an ID may be held twice.
    mIgnoreUnits.insert(mIgnoreUnits.end(), unitIDs.begin(), unitIDs.end());
}

bool FPather::TestBit(const std::vector<std::uint32_t>& bits, int index) {
    // Index 70 lies in word 2 (70 >> 5) at bit 6 (70 & 31). The index must be inside the grid, as
    // nothing is checked here.
    return (bits[static_cast<std::size_t>(index >> cIndexShift)] & (1u << (index & cBitMask))) != 0;
}

void FPather::SetBit(std::vector<std::uint32_t>& bits, int index) {
    bits[static_cast<std::size_t>(index >> cIndexShift)] |= 1u << (index & cBitMask);
}

// Makes searches judge this tile by its terrain alone, whatever units stand on it. The unit sweep
// can still refuse a step onto it.
void FPather::AddPassablePoint(math::FPoint2 point) {
    if (!InGrid(point.x, point.y)) return;
    SetBit(mPassablePoints, GetTileIndex(point.x, point.y));
}

bool FPather::IsTerrainTilePassable(int x, int y) const {
    const FTile* tile = mWorld->GetTile({x, y});
    return tile && tile->TerrainPassable();
}

// The ignore list matters only when checkUnits is set. A missing tile counts as impassable.
bool FPather::IsTilePassable(int x, int y, const std::vector<int>* ignoreUnits, bool checkUnits) const {
    const FTile* tile = mWorld->GetTile({x, y});
    if (!tile) return false;
    return checkUnits ? tile->GetPassable(nullptr, ignoreUnits) : tile->TerrainPassable();
}

int FPather::DistanceToGoal(math::FPoint2 point, math::FPoint2 goal, bool singleAxis) {
    // For goal (5,6), the point (3,4) gives 1000 instead of 4, so an ordinary stop range never
    // accepts a point off the goal's row and column.
    if (singleAxis && point.x != goal.x && point.y != goal.y) return cSingleAxisOffLine;
    return point.ManhattanDistanceTo(goal);
}

bool FPather::CanUnitsSeeEachother(FUnit& unit1, FUnit& unit2, float distance, bool checkUnits) {
    return unit1.CanSee(&unit2, checkUnits) || distance < cArrivalTolerance;
}

void FPather::BuildPath(const FPatherPoint* end, FPath& path) {
    // Walks from the end back to the start, so each point goes in at the front to leave the route
    // in walking order.
    for (const FPatherPoint* node = end; node; node = node->PrevPoint) path.InsertWaypoint(0, node->Point);
}

void FPather::SmoothPath(FPath& path) {
    int i = 1;
    // The index stays put after a removal so that long runs collapse: (0,0), (1,0), (2,0), (3,0)
    // becomes (0,0), (3,0). The first and last points are never removed.
    while (i < path.NumberWaypoints() - 1) {
        const math::FPoint2 a = path.GetWaypoint(i - 1);
        const math::FPoint2 b = path.GetWaypoint(i);
        const math::FPoint2 c = path.GetWaypoint(i + 1);
        const bool inLine = (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
        if (inLine)
            path.RemoveWaypoint(i);
        else
            ++i;
    }
}

bool FPather::AddFirstOpenNode(math::FPoint2 start, math::FPoint2 goal) {
    const int index = GetTileIndex(start.x, start.y);
    // The index alone cannot prove a point is on the map: on a grid 10 wide, (-1,1) gives index 9,
    // which is tile (9,0).
    if (!InGrid(start.x, start.y) || !InGridIndex(index)) {
        core::FLog::Warning("FPather::AddFirstOpenNode: FirstOpenNode is off the map!");
        return false;
    }
    FPatherPoint& node = mPoints[static_cast<std::size_t>(index)];
    node.Point = start;
    node.Cost = 0.0f;
    node.Direction = cDirNone;
    node.PrevPoint = nullptr;
    node.Estimate = static_cast<float>(std::abs(start.x - goal.x) + std::abs(start.y - goal.y));
    mOpenPoints.Insert(&node);
    SetBit(mProcessedPoints, index);
    AddPassablePoint(start);
    return true;
}

void FPather::AddOpenNode(math::FPoint2 point, int direction, FPatherPoint* previous, math::FPoint2 goal,
                          bool isPlayer) {
    const int index = GetTileIndex(point.x, point.y);
    if (!InGrid(point.x, point.y) || !InGridIndex(index)) {
        core::FLog::Warning("FPather::AddOpenNode: OpenNode is off the map!");
        return;
    }
    // A diagonal step from a node of cost 2 onto a tile with an extra cost of 3 gives 2 + 1.414 +
    // 3 = 6.414.
    float cost = previous->Cost;
    cost += point.x == previous->Point.x || point.y == previous->Point.y ? cStraightCost : cDiagonalCost;
    // A tile refused here keeps its processed bit clear, so another neighbour may try it again.
    if (const FTile* tile = mWorld->GetTile(point)) {
        // Player routes keep off tiles that units make all but impassable, unless that is where they go.
        if (isPlayer && tile->AdditionalPathingCost() >= FTile::cSoftImpassableThreshold && point != goal) return;
        cost += static_cast<float>(tile->AdditionalPathingCost());
    }
    FPatherPoint& node = mPoints[static_cast<std::size_t>(index)];
    node.Point = point;
    node.Direction = direction;
    node.PrevPoint = previous;
    node.Cost = cost;
    node.Estimate = static_cast<float>(std::abs(point.x - goal.x) + std::abs(point.y - goal.y));
    mOpenPoints.Insert(&node);
    // Marking on insertion, not on extraction, keeps a tile from entering the heap twice. The node
    // that opens a tile first therefore stays its parent.
    SetBit(mProcessedPoints, index);
}

// Sweeps a circle along one step and reports whether no obstructing unit is in the way. The two
// points must be neighbouring tiles: equal points would divide by zero, and the sweep length is
// only ever 1 or 1.414.
bool FPather::CheckUnits(math::FPoint2 from, math::FPoint2 to, bool sourceIsPlayer) {
    if (!mWorld->GetTile(from)) return false;
    const engine::Vector2 origin{static_cast<float>(from.x), static_cast<float>(from.y)};
    const engine::Vector2 step{static_cast<float>(to.x - from.x), static_cast<float>(to.y - from.y)};
    const engine::Vector2 direction = step / std::sqrt(step.x * step.x + step.y * step.y);
    const float distance = from.x == to.x || from.y == to.y ? cStraightCost : cDiagonalCost;
    const int ignoreRaycast = FPhysicsLayers::IgnoreRaycastIndex();
    // A negative index means there is no such layer to leave out, and it must not reach the shift.
    const engine::Physics2D::LayerMask mask =
        ignoreRaycast >= 0 ? engine::Physics2D::cAllLayers & ~(1u << ignoreRaycast) : engine::Physics2D::cAllLayers;
    const int hits = engine::Physics2D::CircleCast(origin, cSweepRadius, direction, distance, mRaycastHits, mask);
    for (int i = 0; i < hits; ++i) {
        const engine::RaycastHit2D& hit = mRaycastHits[static_cast<std::size_t>(i)];
        if (!hit.collider || !hit.collider->Owner() || hit.IsTrigger()) continue;
        const engine::Vector2 ahead = hit.point - origin;
        // The circle also touches things behind its centre. Going east from (5,5), a contact at
        // (4.6,5.2) projects to -0.4 and is skipped, so a unit can step away from a neighbour it
        // touches.
        if (ahead.x * direction.x + ahead.y * direction.y < 0.0f) continue;
        FUnit* unit = mWorld->GetUnitFromGO(hit.collider->Owner());
        // Colliders that belong to no unit do not block here; terrain is judged by the tile tests.
        if (!unit || !unit->Obstructs() || Contains(mIgnoreUnits, unit->ID)) continue;
        if (sourceIsPlayer && unit->IsTag(cIgnoreInPather)) continue;
        return false;
    }
    return true;
}

FPather::PathResult FPather::FindPath(math::FPoint2 start, math::FPoint2 goal, FUnit* sourceUnit, FUnit* targetUnit,
                                      FPath& path, int stopRange, bool smooth, math::FPoint2 minTile,
                                      math::FPoint2 maxTile, bool singleAxis, bool checkUnits) {
    // Ignored IDs added since an explicit clean-up belong to this search; those of an earlier search do not.
    if (!mClean) CleanUp();
    // Cleared before the search adds its own IDs, so the next call starts from a clean-up unless
    // the caller has made one.
    mClean = false;
    mStart = start;
    mGoal = goal;
    mStopRange = stopRange;
    // Units sharing the start tile are ignored for the whole search, not just for the first step.
    if (sourceUnit) {
        AddIgnoreUnit(sourceUnit->ID, false);
        if (const FTile* tile = mWorld->GetTile(start))
            for (const auto& unit : tile->Units()) AddIgnoreUnit(unit->ID, false);
    }
    if (targetUnit) AddIgnoreUnit(targetUnit->ID, false);
    // The null test keeps a search without a source unit from counting as the player's when there
    // is no player.
    const bool isPlayer = sourceUnit && sourceUnit == FWorld::Player.Get();
    // When true, both unit pointers are non-null, which the edge test in the loop relies on.
    const bool obstructingTarget = sourceUnit && targetUnit && targetUnit->Obstructs();

    // A walk to a unit ends at its edge, also when the unit could be stood on: a search from there must find it in
    // range, or each arrival beside a unit that does not obstruct would queue another walk to it.
    if (sourceUnit && targetUnit) {
        // With a stop range of 2, an edge distance up to 2.02 counts as arrived.
        const float d = sourceUnit->DistanceToUnitEdge(targetUnit, singleAxis);
        if (d <= cArrivalTolerance + static_cast<float>(stopRange) &&
            CanUnitsSeeEachother(*sourceUnit, *targetUnit, d, checkUnits))
            return PathResult::InRangeAtStart;
    }
    // An obstructing target is left to the edge test above. With a stop range of -1 this never
    // holds, so a search from the goal itself goes on and returns Complete with one waypoint.
    if (!obstructingTarget && DistanceToGoal(start, goal, singleAxis) <= stopRange) return PathResult::InRangeAtStart;
    if (!AddFirstOpenNode(start, goal)) return PathResult::Fail;

    const bool windowed = minTile != math::FPoint2::invalid && maxTile != math::FPoint2::invalid;
    bool success = false;
    // Ends at the node limit or when the heap runs dry; mBest then gives the partial route.
    for (int taken = 0; taken < cMaxNodesTaken && mOpenPoints.Count() > 0 && !success; ++taken) {
        FPatherPoint* node = mOpenPoints.ExtractMin();
        const math::FPoint2 p = node->Point;
        // The start always qualifies, so there is a best node from the first round on. Other tiles
        // are tested without the ignore list: a route may cross a tile held by an ignored unit
        // without choosing it as its partial end. The arrival tests below run only for nodes that
        // qualify.
        const bool becameBest = p == goal || p == start ||
                                (IsTilePassable(p.x, p.y, nullptr, checkUnits) && node->Estimate < mBestEstimate);
        if (becameBest) {
            mBest = node;
            mBestEstimate = node->Estimate;
            const int c = DistanceToGoal(p, goal, singleAxis);
            bool seen = true;
            bool atTarget = false;
            if (obstructingTarget) {
                const float e = targetUnit->DistanceToUnitEdge(
                    engine::Vector3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f), singleAxis, cSweepRadius);
                seen = CanUnitsSeeEachother(*sourceUnit, *targetUnit, e, checkUnits);
                atTarget = seen && e <= cArrivalTolerance + static_cast<float>(stopRange);
            }
            if (c <= 0 || p == goal || atTarget) success = true;
            // With goal (5,5) and stop range 2, the search may end at (4,4). The start is excluded
            // because its range was settled before the loop; an obstructing target must also be
            // seen.
            if (seen && stopRange >= 0 && c <= stopRange && p != start) success = true;
            if (success) break;
        }
        // A node reached by an east step has mask 398, bits 1, 2, 3, 7 and 8, so it may go on E,
        // NE, N, S or SE. The start has no direction and may go all eight ways.
        const int allowed = ValidNextDirMask[static_cast<std::size_t>(node->Direction)];
        for (int dir = cDirE; dir <= cDirSE; ++dir) {
            if ((allowed & DirectionFlag(dir)) == 0) continue;
            if (singleAxis && dir != cDirE && dir != cDirN && dir != cDirW && dir != cDirS) continue;
            const math::FPoint2 next{p.x + cDeltasByDirX[static_cast<std::size_t>(dir)],
                                     p.y + cDeltasByDirY[static_cast<std::size_t>(dir)]};
            // Must come before the index is used, since the bit tests do not check their range.
            if (!InGrid(next.x, next.y)) continue;
            if (windowed && (next.x < minTile.x || next.x > maxTile.x || next.y < minTile.y || next.y > maxTile.y))
                continue;
            const int index = GetTileIndex(next.x, next.y);
            const bool passable = TestBit(mPassablePoints, index)
                                      ? IsTerrainTilePassable(next.x, next.y)
                                      : IsTilePassable(next.x, next.y, &mIgnoreUnits, checkUnits);
            if (!passable || TestBit(mProcessedPoints, index)) continue;
            // A diagonal step from (2,2) to (3,3) needs passable terrain at (2,3) and (3,2) as
            // well. For a straight step the pair is the two tiles of the step itself.
            if (!IsTerrainTilePassable(p.x, next.y) || !IsTerrainTilePassable(next.x, p.y)) continue;
            // The physics sweep runs last, only for steps that passed the tile tests. A refused
            // tile stays unprocessed and may still be entered from another side.
            if (checkUnits && !CheckUnits(p, next, isPlayer)) continue;
            AddOpenNode(next, dir, node, goal, isPlayer);
        }
    }

    if (!mBest) return PathResult::Fail;
    BuildPath(mBest, path);
    // A partial route holding only the start is no progress and counts as failure, though that one
    // point stays in the caller's path.
    if (!success && path.NumberWaypoints() < 2) return PathResult::Fail;
    if (smooth) SmoothPath(path);
    return success ? PathResult::Complete : PathResult::Partial;
}

}  // namespace game
