/*
 * Checks a single atlas made straight from files or from a texture: its coordinates and sizes, the
 * way its picture is found, and the rules for unloading and use counts. A frame list gives the
 * elements, an optional info file refines them, and the texture is loaded apart from both, so an
 * atlas can exist with elements but no texture. Broken frame lists raise, whereas missing files
 * are logged and still leave an atlas. Scale, half-texel offset and game state are static
 * settings, which the tests set before the step that reads them.
 */
#include "ui2d/FAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "AtlasFixture.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace ui2d_tests {
namespace {

using engine::Rect;
using engine::Vector2;
using ui2d::FAtlas;
using ui2d::Tessera;
using Strategy = FAtlas::eUnloadStrategy;

// One rotated and one plain frame in a 256 x 128 texture, written by hand (the packer never rotates).
constexpr const char* cHandWrittenList = R"({
 "frames": {
  "Turned.png": {"frame": {"x": 10, "y": 20, "w": 30, "h": 40}, "rotated": true, "trimmed": false,
                 "spriteSourceSize": {"x": 0, "y": 0, "w": 30, "h": 40}, "sourceSize": {"w": 30, "h": 40}},
  "Plain.png": {"frame": {"x": "64", "y": 0, "w": 16, "h": 8}, "rotated": false, "trimmed": true,
                "spriteSourceSize": {"x": 2, "y": 4, "w": 16, "h": 8}, "sourceSize": {"w": 20, "h": 16}}
 },
 "meta": {"size": {"w": 256, "h": 128}}
})";

class FAtlasTest : public AtlasFixture {
protected:
    // Builds an atlas from the list above without ever writing a picture, so the texture size can
    // come only from the list's meta entry. The info file is written only when text is given. A
    // test calling this again with other text must clear the resource cache first.
    engine::Ref<FAtlas> LoadHandWritten(const std::string& info = {}) {
        WriteAsset("Atlases/HandHD.json", cHandWrittenList);
        if (!info.empty()) WriteAsset("Atlases/HandInfo.json", info);
        return FAtlas::CreateFromFiles("Atlases/Hand", "Atlases/HandHD", "Atlases/HandHD", "Atlases/HandInfo", 0, false,
                                       Strategy::UnloadAnytime, engine::FilterMode::Point);
    }
};

// Compares side by side with a tolerance for float rounding, so that a failure names the side that
// differs.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(FAtlasTest, FramesGiveTextureCoordinatesWithYUpAndRotatedCornersTurned) {
    engine::Ref<FAtlas> atlas = LoadHandWritten();
    ASSERT_EQ(atlas->Elements().size(), 2u);
    const ui2d::FAtlasElement& turned = *atlas->FindElement("Turned.png");
    // The frame gives the upright size, 30 x 40; turned, it covers 40 x 30 in the texture. Frames
    // count y from the top and coordinates from the bottom, so the lower edge lies at 128 - 20 -
    // 30 = 78 of 128.
    ExpectRect(turned.uvRect, {10.0f / 256, (128.0f - 20 - 30) / 128, 40.0f / 256, 30.0f / 128});
    // The picture lies turned a quarter clockwise: its left edge runs along the top of the
    // rectangle, so its top left corner is the rectangle's top right one and its bottom left
    // corner the rectangle's top left one.
    EXPECT_EQ(turned.uvTopLeft, turned.uvRect.Max());
    EXPECT_EQ(turned.uvBottomLeft, Vector2(turned.uvRect.x, turned.uvRect.YMax()));
    EXPECT_EQ(turned.uvBottomRight, turned.uvRect.Min());

    const ui2d::FAtlasElement& plain = *atlas->FindElement("Plain.png");
    // Indices follow the order of the list, not the alphabet.
    EXPECT_EQ(plain.IndexInAtlas, 1);
    // The x of this frame is written as the string "64" and must read as the number 64. The lower
    // edge is 128 - 0 - 8 = 120.
    ExpectRect(plain.uvRect, {64.0f / 256, 120.0f / 128, 16.0f / 256, 8.0f / 128});
    EXPECT_EQ(plain.uvTopLeft, Vector2(plain.uvRect.x, plain.uvRect.YMax()));
    EXPECT_TRUE(plain.IsTrimmed);
    EXPECT_FALSE(plain.IsRotated);
    // No texture was written: the atlas stays registered without one and says so.
    EXPECT_FALSE(atlas->IsLoaded());
    EXPECT_EQ(mLog->CountContaining("Couldn't load the atlas texture from: Atlases/HandHD"), 1u);
}

