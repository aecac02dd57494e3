/*
 * Checks that a node tree under root motion follows its moves by shifting a render layer instead
 * of writing its quads again, and that the picture stays right when a piece moves alone, turns or
 * is tinted. The first two tests work on bare nodes and read their flags and computed positions.
 * The others render whole frames and compare them pixel by pixel with a picture painted from the
 * expected pieces. The feature hangs on one static switch, so the guard object and the fixture
 * each turn it on and then off again.
 */
#include <gtest/gtest.h>

#include "SpriteStageFixture.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace ui2d_tests {
namespace {

using engine::Make;
using engine::Vector3;
using ui2d::FRenderLayerSpriteAtlas;
using ui2d::FSprite;

constexpr Color32 cGreen{0, 255, 0, 255};
constexpr int cRedSize = 8;
// Unequal sides make a quarter turn visible, which the square red piece could not show.
constexpr int cGreenWidth = 6, cGreenHeight = 10;

/// Root motion switched on for the test alone.
class RootMotionSwitch {
public:
    RootMotionSwitch() { FNode::RootMotionEnabled = true; }
    // Sets the static switch to false instead of restoring an earlier value, so guards must not be
    // nested.
    ~RootMotionSwitch() { FNode::RootMotionEnabled = false; }
};

TEST(FNodeRootMotion, TheRecursiveSettersNeedTheSwitchAndAMotionParentIsNeverReplaced) {
    auto top = Make<FNode>("top");
    auto child = Make<FNode>("child");
    auto grandchild = Make<FNode>("grandchild");
    auto other = Make<FNode>("other");
    top->AddChild(child.Get());
    child->AddChild(grandchild.Get());

    // With the switch still off this call must change nothing, neither the flags nor the motion
    // parents.
    top->SetRootMotionRecursive(top.Get());
    EXPECT_FALSE(top->UseRootMotion);
    EXPECT_FALSE(grandchild->UseRootMotion);
    EXPECT_EQ(child->MotionParent(), nullptr);

    RootMotionSwitch on;
    // The grandchild gets its motion parent first, so the pass from the top reaches a node that
    // already has one and must leave it. The top is handed itself and ends up with no motion
    // parent, while the child takes the top.
    grandchild->SetRootMotionRecursive(other.Get());
    top->SetRootMotionRecursive(top.Get());
    for (FNode* node : {top.Get(), child.Get(), grandchild.Get()}) EXPECT_TRUE(node->UseRootMotion) << node->Name;
    EXPECT_EQ(top->MotionParent(), nullptr);
    EXPECT_EQ(child->MotionParent(), top.Get());
    EXPECT_EQ(grandchild->MotionParent(), other.Get());

    // Dirtiness spreads downwards only: the child and what hangs below it are marked, the top is
    // not.
    child->SetRootMotionDirtyRecursive();
    EXPECT_FALSE(top->RootPositionDirty);
    EXPECT_TRUE(child->RootPositionDirty);
    EXPECT_TRUE(grandchild->RootPositionDirty);
}

TEST(FNodeRootMotion, TheRootPositionIsTheMoveSinceTheStartPlusTheMotionParentsMove) {
    RootMotionSwitch on;
    auto figure = Make<FNode>("figure");
    auto arm = Make<FNode>("arm");
    figure->AddChild(arm.Get());
    figure->SetPosition({2, 2});
    arm->SetPosition({5, 5});
    EXPECT_EQ(arm->CalcRootPosition(), Vector3(0, 0, 0)) << "without root motion";
    // Brings the matrix up to date, so that the MatrixIsDirty check below speaks only of the move
    // made under root motion.
    arm->UpdateMatrix();

    figure->SetRootMotionRecursive(figure.Get());
    // The first move under root motion records where the node and its motion parent stood before
    // it: (5, 5) and (2, 2), not the new (8, 9). The root position is then (8 - 5, 9 - 5) = (3,
    // 4).
    arm->SetPosition({8, 9});
    EXPECT_TRUE(arm->RootInitialPosSet);
    EXPECT_EQ(arm->RootInitialPos, Vector2(5, 5));
    EXPECT_EQ(arm->ParentRootInitialPos, Vector2(2, 2));
    EXPECT_TRUE(arm->RootPositionDirty);
    EXPECT_FALSE(arm->MatrixIsDirty()) << "a move under root motion leaves the matrix for the redraw";
    EXPECT_EQ(arm->CalcRootPosition(), Vector3(3, 4, 0));

    // The figure has moved 12 - 2 = 10 to the right, which is added to the arm's own 3 to give 13.
    figure->SetPosition({12, 2});
    EXPECT_EQ(arm->CalcRootPosition(), Vector3(13, 4, 0));
    // Once placed, the node answers where its layers were put.
    arm->RootPositionDirty = false;
    EXPECT_EQ(arm->CalcRootPosition(), arm->LastRootMotionPosition());
}

class FNodeRootMotionTest : public SpriteStageFixture {
protected:
    void SetUp() override {
        SpriteStageFixture::SetUp();
        LoadAtlas("Atlases/Pieces",
                  {{"Red.png", cRedSize, cRedSize, cRed}, {"Green.png", cGreenWidth, cGreenHeight, cGreen}});
        // A static switch outlives the test, so TearDown must clear it or later tests in the same
        // process would run with root motion on.
        FNode::RootMotionEnabled = true;
    }
    void TearDown() override {
        FNode::RootMotionEnabled = false;
        SpriteStageFixture::TearDown();
    }

