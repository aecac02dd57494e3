/*
 * Checks how a line of letter quads groups, trims, places and releases its content, without a
 * label or a stage. Quads enter through AddLetterQuad, which sorts them into groups by colour and
 * shader, and the later operations work across those groups. Releasing hands the objects to static
 * pools, so that test compares pool sizes with earlier ones and switches pooling off again at its
 * end.
 */
#include <gtest/gtest.h>

#include "core/FConfigCore.h"
#include "text/FLetterQuad.h"
#include "text/FTextBuilderPools.h"

namespace text {
namespace {

const engine::Color cRed{1, 0, 0, 1};

// Quads 5 wide placed at 0, 5, 10 and so on touch without overlapping. Just the box is filled in
// here; the corners are left for the line to work out.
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
    // The first two quads share a group. Red opens a second, and the white quad at 15 opens a
    // third, because the earlier white group is no longer last. The quad at 20 differs by its
    // shader alone and still opens a fourth.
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
    // The red quad does not match this empty white group and lands in a second one, so the line
    // holds a quad and still answers no: the first group decides.
    line.GetOrCreateGroup(nullptr, engine::Color::White(), FFontShader::Default);
    line.AddLetterQuad(nullptr, cRed, FFontShader::Default, Quad(0));
    EXPECT_FALSE(line.HasAnyCharacters());
}

TEST(FLetterQuadLine, PlacingMovesCornersButNotBoxes) {
    FLetterQuadLine line;
    line.AddLetterQuad(nullptr, engine::Color::White(), FFontShader::Default, Quad(0));
    // The box is 8 high and y grows upwards, so the top edge lands at -20 + 8 = -12 and the right
    // edge at 10 + 5 = 15.
    line.CalculateVectors(10, -20, 1);
    const FLetterQuad& quad = *line.LetterQuadGroups[0]->Quads[0];
    EXPECT_EQ(quad.topLeft, engine::Vector2(10, -12));
    EXPECT_EQ(quad.bottomRight, engine::Vector2(15, -20));
    EXPECT_EQ(quad.rect.x, 0.0f);
    EXPECT_EQ(line.Offset, engine::Vector2(10, -20));
    line.Bounds = {0, -8, 5, 8};
    // Unlike placing, this moves the boxes themselves: the bounds go from -8 to -38. The corners
    // are then taken from the moved box, so the earlier placement at 10, -20 does not add up with
    // it.
    line.ApplyOffset(0, -30);
    EXPECT_EQ(line.Bounds.y, -38.0f);
    EXPECT_EQ(quad.rect.y, -30.0f);
    EXPECT_EQ(quad.bottomLeft, engine::Vector2(0, -30));
}

TEST(FLetterQuadLine, ReleasingGivesQuadsGroupsAndLinesBackOnlyWhilePooling) {
    auto& quads = FTextBuilderPools::FLetterQuadPool;
    auto& groups = FTextBuilderPools::FLetterQuadGroupPool;
    auto& lines = FTextBuilderPools::FLetterQuadLinePool;
    const auto fontsOwn = std::make_shared<FCharInfo>();
    // Two colours make two groups of one quad each. The first quad carries either a record of its
    // own or the shared one, whose use count shows whether a released quad still holds it.
    const auto lineOf = [&](bool withOwnRecord) {
        auto line = std::make_unique<FLetterQuadLine>();
        auto quad = Quad(0);
        quad->charInfo = withOwnRecord ? std::make_shared<FCharInfo>() : fontsOwn;
        quad->IsImage = true;
        quad->rotation = 30.0f;
        quad->shader = FFontShader::Normal;
        line->AddLetterQuad(nullptr, cRed, FFontShader::Normal, std::move(quad));
        line->AddLetterQuad(nullptr, engine::Color::White(), FFontShader::Normal, Quad(5));
        return line;
    };

    const std::size_t quadsBefore = quads.Size(), groupsBefore = groups.Size(), linesBefore = lines.Size();
    FLetterQuadLine::ReleaseData(lineOf(false), false);
    EXPECT_EQ(quads.Size(), quadsBefore) << "without pooling the line is only dropped";
    EXPECT_EQ(fontsOwn.use_count(), 1);

    core::FConfigCore::PoolFLetterQuad = true;
    FLetterQuadLine::ReleaseData(lineOf(false), false);
    EXPECT_EQ(quads.Size(), quadsBefore + 2);
    EXPECT_EQ(groups.Size(), groupsBefore + 2);
    EXPECT_EQ(lines.Size(), linesBefore + 1);
    EXPECT_EQ(fontsOwn.use_count(), 1) << "a sprite font's metrics do not travel with a pooled quad";

    // A dynamic line's quads keep their own metrics records, for the next dynamic layout to fill again.
    FLetterQuadLine::ReleaseData(lineOf(true), true);
    // The pool hands out the quad returned last, so the one at 5 comes before the one at 0. The
    // latter keeps its record, while its image flag, rotation and shader are back at their
    // defaults.
    auto top = quads.Get();
    auto next = quads.Get();
    EXPECT_EQ(top->charInfo, nullptr) << "Quad(5) never had a record";
    ASSERT_NE(next->charInfo, nullptr);
    EXPECT_FALSE(next->IsImage);
    EXPECT_EQ(next->rotation, 0.0f);
    EXPECT_EQ(next->shader, FFontShader::Default);
    EXPECT_TRUE(groups.Get()->Quads.empty());
    EXPECT_TRUE(lines.Get()->LetterQuadGroups.empty());
    core::FConfigCore::PoolFLetterQuad = false;
}

}  // namespace
}  // namespace text