TEST_F(FAtlasTest, HalfTexelOffsetsSwapAxesForRotatedFrames) {
    // Must be set before the atlas is created, since the offset becomes part of the stored
    // coordinates.
    FAtlas::NeedHalfTexelOffset = true;
    engine::Ref<FAtlas> atlas = LoadHandWritten();
    const float ox = 0.5f / 256;
    const float oy = -0.5f / 128;
    EXPECT_FLOAT_EQ(atlas->FindElement("Plain.png")->uvRect.x, 64.0f / 256 + ox);
    EXPECT_FLOAT_EQ(atlas->FindElement("Plain.png")->uvRect.y, 120.0f / 128 + oy);
    // A turned frame takes the y offset on x and the negated x offset on y. Here oy equals -1/256,
    // so x moves from 10/256 to 9/256, while y drops by half of 1/256.
    EXPECT_FLOAT_EQ(atlas->FindElement("Turned.png")->uvRect.x, 10.0f / 256 + oy);
    EXPECT_FLOAT_EQ(atlas->FindElement("Turned.png")->uvRect.y, 78.0f / 128 - ox);
}

TEST_F(FAtlasTest, SizesAreScaledToPointsButBordersAreNot) {
    Tessera::ResourceScaleInverse = 0.5f;
    engine::Ref<FAtlas> atlas =
        LoadHandWritten(R"({"frames": {"Plain.png": {"borderSize": {"left": 4, "top": 2, "right": 6, "bottom": 8}}}})");
    const ui2d::FAtlasElement& plain = *atlas->FindElement("Plain.png");
    // The trimmed frame at 2, 4 of size 16 x 8 is halved to 1, 2 and 8 x 4, and the source size of
    // 20 x 16 to 10 x 8.
    ExpectRect(plain.SourceRect, {1, 2, 8, 4});
    EXPECT_EQ(plain.SourceSize, Vector2(10, 8));
    // Borders keep their values from the info file, in the order left, top, right, bottom.
    EXPECT_EQ(plain.BorderSize, engine::Vector4(4, 2, 6, 8));
}

TEST_F(FAtlasTest, InfoFileSlicedInteriorTakesOnlyBooleansAndZeroOrOne) {
    struct Case {
        const char* value;
        bool expected;
    };
    // False is taken from the boolean, from 0 and from the word in any case. A value that is none
    // of the accepted ones, such as "maybe" or 2, leaves the default of true.
    for (const Case& c : {Case{"false", false}, Case{"0", false}, Case{"\"False\"", false}, Case{"1", true},
                          Case{"\"maybe\"", true}, Case{"2", true}}) {
        SCOPED_TRACE(c.value);
        // Each pass rewrites the info file under the same path, so the cached text of the pass
        // before has to go.
        engine::Resources::ClearCache();
        engine::Ref<FAtlas> atlas = LoadHandWritten(std::string(R"({"frames": {"Plain.png": {"showSlicedInterior": )") +
                                                    c.value + "}, \"Gone.png\": {}}}");
        EXPECT_EQ(atlas->FindElement("Plain.png")->ShowSlicedInterior, c.expected);
        // An element the info file does not mention keeps the default.
        EXPECT_TRUE(atlas->FindElement("Turned.png")->ShowSlicedInterior);
    }
    // Each of the six passes names one frame that the atlas lacks, which is logged once and does
    // no further harm.
    EXPECT_EQ(mLog->CountContaining("could not find 'Gone.png' in atlas 'Atlases/Hand'"), 6u);
}

