/*
 * Tests a triangle tree over fixed-point vertices: how it is built and split, how rays find the
 * nearest hit, and how it is stored, placed, drawn and made from engine meshes. Small hand-made
 * squares give cases whose leaves and distances can be worked out by hand, and a random soup is
 * checked against a plain loop over the triangles. The helpers walk the nodes directly, taking a
 * node with Indices as a leaf and following Left and Right otherwise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "engine/render/Mesh.h"
#include "math/FFixAABBTreeMesh.h"
#include "math/FFixedAABBTreeExtensions.h"
#include "math/FMathUtil.h"
#include "math/FixedPointGlm.h"
#include "math/FixedPointTestValues.h"
#include "support/CapturedLog.h"
#include "support/EngineFixture.h"

namespace {

using fixed_point_test::V;
using math::FFixAABBNode;
using math::FFixAABBTreeMesh;
using math::Fix64;
using math::FixMatrix4x4;
using math::FixQuaternion;
using math::FixVector3;

/// A flat square of two triangles at height y.
void AddSquare(std::vector<FixVector3>& vertices, std::vector<int>& indices, double x, double y, double z) {
    // Indices are offset by the vertices already present, so repeated calls gather squares into
    // one mesh.
    const int first = static_cast<int>(vertices.size());
    for (const FixVector3& v : {V(x, y, z), V(x + 1, y, z), V(x, y, z + 1), V(x + 1, y, z + 1)}) vertices.push_back(v);
    // The two triangles share the diagonal from (x + 1, z) to (x, z + 1).
    indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
}

// Counts leaves recursively. A node with neither indices nor children counts as zero, which is
// what an empty tree gives.
int LeafCount(const FFixAABBNode& node) {
    if (node.Indices) return 1;
    return (node.Left ? LeafCount(*node.Left) : 0) + (node.Right ? LeafCount(*node.Right) : 0);
}

// Sums the indices held in the leaves, which shows whether splitting lost or repeated any.
std::size_t LeafIndexCount(const FFixAABBNode& node) {
    if (node.Indices) return node.Indices->size();
    return (node.Left ? LeafIndexCount(*node.Left) : 0) + (node.Right ? LeafIndexCount(*node.Right) : 0);
}

/// The nearest hit by testing every triangle in order.
bool BruteForce(const FFixAABBTreeMesh& tree, std::span<const int> indices, const FixVector3& origin,
                const FixVector3& dir, Fix64& t) {
    bool hit = false;
    // Stays at the maximum on a miss, so callers should look at t only after a true result.
    t = Fix64::MaxValue;
    const auto& v = tree.Vertices();
    // Written as i + 2 < size so that short lists do not wrap the unsigned size, and one or two
    // leftover indices are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Fix64 tt = Fix64::Zero;
        if (math::FMathUtil::RayIntersectTriangle(origin, dir, v[indices[i]], v[indices[i + 1]], v[indices[i + 2]],
                                                  tt) &&
            tt < t) {
            // The strict comparison keeps the first of equally distant triangles.
            t = tt;
            hit = true;
        }
    }
    return hit;
}

TEST(FFixAABBTree, OneTriangleIsARootLeaf) {
    const std::vector<FixVector3> vertices{V(0, 0, 0), V(1, 0, 0), V(0, 0, 1)};
    // The arguments after the indices are the most triangles a leaf may hold, the depth limit, the
    // simple x/z split and a progress callback.
    FFixAABBTreeMesh tree(vertices, {0, 1, 2}, 4, 10, false, nullptr);
    ASSERT_NE(tree.Root(), nullptr);
    EXPECT_EQ(tree.Root()->Indices, (std::vector<int>{0, 1, 2}));
    Fix64 t;
    EXPECT_TRUE(tree.RayIntersect(V(0.25, 2, 0.25), FixVector3::down, t));
    // The direction has unit length, so t is the distance from height 2 down to 0.
    EXPECT_EQ(t, Fix64::Two);
    EXPECT_FALSE(tree.RayIntersect(V(2, 2, 0.25), FixVector3::down, t));
    FixVector3 point;
    EXPECT_TRUE(tree.RayIntersect(V(0.25, 2, 0.25), FixVector3::down, point));
    EXPECT_EQ(point, V(0.25, 0, 0.25));
    // A tree built from nothing answers with a miss.
    EXPECT_FALSE(FFixAABBTreeMesh().RayIntersect(V(0.25, 2, 0.25), FixVector3::down, t));
}

TEST(FFixAABBTree, TheNearestOfOverlappingTrianglesWins) {
    std::vector<FixVector3> vertices;
    std::vector<int> indices;
    // The heights come out as 0, 1, 2, 3, 4, 7, 6, 7, so the order of the list is not the order of
    // height.
    for (int i = 0; i < 8; ++i) AddSquare(vertices, indices, 0, i == 5 ? 7 : i, 0);  // the top square is at 7
    FFixAABBTreeMesh tree(vertices, indices, 1, 10, false, nullptr);
    // With a single leaf the search would never have to choose between nodes.
    EXPECT_GT(LeafCount(*tree.Root()), 1);
    Fix64 t;
    ASSERT_TRUE(tree.RayIntersect(V(0.3, 10, 0.4), FixVector3::down, t));
    // From height 10 down to the top square at 7; the upward ray below meets the square at 0 after
    // 10.
    EXPECT_EQ(t, Fix64(3));
    ASSERT_TRUE(tree.RayIntersect(V(0.3, -10, 0.4), FixVector3::up, t));
    EXPECT_EQ(t, Fix64(10));
}

TEST(FFixAABBTree, LimitsThatMakeASingleLeaf) {
    std::vector<FixVector3> vertices;
    std::vector<int> indices;
    // Six squares make twelve triangles.
    for (int i = 0; i < 6; ++i) AddSquare(vertices, indices, i, 0, 0);
    // A depth limit of zero forbids any split.
    EXPECT_TRUE(FFixAABBTreeMesh(vertices, indices, 1, 0, false, nullptr).Root()->Indices);
    // The limit counts triangles, not indices: twelve fit into one leaf, and a limit of eleven
    // forces a split.
    EXPECT_TRUE(FFixAABBTreeMesh(vertices, indices, 12, 10, false, nullptr).Root()->Indices);
    EXPECT_FALSE(FFixAABBTreeMesh(vertices, indices, 11, 10, false, nullptr).Root()->Indices);
    // With every corner at one point the box has no extent to split, so the tree stays one leaf
    // even though its two triangles exceed the limit of one.
    const std::vector<FixVector3> same(4, V(2, 3, 4));
    EXPECT_TRUE(FFixAABBTreeMesh(same, {0, 1, 2, 1, 2, 3}, 1, 10, false, nullptr).Root()->Indices);
}

TEST(FFixAABBTree, SimpleSplitsAlternateBetweenXAndZ) {
    std::vector<FixVector3> vertices;
    std::vector<int> indices;
    // Squares one unit wide stand two units apart, which leaves gaps where halves can separate
    // cleanly. The heights vary, yet must not affect the choice of axis.
    for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z) AddSquare(vertices, indices, x * 2, (x * 7 + z * 3) % 5, z * 2);
    FFixAABBTreeMesh tree(vertices, indices, 2, 10, true, nullptr);
    const FFixAABBNode& root = *tree.Root();
    // The levels go x, then z, then x again; each check asks that the left half end before the
    // right one begins.
    EXPECT_LE(root.Left->AABB.Max().x, root.Right->AABB.Min().x);
    EXPECT_LE(root.Left->Left->AABB.Max().z, root.Left->Right->AABB.Min().z);
    EXPECT_LE(root.Left->Left->Left->AABB.Max().x, root.Left->Left->Right->AABB.Min().x);
    EXPECT_TRUE(tree.SimpleXZSplit());
}

TEST(FFixAABBTree, HeightFieldLeavesAreCells) {
    std::vector<FixVector3> grid;
    // A chequerboard of heights 0 and 1 over nine points, which makes four cells.
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) grid.push_back(V(x, (x + z) % 2, z));
    std::vector<float> progress;
    const auto tree = FFixAABBTreeMesh::CreateFromHeightfield(grid, 3, 3, Fix64::One, Fix64::One, 2, 10,
                                                              [&](float p) { progress.push_back(p); });
    const FFixAABBNode& root = *tree->Root();
    EXPECT_EQ(root.Left->AABB.Max().z, Fix64::One);  // split in z first
    EXPECT_EQ(root.Left->Left->AABB.Max().x, Fix64::One);
    // Points are numbered row by row, three to a row, so the first cell has corners 0, 1, 3 and 4.
    // Its triangles share the diagonal from 0 to 4.
    EXPECT_EQ(root.Left->Left->Indices, (std::vector<int>{0, 3, 4, 0, 4, 1}));
    EXPECT_EQ(LeafCount(root), 4);
    EXPECT_EQ(root.AABB.Max(), V(2, 1, 2));
    // Four leaves, each reported as a quarter of the work.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));

    Fix64 t;
    // The cell's other two corners are at height 1, so a diagonal running the other way would be
    // hit after 4 instead of 5.
    ASSERT_TRUE(tree->RayIntersect(V(1.5, 5, 1.5), FixVector3::down, t));
    EXPECT_EQ(t, Fix64(5));  // on the cell's diagonal, between two corners at height 0

    // Too small a leaf limit splits a cell into itself and an empty half until the depth runs out.
    const auto deep = FFixAABBTreeMesh::CreateFromHeightfield(grid, 3, 3, Fix64::One, Fix64::One, 1, 4, nullptr);
    // The depth limit is what ends the splitting here, and the ray below must still find its cell
    // among the empty halves.
    EXPECT_EQ(deep->Root()->GetMaxDepth(0), 4);
    ASSERT_TRUE(deep->RayIntersect(V(1.5, 5, 1.5), FixVector3::down, t));
}

TEST(FFixAABBTree, ProgressRisesToOne) {
    std::vector<FixVector3> vertices;
    std::vector<int> indices;
    for (int i = 0; i < 9; ++i) AddSquare(vertices, indices, i % 3, i, i / 3);
    std::vector<float> progress;
    FFixAABBTreeMesh tree(vertices, indices, 3, 10, false, [&](float p) { progress.push_back(p); });
    ASSERT_FALSE(progress.empty());
    // Equal neighbouring values pass, so progress may repeat but never fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST(FFixAABBTree, TrailingIndicesBelongToNoTriangle) {
    std::vector<FixVector3> vertices;
    std::vector<int> indices;
    AddSquare(vertices, indices, 0, 0, 0);
    AddSquare(vertices, indices, 5, 0, 0);
    // Twelve indices form four triangles and these two are left over. A root leaf keeps the list
    // as given, 14 long, while splitting hands whole triangles to the leaves and drops the rest.
    indices.insert(indices.end(), {0, 1});
    EXPECT_EQ(FFixAABBTreeMesh(vertices, indices, 4, 10, false, nullptr).Root()->Indices->size(), 14u);
    FFixAABBTreeMesh split(vertices, indices, 1, 10, false, nullptr);
    EXPECT_EQ(LeafIndexCount(*split.Root()), 12u);
}

TEST(FFixAABBTree, RandomRaysFindTheNearestHitOfAllTriangles) {
    fixed_point_glm::RandomInput input(21);
    std::vector<FixVector3> vertices;
    std::vector<int> indices;
    for (int i = 0; i < 300; ++i) {
        const FixVector3 centre = input.Vector(-10, 10);
        for (int k = 0; k < 3; ++k) {
            indices.push_back(static_cast<int>(vertices.size()));
            // Every triangle has its own three vertices, scattered closely around a random centre.
            vertices.push_back(centre + input.Vector(-1.5, 1.5));
        }
    }
    // Both ways of splitting must give the same answers as the plain loop, and so must a copy that
    // went through the binary form.
    for (bool simple : {false, true}) {
        FFixAABBTreeMesh tree(vertices, indices, 4, 12, simple, nullptr);
        core::FBinWriter writer;
        tree.BinWrite(writer);
        core::FBinReader reader(*writer.GetBytes());
        const auto read = FFixAABBTreeMesh::CreateFromBinReader(reader);
        int hits = 0;
        for (int r = 0; r < 300; ++r) {
            const FixVector3 origin = input.Vector(-15, 15);
            // Aiming at a point in the inner region makes hits frequent enough to be worth
            // comparing.
            const FixVector3 dir = (input.Vector(-6, 6) - origin).normalized();
            Fix64 expected, actual, fromRead;
            const bool hit = BruteForce(tree, indices, origin, dir, expected);
            ASSERT_EQ(tree.RayIntersect(origin, dir, actual), hit) << r;
            ASSERT_EQ(read->RayIntersect(origin, dir, fromRead), hit) << r;
            // After a miss the distances carry no agreed value.
            if (!hit) continue;
            ++hits;
            // No tolerance: the tree may skip triangles, but must not change the distance found.
            EXPECT_EQ(actual, expected) << r;
            EXPECT_EQ(fromRead, expected) << r;
        }
        // Guards against a run that passes because hardly any ray hit.
        EXPECT_GT(hits, 50);
    }
}

TEST(FFixAABBTree, PlacedByAMatrix) {
    std::vector<FixVector3> vertices;
    std::vector<int> indices;
    AddSquare(vertices, indices, 0, 0, 0);
    FFixAABBTreeMesh tree(vertices, indices, 1, 10, false, nullptr);
    FixVector3 point;
    // The ray and the returned point are in world space. The square now covers x from 10 to 11 at
    // height 2, so a ray over its old place misses.
    ASSERT_TRUE(tree.RayIntersect(FixMatrix4x4::Translate(V(10, 2, 0)), V(10.5, 5, 0.5), FixVector3::down, point));
    EXPECT_EQ(point, V(10.5, 2, 0.5));
    EXPECT_FALSE(tree.RayIntersect(FixMatrix4x4::Translate(V(10, 2, 0)), V(0.5, 5, 0.5), FixVector3::down, point));

    // Stood up: a quarter turn about x takes the square's z onto -y, and it is twice as large.
    const FixQuaternion turn = FixQuaternion::RotateX(Fix64(90));
    // The square now spans x from 0 to 2 and y from -2 to 0 in the plane z = 3, and the ray meets
    // its centre.
    ASSERT_TRUE(tree.RayIntersect(V(0, 0, 3), turn, V(2, 2, 2), V(1, -1, -5), FixVector3::forward, point));
    EXPECT_NEAR(static_cast<double>(point.z), 3, 1e-6);
    math::FFixTransform placed(FixMatrix4x4::TRS(V(0, 0, 3), turn, V(2, 2, 2)));
    FixVector3 viaTransform;
    ASSERT_TRUE(tree.RayIntersect(placed, V(1, -1, -5), FixVector3::forward, viaTransform));
    // Position, turn and scale given separately must agree exactly with the same placement given
    // as a transform.
    EXPECT_EQ(viaTransform, point);
}

TEST(FFixAABBTree, EmptyLeavesComeBackWithoutIndices) {
    FFixAABBTreeMesh tree;
    core::FBinWriter writer;
    tree.BinWrite(writer);
    core::FBinReader reader(*writer.GetBytes());
    // Reading gives the tree a root even though nothing was stored in it; that root has no
    // indices, and rays miss it.
    tree.BinRead(reader);
    ASSERT_NE(tree.Root(), nullptr);
    EXPECT_FALSE(tree.Root()->Indices);
    Fix64 t;
    EXPECT_FALSE(tree.RayIntersect(V(0, 1, 0), FixVector3::down, t));
}

TEST(FFixAABBTree, FromEngineMeshes) {
    testing_support::CapturedLog log;
    const std::vector<engine::Vector3> positions{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    // Two lists of 3 and 6 indices are joined into one of 9. Their three triangles are below the
    // limit of 8, so the root holds them all.
    const std::vector<std::vector<std::uint32_t>> two{{0, 1, 2}, {1, 3, 2, 0, 1, 3}};
    const auto tree = math::FFixedAABBTreeExtensions::CreateFromMesh(positions, two, 8, 4, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Root()->Indices->size(), 9u);
    EXPECT_EQ(log.Problems(), 0u);

    const std::vector<std::vector<std::uint32_t>> four{{0, 1, 2, 3}};
    // Each refused input returns null and logs its own message once, so the counts below also show
    // that one failure does not trigger another's message.
    EXPECT_EQ(math::FFixedAABBTreeExtensions::CreateFromMesh(positions, four, 8, 4, nullptr), nullptr);
    EXPECT_EQ(log.CountContaining("Bad number of indices in mesh! Should be divisible by 3, but got: 4"), 1u);
    EXPECT_EQ(math::FFixedAABBTreeExtensions::CreateFromMesh(positions, {}, 8, 4, nullptr), nullptr);
    EXPECT_EQ(math::FFixedAABBTreeExtensions::CreateFromMesh(nullptr, 8, 4, nullptr), nullptr);
    EXPECT_EQ(log.CountContaining("No triangles in mesh!"), 1u);
    EXPECT_EQ(log.CountContaining("Mesh is null!"), 1u);
}

TEST(FFixAABBTree, GizmosDrawEveryBoxAndTheLeafTriangles) {
    // Records the draw calls in order instead of drawing.
    struct Recorder : math::IGizmoDrawing {
        std::vector<engine::Color> boxes;
        int lines = 0;
        void DrawWireCube(const engine::Vector3&, const engine::Vector3&, engine::Color c) override {
            boxes.push_back(c);
        }
        void DrawLine(const engine::Vector3&, const engine::Vector3&, engine::Color) override { ++lines; }
    } recorder;
    std::vector<FixVector3> vertices;
    std::vector<int> indices;
    AddSquare(vertices, indices, 0, 0, 0);
    AddSquare(vertices, indices, 3, 0, 0);
    FFixAABBTreeMesh tree(vertices, indices, 2, 10, false, nullptr);
    math::FFixedAABBTreeExtensions::DrawGizmos(tree, recorder);
    // The root and its two leaves.
    ASSERT_EQ(recorder.boxes.size(), 3u);
    // The root is drawn first, in a colour of its own.
    EXPECT_EQ(recorder.boxes[0], (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(recorder.boxes[1], (engine::Color{0, 0, 0, 0}));
    // Four triangles of three edges; the diagonal shared within a square is drawn twice.
    EXPECT_EQ(recorder.lines, 12);
}

// Supplies the engine set-up for the test that creates a real engine mesh; the tests above work
// from plain arrays.
class FFixAABBTreeEngineTest : public testing_support::EngineFixture {};

TEST_F(FFixAABBTreeEngineTest, AnEngineMeshIsOneListOfTriangles) {
    auto mesh = engine::Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    const auto tree = math::FFixedAABBTreeExtensions::CreateFromMesh(mesh.Get(), 1, 4, nullptr);
    ASSERT_NE(tree, nullptr);
    FixVector3 point;
    // x + z is 1.5, beyond the diagonal, so the hit is on the second triangle.
    ASSERT_TRUE(tree->RayIntersect(V(0.75, 3, 0.75), FixVector3::down, point));
    EXPECT_EQ(point, V(0.75, 0, 0.75));
}

}  // namespace
