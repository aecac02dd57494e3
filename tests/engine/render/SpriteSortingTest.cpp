/*
 * Renders solid red and green sprites and reads the screen back to learn which was drawn on top,
 * and in how many draws. The order under test compares the sorting layer first, then the order
 * within the layer, then z, and at last which sprite was made later. The second test uses the
 * camera's draw count to show that neighbours in that order with the same texture are drawn
 * together.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/RenderFixture.h"

namespace {

using engine::Color32;
using testing_support::PixelNear;

constexpr Color32 cRed{255, 0, 0, 255};
constexpr Color32 cGreen{0, 255, 0, 255};

class SpriteSortingTest : public testing_support::RenderFixture {};

struct Placement {
    int sortingLayer;
    int order;
    float z;
};

struct SortCase {
    const char* name;
    Placement red;
    Placement green;
    Color32 expectedOnTop;
};

// Two overlapping sprites, red made first; what shows where they overlap.
TEST_F(SpriteSortingTest, LayerThenOrderThenZ) {
    // Rows two and three set the keys against each other: the weaker key favours green while the
    // stronger one favours red, so red on top proves which is compared first.
    const SortCase cases[] = {
        {"same everything: the later one on top", {0, 0, 0}, {0, 0, 0}, cGreen},
        {"higher sorting layer wins over order", {1, -5, 0}, {0, 5, 0}, cRed},
        {"higher order wins over z", {0, 1, 5}, {0, 0, -5}, cRed},
        {"same layer and order: nearer z on top", {0, 0, -1}, {0, 0, 1}, cRed},
        {"lower z of the later one also on top", {0, 0, 1}, {0, 0, -1}, cGreen},
    };
    MakeCamera();
    auto red = SolidTexture(cRed);
    auto green = SolidTexture(cGreen);
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Centred at x 24 and 40 and 20 wide, the sprites cover 14 to 34 and 30 to 50. They share
        // 30 to 34, so the probe at 32 shows the winner, while 20 and 44 lie in one sprite each.
        auto* redSprite = MakeSprite(red.Get(), {24, 24}, {20, 20}, "Red");
        auto* greenSprite = MakeSprite(green.Get(), {40, 24}, {20, 20}, "Green");
        auto place = [](engine::SpriteRenderer* sprite, const Placement& p) {
            sprite->SetSortingLayer(p.sortingLayer);
            sprite->SetSortingOrder(p.order);
            engine::Vector3 position = sprite->Go().Position();
            sprite->Go().SetPosition({position.x, position.y, p.z});
        };
        place(redSprite, c.red);
        place(greenSprite, c.green);
        const auto pixels = RenderAndCapture();
        EXPECT_TRUE(PixelNear(pixels, 20, 24, cRed));
        EXPECT_TRUE(PixelNear(pixels, 44, 24, cGreen));
        EXPECT_TRUE(PixelNear(pixels, 32, 24, c.expectedOnTop));
        redSprite->Go().Destroy();
        greenSprite->Go().Destroy();
        // Destroyed objects are processed before the next case makes its pair, or the old sprites
        // could still be in its picture.
        engine::GameObject::ProcessDestroys();
    }
}

TEST_F(SpriteSortingTest, NeighboursOfOnePictureShareADraw) {
    auto* camera = MakeCamera();
    auto red = SolidTexture(cRed);
    auto green = SolidTexture(cGreen);
    MakeSprite(red.Get(), {8, 8}, {8, 8})->SetSortingOrder(0);
    auto* greenSprite = MakeSprite(green.Get(), {24, 8}, {8, 8});
    greenSprite->SetSortingOrder(1);
    MakeSprite(red.Get(), {40, 8}, {8, 8})->SetSortingOrder(2);
    camera->Render();
    EXPECT_EQ(camera->LastDrawCount(), 3) << "green between the reds splits them";

    // Order 3 puts green behind both reds in the sequence: red, red, green needs two draws where
    // red, green, red needed three.
    greenSprite->SetSortingOrder(3);
    camera->Render();
    EXPECT_EQ(camera->LastDrawCount(), 2) << "the reds are neighbours now";
    const auto pixels = testing_support::CaptureScreen();
    EXPECT_TRUE(PixelNear(pixels, 8, 8, cRed));
    EXPECT_TRUE(PixelNear(pixels, 24, 8, cGreen));
    EXPECT_TRUE(PixelNear(pixels, 40, 8, cRed));
}

}  // namespace