TEST_F(FAtlasTest, MalformedFrameListsRaiseAndAMissingOneIsLogged) {
    // The first list has no meta entry, the second gives "rotated" as the number 1 instead of a
    // boolean, and the third is no JSON at all. Unlike showSlicedInterior in the info file, the
    // frame list accepts no number for a boolean.
    for (const char* list : {R"({"frames": {}})",
                             R"({"frames": {"A.png": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}, "rotated": 1,
                                 "trimmed": false, "spriteSourceSize": {"x": 0, "y": 0, "w": 1, "h": 1},
                                 "sourceSize": {"w": 1, "h": 1}}}, "meta": {"size": {"w": 4, "h": 4}}})",
                             "{not json"}) {
        SCOPED_TRACE(list);
        engine::Resources::ClearCache();
        WriteAsset("Atlases/BadHD.json", list);
        // The faults arise at different stages, so only the common base class is asked for.
        EXPECT_THROW(FAtlas::CreateFromFiles("Atlases/Bad", "Atlases/BadHD", "Atlases/BadHD", "", 0, false,
                                             Strategy::UnloadAnytime, engine::FilterMode::Point),
                     std::exception);
    }
    // A list that does not exist is no error to the caller: an atlas without elements comes back
    // and the log names the path.
    engine::Ref<FAtlas> missing = FAtlas::CreateFromFiles("Atlases/None", "Atlases/NoneHD", "Atlases/NoneHD", "", 0,
                                                          false, Strategy::UnloadAnytime, engine::FilterMode::Point);
    EXPECT_TRUE(missing->Elements().empty());
    EXPECT_EQ(mLog->CountContaining("Couldn't load the atlas data from: Atlases/NoneHD"), 1u);
}

TEST_F(FAtlasTest, AZeroSizedTextureGivesZeroCoordinatesRatherThanInfinities) {
    WriteAsset("Atlases/ZeroHD.json", R"({"frames": {"A.png": {"frame": {"x": 3, "y": 0, "w": 1, "h": 1},
        "rotated": false, "trimmed": false, "spriteSourceSize": {"x": 0, "y": 0, "w": 1, "h": 1},
        "sourceSize": {"w": 1, "h": 1}}}, "meta": {"size": {"w": 0, "h": 0}}})");
    engine::Ref<FAtlas> atlas = FAtlas::CreateFromFiles("Atlases/Zero", "Atlases/ZeroHD", "Atlases/ZeroHD", "", 0,
                                                        false, Strategy::UnloadAnytime, engine::FilterMode::Point);
    // Plain division would give infinity for 3 / 0 and not-a-number for 0 / 0, and either would
    // spread into everything computed from the rectangle.
    ExpectRect(atlas->FindElement("A.png")->uvRect, {0, 0, 0, 0});
}

TEST_F(FAtlasTest, APackedAtlasLoadsItsTextureWithTheFilterAsked) {
    WriteAtlas("Atlases/Packed", {{"A.png", 8, 4}, {"B.png", 4, 4}});
    engine::Ref<FAtlas> atlas = FAtlas::CreateFromFiles("Atlases/Packed", "Atlases/PackedHD", "Atlases/PackedHD", "", 0,
                                                        false, Strategy::NeverUnload, engine::FilterMode::Point);
    ASSERT_TRUE(atlas->IsLoaded());
    EXPECT_EQ(atlas->Texture()->Filter(), engine::FilterMode::Point);
    // Side by side the pictures need 12 x 4 pixels; the texture that holds them is 16 x 4.
    EXPECT_EQ(atlas->TextureSize(), Vector2(16, 4));
    // The texture is named after the atlas, without the HD suffix of its file.
    EXPECT_EQ(atlas->Texture()->Name(), "Atlases/Packed");
}

