#include <gtest/gtest.h>

#include "text/FLetterQuad.h"

namespace text {
namespace {

const engine::Color cRed{1, 0, 0, 1};

std::unique_ptr<FLetterQuad> Quad(float x, float width = 5.0f) {
    auto quad = std::make_unique<FLetterQuad>();
    quad->rect = {x, 0, width, 8};
    return quad;
}

TEST(FLetterQuadLine, OnlyTheLastGroupIsComparedWhenAQuadIsAdded) {
    FLetterQuadLine line;
    line.AddLetterQuad(nullptr, engine::Color::White(), FFontShader::DynamicFont, Quad(0));
    line.AddLetterQuad(nullptr, engine::Color::White(), FFontShader::DynamicFont, Quad(5));
    line.AddLetterQuad(nullptr, cRed, FFontShader::DynamicFont, Quad(10));
    line.AddLetterQuad(nullptr, engine::Color::White(), FFontShader::DynamicFont, Quad(15));
    line.AddLetterQuad(nullptr, engine::Color::White(), FFontShader::Normal, Quad(20));
    ASSERT_EQ(line.LetterQuadGroups.size(), 4u);
    EXPECT_EQ(line.LetterQuadGroups[0]->Quads.size(), 2u);
    EXPECT_EQ(line.GetTotalQuadCount(), 5);
}

TEST(FLetterQuadLine, RemoveLastWalksBackThroughGroups) {
    FLetterQuadLine line;
    line.AddLetterQuad(nullptr, engine::Color::White(), FFontShader::Default, Quad(0));
    line.AddLetterQuad(nullptr, engine::Color::White(), FFontShader::Default, Quad(5));
    line.AddLetterQuad(nullptr, cRed, FFontShader::Default, Quad(10));
    line.AddLetterQuad(nullptr, cRed, FFontShader::Default, Quad(15));
    // The whole last group and one quad of the first: the answer is that quad's right edge.
    EXPECT_FLOAT_EQ(line.RemoveLast(3), 10.0f);
    ASSERT_EQ(line.LetterQuadGroups.size(), 1u);
    EXPECT_EQ(line.GetTotalQuadCount(), 1);
    // More than there are: everything goes, and the assertion is only reported.
    line.RemoveLast(5);
    EXPECT_TRUE(line.LetterQuadGroups.empty());
    EXPECT_FLOAT_EQ(line.RemoveLast(1), 0.0f);
}

TEST(FLetterQuadLine, AnEmptyFirstGroupMeansNoCharacters) {
    FLetterQuadLine line;
    EXPECT_FALSE(line.HasAnyCharacters());
    line.GetOrCreateGroup(nullptr, engine::Color::White(), FFontShader::Default);
    line.AddLetterQuad(nullptr, cRed, FFontShader::Default, Quad(0));
    EXPECT_FALSE(line.HasAnyCharacters());
}

TEST(FLetterQuadLine, PlacingMovesCornersButNotBoxes) {
    FLetterQuadLine line;
    line.AddLetterQuad(nullptr, engine::Color::White(), FFontShader::Default, Quad(0));
    line.CalculateVectors(10, -20, 1);
    const FLetterQuad& quad = *line.LetterQuadGroups[0]->Quads[0];
    EXPECT_EQ(quad.topLeft, engine::Vector2(10, -12));
    EXPECT_EQ(quad.bottomRight, engine::Vector2(15, -20));
    EXPECT_EQ(quad.rect.x, 0.0f);
    EXPECT_EQ(line.Offset, engine::Vector2(10, -20));
    line.Bounds = {0, -8, 5, 8};
    line.ApplyOffset(0, -30);
    EXPECT_EQ(line.Bounds.y, -38.0f);
    EXPECT_EQ(quad.rect.y, -30.0f);
    EXPECT_EQ(quad.bottomLeft, engine::Vector2(0, -30));
}

}  // namespace
}  // namespace text
