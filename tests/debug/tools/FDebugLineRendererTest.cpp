/*
 * Checks how debug lines become vertices, indices and meshes, and how the config editor and the
 * collision volumes behave without a desktop or a sphere template. Lines and shapes are appended
 * to batches of points, colours and index pairs, a new batch starting when a line would reach the
 * vertex limit, and an enabled renderer copies changed batches into meshes as frames run. Most
 * checks therefore read the batch directly, and the one on meshes has to step frames first. The
 * last test swaps in a host that records calls instead of a real phone.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "debug/tools/FDebugCollisionVolumeRenderer.h"
#include "debug/tools/FDebugFileEditor.h"
#include "debug/tools/FDebugLineRenderer.h"
#include "engine/platform/Host.h"
#include "support/CapturedLog.h"
#include "support/EngineFixture.h"

namespace debug_tests {
namespace {

using game::FDebugLineRenderer;
using V = engine::Vector3;

const engine::Color cRed{1, 0, 0, 1};
const engine::Color cBlue{0, 0, 1, 1};

class FDebugLineRendererTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mLines = FDebugLineRenderer::Create(nullptr, "Lines");
    }
    // The shared temporary renderer is static, so it is reset here as well, or a later test would
    // be handed one from an engine that has been torn down.
    void TearDown() override {
        mLines->Destroy();
        FDebugLineRenderer::ResetTemp();
        EngineFixture::TearDown();
    }
    // The number must be that of an existing batch. The reference is fetched anew for each check,
    // since adding lines or clearing may change the list.
    game::FDebugLineRendererMeshObject& Batch(int i) { return *mLines->MeshObjects()[static_cast<std::size_t>(i)]; }
    /// The segments of the first batch as pairs of points.
    std::vector<std::array<V, 2>> Segments() {
        std::vector<std::array<V, 2>> segments;
        const auto& batch = Batch(0);
        // Comparing i + 1 with the size keeps an empty list out of the loop, where size() - 1
        // would wrap around to a huge number, and passes over a last index without a partner.
        for (std::size_t i = 0; i + 1 < batch.mIndices.size(); i += 2)
            segments.push_back({batch.mPoints[batch.mIndices[i]], batch.mPoints[batch.mIndices[i + 1]]});
        return segments;
    }
    /// A strip of `count` points along x.
    static std::vector<V> Strip(int count) {
        std::vector<V> points(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) points[static_cast<std::size_t>(i)] = {static_cast<float>(i), 0, 0};
        return points;
    }

    FDebugLineRenderer* mLines = nullptr;
};

TEST_F(FDebugLineRendererTest, LinesAndStripsNumberTheirVerticesInOrderAndJoinConsecutivePoints) {
    EXPECT_FALSE(mLines->IsEnabled());
    mLines->AddLine({0, 0, 0}, {1, 0, 0}, cRed, cBlue);
    mLines->AddLineStrip({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}, cRed);
    // The line takes vertices 0 and 1, the strip 2, 3 and 4. A strip of three points gives two
    // segments that share vertex 3, and no segment links vertex 1 to vertex 2.
    EXPECT_EQ(Batch(0).NumVerts(), 5);
    EXPECT_EQ(Batch(0).mIndices, (std::vector<std::uint32_t>{0, 1, 2, 3, 3, 4}));
    EXPECT_EQ(Batch(0).mColors[1], cBlue);

    testing_support::CapturedLog log;
    // One point makes no segment, so the strip is refused with a log message. The circle, given
    // false as its last argument, adds no vertices either.
    mLines->AddLineStrip({{5, 5, 5}}, cRed);
    mLines->AddCircle({0, 0, 0}, 3.0f, 12, cRed, false);
    EXPECT_EQ(Batch(0).NumVerts(), 5);
    EXPECT_EQ(log.CountContaining("Invalid AddLineStrip length"), 1u);

    mLines->Clear();
    // After Clear the numbering starts again at 0 and one batch is enough; indices left from
    // before would point past the two new vertices.
    mLines->AddLine({0, 0, 0}, {1, 0, 0}, cRed, cRed);
    EXPECT_EQ(mLines->MeshObjects().size(), 1u);
    EXPECT_EQ(Batch(0).mIndices, (std::vector<std::uint32_t>{0, 1}));
}

TEST_F(FDebugLineRendererTest, PointsBoxesAndGroundRectanglesAreTheirLines) {
    // The size is the full length of each arm, so 2 reaches 1 unit to either side of the centre.
    // The order of the arms is y, x, z.
    mLines->AddPoint({0, 0, 0}, 2.0f, cRed, true);
    EXPECT_EQ(Segments(), (std::vector<std::array<V, 2>>{
                              {V{0, 1, 0}, V{0, -1, 0}}, {V{-1, 0, 0}, V{1, 0, 0}}, {V{0, 0, 1}, V{0, 0, -1}}}));
    mLines->Clear();
    mLines->AddQuadXZ(1, 2, 3, 4, cRed);
    // Four corners need five vertices, because the strip closes by repeating its first corner (1,
    // 0, 2) as the end of the fourth side.
    EXPECT_EQ(Batch(0).NumVerts(), 5);
    const auto quad = Segments();
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_EQ(quad.back()[1], (V{1, 0, 2}));
    mLines->Clear();
    mLines->AddAABB({{0, 0, 0}, {1, 2, 3}}, cRed);
    const auto box = Segments();
    ASSERT_EQ(box.size(), 12u);
    // One edge is sampled from each part of the box: number 0 lies at the bottom, number 4 stands
    // upright, and number 11 closes the top. Their places in the list are part of the check.
    EXPECT_EQ(box[0], (std::array<V, 2>{V{0, 0, 0}, V{0, 0, 3}}));
    EXPECT_EQ(box[4], (std::array<V, 2>{V{0, 0, 0}, V{0, 2, 0}}));
    EXPECT_EQ(box[11], (std::array<V, 2>{V{1, 2, 0}, V{0, 2, 0}}));
}

TEST_F(FDebugLineRendererTest, ABatchTakesLinesOnlyWhileItStaysUnderTheVertexLimit) {
    struct Case {
        int filled;
        bool staysInFirst;
    };
    // With M as the limit, M - 2 vertices plus a line's 2 would make M, which is already too many,
    // so a second batch starts. M - 3 plus 2 makes M - 1 and still fits.
    for (const Case& c :
         {Case{FDebugLineRenderer::cMaxVerts - 2, false}, Case{FDebugLineRenderer::cMaxVerts - 3, true}}) {
        FDebugLineRenderer* lines = FDebugLineRenderer::Create(nullptr, "Case");
        lines->AddLineStrip(Strip(c.filled), cRed);
        lines->AddLine({0, 5, 0}, {1, 5, 0}, cRed, cRed);
        EXPECT_EQ(lines->MeshObjects().size(), c.staysInFirst ? 1u : 2u) << c.filled;
        // A line is not split between batches: the first holds either both of its new vertices or
        // neither.
        EXPECT_EQ(lines->MeshObjects().front()->NumVerts(), c.filled + (c.staysInFirst ? 2 : 0)) << c.filled;
        lines->Destroy();
    }
    // Global numbers run through the batches in order: the last vertex of the first, then the second's.
    mLines->Clear();
    mLines->AddLineStrip(Strip(FDebugLineRenderer::cMaxVerts - 2), cRed);
    mLines->AddLine({0, 5, 0}, {1, 5, 0}, cRed, cRed);
    // The first batch holds M - 2 vertices, numbered 0 to M - 3, so last + 1 and last + 2 are the
    // two in the second batch. A range of 2 from last thus colours one vertex on each side of the
    // border.
    const int last = FDebugLineRenderer::cMaxVerts - 3;
    mLines->ChangeColorsAtRange(last, 2, cBlue);
    EXPECT_EQ(Batch(0).mColors.back(), cBlue);
    EXPECT_EQ(Batch(1).mColors.front(), cBlue);
    EXPECT_EQ(Batch(1).mColors.back(), cRed);
    mLines->ChangePos(last + 2, {9, 9, 9});
    EXPECT_EQ(Batch(1).mPoints[1], (V{9, 9, 9}));
    // The number last + 3 is one past the final vertex, so these two calls name no vertex and must
    // do no harm. The range of length zero must likewise leave vertex 0 red.
    mLines->ChangePos(last + 3, {7, 7, 7});
    mLines->ChangeColorsAtRange(last + 3, 5, cBlue);
    mLines->ChangeColorsAtRange(0, 0, cBlue);
    EXPECT_EQ(Batch(0).mColors.front(), cRed);
}

TEST_F(FDebugLineRendererTest, AnEnabledRendererRebuildsItsLineMeshesOncePerChange) {
    mLines->AddLine({0, 0, 0}, {1, 0, 0}, cRed, cBlue);
    // While the renderer is disabled, frames pass without filling the mesh, and the lines wait in
    // the batch until it is enabled.
    StepFrames(2);
    EXPECT_EQ(Batch(0).Mesh()->IndexCount(), 0);
    mLines->Enable(true);
    StepFrames(1);
    engine::Mesh& mesh = *Batch(0).Mesh();
    EXPECT_EQ(mesh.Topology(), engine::MeshTopology::Lines);
    EXPECT_EQ(mesh.Triangles(), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(mesh.Colors()[1], cBlue);
    EXPECT_FALSE(Batch(0).mDirty);
    EXPECT_EQ(Batch(0).Object()->Name(), "DebugLineMesh");
    EXPECT_EQ(Batch(0).Object()->Parent(), mLines->Owner());
    // The first call makes the shared renderer, already enabled, and the next returns the same
    // one.
    FDebugLineRenderer* temp = FDebugLineRenderer::Temp();
    EXPECT_TRUE(temp->IsEnabled());
    EXPECT_EQ(FDebugLineRenderer::Temp(), temp);
    temp->Destroy();
}

/// A phone's activity that records what it is asked.
class RecordingHost final : public engine::Host {
public:
    std::vector<std::pair<std::string, std::vector<engine::JavaValue>>> calls;

    engine::JavaObject NewObject(std::string_view, engine::JavaArgs) override { return {}; }
    std::optional<engine::JavaValue> Call(engine::JavaObject object, std::string_view method,
                                          engine::JavaArgs args) override {
        // Calls on other Java objects also succeed but are not recorded, so the count in the test
        // covers requests to the activity alone.
        if (object == CurrentActivity()) calls.emplace_back(method, std::vector(args.begin(), args.end()));
        return engine::JavaValue{true};
    }
    std::optional<engine::JavaValue> CallStatic(std::string_view, std::string_view, engine::JavaArgs) override {
        return std::nullopt;
    }
    // A fixed handle, by which Call recognises the activity.
    engine::JavaObject CurrentActivity() override { return {7}; }
    engine::JavaObject NewProxy(std::string_view, engine::JavaProxyHandler) override { return {}; }
    void Release(engine::JavaObject) override {}
    std::unique_ptr<engine::PendingAnswer> Share(const std::filesystem::path&, std::string_view) override {
        return engine::PendingAnswer::Known(false);
    }
    bool ComposeMail(const engine::MailDraft&) override { return false; }
    bool ScheduleNotification(std::string_view, float) override { return false; }
    bool ClearNotifications() override { return false; }
    bool StartCrashReporter(const engine::CrashReporterSetup&) override { return false; }
    bool ReportHandledError(std::string_view) override { return false; }
    bool LeaveBreadcrumb(std::string_view) override { return false; }
    bool OpenAddress(std::string_view) override { return false; }
    std::string DefaultLocale() override { return "en-US"; }
    std::uint64_t MemoryInUse() const override { return 0; }
};

TEST_F(FDebugLineRendererTest, TheConfigEditorAsksTheActivityAndCollisionVolumesNeedTheirTemplate) {
    auto host = std::make_unique<RecordingHost>();
    // Moving the pointer leaves the object where it is, so this reference stays good while the
    // host is installed. The recorded calls must be read before the host is replaced by null.
    RecordingHost& recording = *host;
    engine::Host::Set(std::move(host));
    game::FDebugFileEditor::Show("UserCommands.txt", "save");
    ASSERT_EQ(recording.calls.size(), 1u);
    EXPECT_EQ(recording.calls[0].first, "EditUserConfig");
    EXPECT_EQ(recording.calls[0].second,
              (std::vector<engine::JavaValue>{std::string("UserCommands.txt"), std::string("save")}));
    engine::Host::Set(nullptr);

    game::FDebugCollisionVolumeRenderer* volumes =
        game::FDebugCollisionVolumeRenderer::Create(*mLines->Owner(), "Volumes");
    EXPECT_FALSE(volumes->IsEnabled());
    ASSERT_NE(volumes->Items(), nullptr);
    EXPECT_TRUE(volumes->Items()->empty());
    // This test loads no prefab pool, so there is no template to copy and the result is null
    // instead of a sphere.
    EXPECT_EQ(volumes->MakeSphereObject(cRed), nullptr);
    volumes->Destroy();
    // Null after Destroy is distinct from the empty list of a live renderer without volumes.
    EXPECT_EQ(volumes->Items(), nullptr);
}

}  // namespace
}  // namespace debug_tests