    struct Piece {
        engine::Rect area;  // stage points
        Color32 color;
    };
    // The area is built around the centre: Red({-10, 0}) spans x from -14 to -6 and y from -4 to
    // 4.
    static Piece Red(Vector2 center) {
        return {{center.x - cRedSize / 2, center.y - cRedSize / 2, cRedSize, cRedSize}, cRed};
    }
    static Piece Green(Vector2 center, bool turned = false) {
        // A quarter turn about the centre is the same as swapping width and height, here 6 x 10
        // into 10 x 6.
        const float w = turned ? cGreenHeight : cGreenWidth, h = turned ? cGreenWidth : cGreenHeight;
        return {{center.x - w / 2, center.y - h / 2, w, h}, cGreen};
    }

    /// The screen as a plain painter shows the pieces, one over the other.
    static Pixels Paint(const std::vector<Piece>& pieces) {
        Pixels pixels{cWidth, cHeight, std::vector<Color32>(std::size_t(cWidth * cHeight), cBlack)};
        // Stage points have their origin at the centre, so half the screen is added to get pixel
        // indices. The upper bounds are exclusive, and parts of a piece beyond the screen are
        // skipped. Later pieces cover earlier ones.
        for (const Piece& piece : pieces)
            for (int y = int(piece.area.y) + cHeight / 2; y < int(piece.area.YMax()) + cHeight / 2; ++y)
                for (int x = int(piece.area.x) + cWidth / 2; x < int(piece.area.XMax()) + cWidth / 2; ++x)
                    if (x >= 0 && y >= 0 && x < cWidth && y < cHeight)
                        pixels.data[std::size_t(y * cWidth + x)] = piece.color;
        return pixels;
    }
    // Stops at the first pixel that differs by more than the tolerance and names it. The tolerance
    // of 3 also lets the 0.999 tint used below pass as plain red, since it changes a channel by
    // less than one step.
    static ::testing::AssertionResult Shows(const Pixels& actual, const std::vector<Piece>& pieces) {
        const Pixels expected = Paint(pieces);
        for (int y = 0; y < cHeight; ++y)
            for (int x = 0; x < cWidth; ++x)
                if (!testing_support::ColorsNear(actual.At(x, y), expected.At(x, y), 3))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
        return ::testing::AssertionSuccess();
    }
    static FRenderLayerSpriteAtlas* LayerOf(FSprite& sprite) {
        return dynamic_cast<FRenderLayerSpriteAtlas*>(sprite.GetLastRenderLayer());
    }
};

TEST_F(FNodeRootMotionTest, AFigureThatWalksMovesItsLayerAndKeepsItsQuads) {
    auto figure = Make<FNode>("figure");
    Stage().AddChild(figure.Get());
    auto left = MakeSprite("Red.png", {-10, 0}, figure.Get());
    auto right = MakeSprite("Red.png", {10, 0}, figure.Get());
    // Called once both sprites are attached, because the recursion reaches only the children
    // present at the time.
    figure->SetRootMotionRecursive(figure.Get());
    ASSERT_TRUE(Shows(Frame(), {Red({-10, 0}), Red({10, 0})}));
    FRenderLayerSpriteAtlas* layer = LayerOf(*left);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->UseRootMotion);
    EXPECT_EQ(LayerOf(*right), layer);
    // Copies taken after the first frame. Equal vertices and an unchanged upload count after the
    // walk prove that only the layer's offset changed.
    const std::vector<Vector3> written = layer->mVertices;
    const std::uint64_t uploads = FRenderLayerSpriteAtlas::UploadCount;