TEST_F(FAtlasTest, AColourAndAnAlphaPictureJoinIntoOneTextureWithAlphaFromGreen) {
    const engine::Color32 paint{200, 100, 50, 255};
    WriteAtlas("Atlases/Split", {{"A.png", 8, 4, paint}});
    const std::filesystem::path stem = AssetsFolder() / "Atlases/SplitHD";
    // With the single picture renamed away, only the pair of Color and Alpha files can supply the
    // texture.
    std::filesystem::rename(stem.string() + ".png", stem.string() + "Color.png");
    // Full red and blue in the alpha picture must not leak into the alpha: only its green counts.
    testing_support::WritePicture(stem.string() + "Alpha.png", 16, 4, {255, 96, 255, 255});

    engine::Ref<FAtlas> atlas = FAtlas::CreateFromFiles("Atlases/Split", "Atlases/SplitHD", "Atlases/SplitHD", "", 0,
                                                        false, Strategy::UnloadAnytime, engine::FilterMode::Point);
    ASSERT_TRUE(atlas->IsLoaded());
    // Red, green and blue come from the colour picture, whose own alpha of 255 gives way to the 96
    // in the other picture's green.
    EXPECT_EQ(atlas->Texture()->GetPixel(0, 0), (engine::Color32{200, 100, 50, 96}));
    // The far corner lies outside the 8 x 4 picture, so the join must cover the whole texture and
    // not just the frames.
    EXPECT_EQ(atlas->Texture()->GetPixel(15, 3).a, 96);
    EXPECT_EQ(atlas->Texture()->Name(), "Atlases/Split");
    EXPECT_EQ(atlas->TextureSize(), Vector2(16, 4));
    // The atlas made the texture itself, so unloading drops it and a reload finds the pair again.
    EXPECT_TRUE(atlas->UnloadTexture());
    bool reloaded = false;
    ASSERT_NE(atlas->GetOrLoadTexture(reloaded), nullptr);
    EXPECT_EQ(atlas->Texture()->GetPixel(0, 0).a, 96);

    // Without its alpha half the colour picture alone is no texture.
    std::filesystem::remove(stem.string() + "Alpha.png");
    // Otherwise the deleted alpha picture might still be served from the cache and the pair would
    // look complete.
    engine::Resources::ClearCache();
    engine::Ref<FAtlas> halfPair = FAtlas::CreateFromFiles("Atlases/Split", "Atlases/SplitHD", "Atlases/SplitHD", "", 0,
                                                           false, Strategy::UnloadAnytime, engine::FilterMode::Point);
    EXPECT_FALSE(halfPair->IsLoaded());
    EXPECT_EQ(mLog->CountContaining("Couldn't load the atlas texture from: Atlases/SplitHD"), 1u);
    // Looking for files that may be absent must stay quiet; only the atlas's own message may
    // appear.
    EXPECT_EQ(mLog->CountContaining("could not load asset"), 0u);
}

