// On screens of three shapes, a click anywhere inside a tile of the town's square walks Garrick onto that tile: the
// world page lays its HUD beside or above the world, and the click goes through the page to the world's camera.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/LaidOutAssets.h"

#include "engine/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/GameProgram.h"
#include "support/TempFolder.h"
#include "units/FUnit.h"
#include "world/FWorld.h"

namespace play_tests {
namespace {

using math::FPoint2;
using testing_support::GameProgram;

constexpr float cStepSeconds = 5.0f;

struct ScreenCase {
    const char* name;
    engine::Vector2Int size;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) {
    *out << screen.name;
}

class PointerTilesTest : public testing_support::EngineFixture, public testing::WithParamInterface<ScreenCase> {
protected:
    testing_support::TempFolder mData{"player"};
};

TEST_P(PointerTilesTest, TheTileUnderThePointerIsTheOneWalkedTo) {
    GameProgram game(content_tests::LaidOutAssets(), mData.Path(), GetParam().size);
    ASSERT_TRUE(game.WaitForTitlePage());
    ASSERT_TRUE(game.PlayFromTitlePage());

    // Open tiles of the square around Garrick's start, each clicked near one of its edges or corners.
    const std::vector<std::pair<FPoint2, engine::Vector2>> clicks = {
        {{5, 3}, {0.4f, -0.4f}}, {{4, 5}, {-0.4f, 0.4f}}, {{6, 2}, {0.0f, 0.45f}}, {{3, 3}, {-0.45f, -0.1f}}};
    engine::Camera* camera = GameProgram::World()->Camera();
    for (const auto& [tile, offset] : clicks) {
        // Aimed near a tile's edge once the view rests: while it follows Garrick, what was drawn runs a frame
        // behind what the click meets.
        ASSERT_TRUE(game.WaitForStillView());
        const engine::Vector2 pixel =
            GameProgram::PixelOfPoint({static_cast<float>(tile.x) + offset.x, static_cast<float>(tile.y) + offset.y});
        ASSERT_TRUE(camera->ContainsScreenPoint(pixel)) << tile.x << "," << tile.y;
        game.Click(pixel);
        EXPECT_TRUE(game.StepUntil([tile] { return GameProgram::Player()->TilePosition() == tile; }, cStepSeconds))
            << GetParam().name << ": tile " << tile.x << "," << tile.y;
        ASSERT_TRUE(game.WaitForWorld());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PointerTilesTest,
                         testing::Values(ScreenCase{"16:9", {1920, 1080}}, ScreenCase{"4:3", {1024, 768}},
                                         ScreenCase{"20:9", {2400, 1080}}),
                         [](const auto& info) { return std::to_string(info.param.size.x); });

}  // namespace
}  // namespace play_tests