    figure->SetPosition({12, 5});
    EXPECT_TRUE(Shows(Frame(), {Red({2, 5}), Red({22, 5})}));
    EXPECT_EQ(layer->mVertices, written);
    EXPECT_EQ(FRenderLayerSpriteAtlas::UploadCount, uploads);
    EXPECT_EQ(layer->RootMotionPosition, Vector3(12, 5, 0));
    EXPECT_EQ(left->LastRootMotionPosition(), Vector3(12, 5, 0));
    EXPECT_FALSE(left->RootPositionDirty);

    // Walking on from there adds up.
    figure->SetPosition({20, 5});
    EXPECT_TRUE(Shows(Frame(), {Red({10, 5}), Red({30, 5})}));
    EXPECT_EQ(layer->mVertices, written);

    // A tint writes the quads again where they stand now; the layer goes back to the stage's place.
    figure->SetColor({0.999f, 1, 1, 1});
    EXPECT_TRUE(Shows(Frame(), {Red({10, 5}), Red({30, 5})}));
    // The new quads already contain the walk, so an offset left on the layer would count it twice.
    // The layer is looked up again, as the tinted sprite need not have kept the earlier one.
    EXPECT_EQ(LayerOf(*left)->RootMotionPosition, Vector3(0, 0, 0));
    figure->SetPosition({20, -5});
    EXPECT_TRUE(Shows(Frame(), {Red({10, -5}), Red({30, -5})}));
}

TEST_F(FNodeRootMotionTest, APieceThatMovesAloneOrTurnsIsDrawnWhereItIsAndItsNeighboursStay) {
    auto figure = Make<FNode>("figure");
    Stage().AddChild(figure.Get());
    // Drawn first in the shared layer: moving the layer for it would carry the other piece along.
    auto walker = MakeSprite("Red.png", {-10, 0}, figure.Get());
    auto stander = MakeSprite("Red.png", {10, 0}, figure.Get());
    auto arm = MakeSprite("Green.png", {0, 20}, figure.Get());
    figure->SetRootMotionRecursive(figure.Get());
    // Joined after root motion was switched on: it has no layer to move and is written again instead.
    auto late = MakeSprite("Red.png", {0, -20}, figure.Get());
    Frame();

    walker->SetPosition({-10, 12});
    EXPECT_TRUE(Shows(Frame(), {Red({-10, 12}), Red({10, 0}), Green({0, 20}), Red({0, -20})}));

    arm->SetRotation(90.0f);
    EXPECT_TRUE(Shows(Frame(), {Red({-10, 12}), Red({10, 0}), Green({0, 20}, true), Red({0, -20})}));

    // Every piece, the late one included, must add the figure's -30 to its own place: the walker
    // goes from -10 to -40 and keeps its height of 12.
    figure->SetPosition({-30, 0});
    EXPECT_TRUE(Shows(Frame(), {Red({-40, 12}), Red({-20, 0}), Green({-30, 20}, true), Red({-30, -20})}));
}

TEST_F(FNodeRootMotionTest, ANodeOutsideRootMotionNeverSharesTheLayerThatMoves) {
    auto figure = Make<FNode>("figure");
    Stage().AddChild(figure.Get());
    auto walker = MakeSprite("Red.png", {-10, 0}, figure.Get());
    figure->SetRootMotionRecursive(figure.Get());
    // Same atlas and shader, drawn right after the walker: only root motion keeps it out of the walker's layer.
    auto still = MakeSprite("Red.png", {10, 0});
    ASSERT_TRUE(Shows(Frame(), {Red({-10, 0}), Red({10, 0})}));
    ASSERT_NE(LayerOf(*still), nullptr);
    EXPECT_NE(LayerOf(*still), LayerOf(*walker));
    EXPECT_FALSE(LayerOf(*still)->UseRootMotion);

    // If the two sprites shared a layer, this move would lift the still one by 12 as well.
    figure->SetPosition({0, 12});
    EXPECT_TRUE(Shows(Frame(), {Red({-10, 12}), Red({10, 0})}));
    EXPECT_EQ(LayerOf(*still)->RootMotionPosition, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace ui2d_tests