TEST_F(FAtlasTest, EachPixelOfTheSplitPairTakesItsAlphaFromTheSamePixelOfTheAlphaPicture) {
    // A 4 x 2 pair whose pixels all differ, so that a mirrored or shifted alpha picture shows.
    WriteAtlas("Atlases/Pair", {{"A.png", 3, 2}});
    const std::filesystem::path stem = AssetsFolder() / "Atlases/PairHD";
    std::filesystem::remove(stem.string() + ".png");
    // Writes eight pixels as a 4 x 2 PNG, bottom row first, which is also the order in which
    // GetPixel counts its rows below.
    const auto writePng = [](const std::filesystem::path& file, const std::vector<engine::Color32>& bottomRowFirst) {
        engine::Ref<engine::Texture> picture = engine::Texture::Create(4, 2);
        picture->SetPixels32({0, 0, 4, 2}, bottomRowFirst);
        const std::vector<std::uint8_t> png = picture->EncodeToPng();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    };
    std::vector<engine::Color32> colour, alpha;
    for (std::uint8_t i = 0; i < 8; ++i) {
        // The colour picture's own alpha alternates between 255 and 0, so using it by mistake, or
        // losing the colour of a transparent pixel, would show.
        colour.push_back({static_cast<std::uint8_t>(10 + i), static_cast<std::uint8_t>(100 + i),
                          static_cast<std::uint8_t>(200 + i), static_cast<std::uint8_t>(i % 2 ? 0 : 255)});
        // Only green varies, from 0 to 210, which still fits a byte. The other channels are
        // constant, so reading the wrong one would give the same alpha everywhere.
        alpha.push_back({255, static_cast<std::uint8_t>(30 * i), 0, 17});
    }
    writePng(stem.string() + "Color.png", colour);
    writePng(stem.string() + "Alpha.png", alpha);

    engine::Ref<FAtlas> atlas = FAtlas::CreateFromFiles("Atlases/Pair", "Atlases/PairHD", "Atlases/PairHD", "", 0,
                                                        false, Strategy::NeverUnload, engine::FilterMode::Point);
    ASSERT_TRUE(atlas->IsLoaded());
    for (int i = 0; i < 8; ++i) {
        const engine::Color32 c = colour[std::size_t(i)];
        // For i = 5 this is column 1 of the upper row: colour 15, 105, 205 with alpha 150.
        EXPECT_EQ(atlas->Texture()->GetPixel(i % 4, i / 4), (engine::Color32{c.r, c.g, c.b, std::uint8_t(30 * i)}))
            << i;
    }
}

TEST_F(FAtlasTest, ASplitPairOfTwoSizesIsRefusedAndTheAtlasStaysWithoutTexture) {
    WriteAtlas("Atlases/Uneven", {{"A.png", 8, 4}});
    const std::filesystem::path stem = AssetsFolder() / "Atlases/UnevenHD";
    std::filesystem::rename(stem.string() + ".png", stem.string() + "Color.png");
    // The colour picture is the 16 x 4 texture of the packed atlas, so an alpha picture of 8 x 4
    // cannot match it pixel for pixel.
    testing_support::WritePicture(stem.string() + "Alpha.png", 8, 4, {0, 255, 0, 255});
    engine::Ref<FAtlas> atlas = FAtlas::CreateFromFiles("Atlases/Uneven", "Atlases/UnevenHD", "Atlases/UnevenHD", "", 0,
                                                        false, Strategy::NeverUnload, engine::FilterMode::Point);
    EXPECT_FALSE(atlas->IsLoaded());
    // Two lines are logged, first the cause and then the general one that any atlas without a
    // texture gets.
    EXPECT_EQ(mLog->CountContaining("alpha and color textures have different dimensions"), 1u);
    EXPECT_EQ(mLog->CountContaining("Tessera: Couldn't load the atlas texture from: Atlases/UnevenHD"), 1u);
}

TEST_F(FAtlasTest, UnloadingFollowsTheStrategyAndAdvancesTheGeneration) {
    WriteAtlas("Atlases/Packed", {{"A.png", 8, 4}});
    struct Case {
        Strategy strategy;
        bool inGame;
        bool unloads;
    };
    // NeverUnload holds in both states and UnloadAnytime lets go. The other two hold only in the
    // state they name: NeverUnloadInPregame gives way inside a game, NeverUnloadInGame outside
    // one.
    for (const Case& c :
         {Case{Strategy::NeverUnload, false, false}, Case{Strategy::NeverUnload, true, false},
          Case{Strategy::UnloadAnytime, false, true}, Case{Strategy::NeverUnloadInPregame, false, false},
          Case{Strategy::NeverUnloadInPregame, true, true}, Case{Strategy::NeverUnloadInGame, true, false},
          Case{Strategy::NeverUnloadInGame, false, true}}) {
        // The last digit tells whether the case is in a game, the digits before it the strategy's
        // value.
        SCOPED_TRACE(static_cast<int>(c.strategy) * 10 + c.inGame);
        Tessera::IsInAGame = c.inGame;
        engine::Ref<FAtlas> atlas = FAtlas::CreateFromFiles("Atlases/Packed", "Atlases/PackedHD", "Atlases/PackedHD",
                                                            "", 0, false, c.strategy, engine::FilterMode::Point);
        EXPECT_EQ(atlas->UnloadTexture(), c.unloads);
        EXPECT_EQ(atlas->IsLoaded(), !c.unloads);
        // The generation moves only when a texture was really dropped, so a refused unload leaves
        // it at 0.
        EXPECT_EQ(atlas->Generation(), c.unloads ? 1 : 0);
        bool reloaded = false;
        EXPECT_NE(atlas->GetOrLoadTexture(reloaded), nullptr);
        // The texture is there afterwards in both cases; the flag tells whether it had to be
        // loaded again.
        EXPECT_EQ(reloaded, c.unloads);
    }
}

TEST_F(FAtlasTest, UseCountsNeverGoBelowZeroAndOnlyMatterWithUnloadingOn) {
    WriteAtlas("Atlases/Packed", {{"A.png", 8, 4}});
    engine::Ref<FAtlas> atlas = FAtlas::CreateFromFiles("Atlases/Packed", "Atlases/PackedHD", "Atlases/PackedHD", "", 0,
                                                        false, Strategy::UnloadAnytime, engine::FilterMode::Point);
    // One decrement too many is logged with the value it would have reached, -1, and the count is
    // held at 0.
    EXPECT_FALSE(atlas->DecrementUseCount(false));
    EXPECT_EQ(atlas->UseCount(), 0);
    EXPECT_EQ(mLog->CountContaining("has UseCount of -1, ATLASLOADERROR."), 1u);

    atlas->UnloadTexture();
    // With unloading switched off, a new use does not bring the texture back, even after a direct
    // call to UnloadTexture has dropped it.
    EXPECT_FALSE(atlas->IncrementUseCount(true));
    EXPECT_FALSE(atlas->IsLoaded());

    ui2d::FAtlasManager::AtlasUnloadingEnabled = true;
    // With unloading on, the same kind of call loads the missing texture and answers true.
    EXPECT_TRUE(atlas->IncrementUseCount(false));
    EXPECT_TRUE(atlas->IsLoaded());
    // The argument picks the 3D count or the plain one. Giving back the 3D use answers false
    // because the plain use still holds the atlas; giving back that last one answers true.
    EXPECT_FALSE(atlas->DecrementUseCount(true));
    EXPECT_TRUE(atlas->DecrementUseCount(false));
    EXPECT_EQ(atlas->UseCount3D(), 0);
    // LoadUnload acts on the counts: with no user left, it drops the texture.
    EXPECT_TRUE(atlas->LoadUnload());
    EXPECT_FALSE(atlas->IsLoaded());
}

TEST_F(FAtlasTest, ATextureMadeAtRunTimeIsOneElementInPoints) {
    Tessera::ResourceScaleInverse = 0.5f;
    engine::Ref<engine::Texture> texture = engine::Texture::Create(64, 32);
    // The index is the caller's choice and is stored as given.
    engine::Ref<FAtlas> atlas = FAtlas::CreateFromTexture("Glyphs", texture.Get(), 7);
    ASSERT_EQ(atlas->Elements().size(), 1u);
    const ui2d::FAtlasElement& whole = *atlas->Elements()[0];
    EXPECT_EQ(whole.Name, "Glyphs");
    ExpectRect(whole.uvRect, {0, 0, 1, 1});
    // The 64 x 32 pixels become 32 x 16 points at a scale of 0.5, while the coordinates span the
    // whole texture at any scale.
    EXPECT_EQ(whole.SourceSize, Vector2(32, 16));
    EXPECT_EQ(atlas->Index(), 7);
    EXPECT_EQ(whole.ToString(), "Glyphs ( 32x16)");
}

}  // namespace
}  // namespace ui2d_tests
