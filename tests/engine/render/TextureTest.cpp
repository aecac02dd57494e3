/*
 * Checks textures as pixel stores: encoding and decoding, failed loads, clipped writes, formats,
 * render targets and the test for opacity. Pictures are built in memory, and where a file is
 * needed they pass through a folder made for the test. The fixture's log callback gathers messages
 * above Info into mLogged, which lets a test demand exactly one line for a failure or none for a
 * success. Rows count from the bottom up throughout, so y = 0 is the bottom row of the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color32;
using engine::Texture;

class TextureTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The callback captures this and outlives SetUp, so TearDown must take it away before the
        // fixture is destroyed.
        engine::Log::SetCallback(
            [this](engine::LogLevel level, std::string_view message, std::string_view, const engine::Object*) {
                if (level != engine::LogLevel::Info) mLogged.emplace_back(message);
            });
        // The process id keeps test programs that run at the same time out of each other's folder.
        mFolder = std::filesystem::temp_directory_path() / ("meridian-texture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override {
        engine::Log::SetCallback(nullptr);
        std::filesystem::remove_all(mFolder);
        EngineFixture::TearDown();
    }

    std::filesystem::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = mFolder / name;
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is handed out.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    // Four distinct corners, so that a flipped or mirrored picture shows.
    static engine::Ref<Texture> Corners() {
        auto texture = Texture::Create(3, 2);
        texture->SetPixel(0, 0, {255, 0, 0, 255});
        texture->SetPixel(2, 0, {0, 255, 0, 128});
        texture->SetPixel(0, 1, {0, 0, 255, 255});
        texture->SetPixel(2, 1, {255, 255, 255, 0});
        return texture;
    }

    std::vector<std::string> mLogged;
    std::filesystem::path mFolder;
};

TEST_F(TextureTest, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
    auto original = Corners();
    const auto png = original->EncodeToPng();
    auto decoded = Texture::Decode(png, "corners.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Size(), original->Size());
    EXPECT_EQ(decoded->GetPixels32(), original->GetPixels32());

    // Rows are kept from the bottom up: the first row of the file is the texture's top row.
    auto loaded = Texture::LoadFile(Write("corners.png", png));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name(), "corners");
    // The blue corner was set at y = 1, the top row of a picture two pixels high. Finding it there
    // again shows that the file's first row was not taken for the bottom.
    EXPECT_EQ(loaded->GetPixel(0, 1), (Color32{0, 0, 255, 255}));
    EXPECT_TRUE(mLogged.empty());
}

TEST_F(TextureTest, JpegRoundTripIsCloseAndOpaque) {
    auto original = Texture::Create(16, 16);
    original->SetPixels32({0, 0, 16, 8}, std::vector<Color32>(16 * 8, {200, 40, 40, 255}));
    original->SetPixels32({0, 8, 16, 8}, std::vector<Color32>(16 * 8, {30, 60, 220, 100}));
    auto decoded = Texture::Decode(original->EncodeToJpeg(95), "halves.jpg");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->Size(), original->Size());
    // Rows 2 and 13 lie well inside the two halves, away from their border at row 8, where lossy
    // compression can mix the colours. The tolerance of 8 covers what loss remains in flat areas.
    const Color32 bottom = decoded->GetPixel(4, 2), top = decoded->GetPixel(4, 13);
    EXPECT_NEAR(bottom.r, 200, 8);
    EXPECT_NEAR(bottom.b, 40, 8);
    EXPECT_NEAR(top.b, 220, 8);
    EXPECT_EQ(top.a, 255) << "JPEG has no alpha";
}

TEST_F(TextureTest, MissingOrDamagedPicturesGiveNullAndOneLineNamingTheFile) {
    auto png = Corners()->EncodeToPng();
    auto jpeg = Corners()->EncodeToJpeg();
    std::vector<std::uint8_t> flippedBit = png;
    // Inverts all eight bits of the middle byte. The length stays right, so the damage has to be
    // noticed from the content, unlike in the cut files.
    flippedBit[png.size() / 2] ^= 0xFF;
    struct Case {
        std::string file;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"cut.png", std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"corrupt.png", flippedBit},
        {"cut.jpg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, since the check below wants exactly one line from this load
        // alone.
        mLogged.clear();
        EXPECT_FALSE(Texture::LoadFile(Write(c.file, c.bytes)));
        ASSERT_EQ(mLogged.size(), 1u);
        EXPECT_NE(mLogged[0].find(c.file), std::string::npos) << mLogged[0];
    }
    mLogged.clear();
    EXPECT_FALSE(Texture::LoadFile(mFolder / "absent.png"));
    ASSERT_EQ(mLogged.size(), 1u);
    EXPECT_NE(mLogged[0].find("absent.png"), std::string::npos);

    // Loading into an existing texture keeps it as it was.
    auto texture = Corners();
    mLogged.clear();
    // The second argument names the source in the message, as there is no file path to report for
    // bytes in memory.
    EXPECT_FALSE(texture->LoadImage(std::vector<std::uint8_t>{1, 2, 3}, "raw-asset"));
    EXPECT_EQ(texture->GetPixels32(), Corners()->GetPixels32());
    ASSERT_EQ(mLogged.size(), 1u);
    EXPECT_NE(mLogged[0].find("raw-asset"), std::string::npos);
}

TEST_F(TextureTest, SubRectangleWritesAreClippedToTheTexture) {
    auto texture = Texture::Create(4, 4);
    const std::vector<Color32> block(9, {10, 20, 30, 255});
    // The block asks for columns and rows 2 to 4, but the texture ends at 3, so four of the nine
    // colours land.
    texture->SetPixels32({2, 2, 3, 3}, block);  // one column and one row fall outside
    EXPECT_EQ(texture->GetPixel(2, 2), block[0]);
    EXPECT_EQ(texture->GetPixel(3, 3), block[0]);
    EXPECT_EQ(texture->GetPixel(1, 1), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(texture->GetPixel(4, 4), (Color32{0, 0, 0, 0})) << "outside reads transparent black";

    const auto revision = texture->Revision();
    // A 2 by 2 rectangle needs four colours and gets three. The revision must stand still, because
    // a write that is refused has changed nothing.
    texture->SetPixels32({0, 0, 2, 2}, std::vector<Color32>(3));  // too few colours: nothing written
    EXPECT_EQ(texture->Revision(), revision);
}

TEST_F(TextureTest, FormatsReadAsColours) {
    auto glyphs = Texture::Create(2, 1, engine::TextureFormat::Alpha8);
    const std::uint8_t coverage[] = {0, 200};
    // Alpha8 holds one byte per pixel. Read as a colour it is white with that byte as its alpha,
    // so 200 becomes 255, 255, 255, 200.
    glyphs->SetRawData({0, 0, 2, 1}, coverage);
    EXPECT_EQ(glyphs->GetPixel(1, 0), (Color32{255, 255, 255, 200}));

    auto opaque = Texture::Create(1, 1, engine::TextureFormat::RGB24);
    // RGB24 has no room for the alpha of 4. It is dropped, and the pixel reads as fully opaque,
    // also after a trip through PNG.
    opaque->SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(opaque->GetPixel(0, 0), (Color32{1, 2, 3, 255}));
    auto decoded = Texture::Decode(opaque->EncodeToPng(), "opaque");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetPixel(0, 0), (Color32{1, 2, 3, 255}));

    // Size and format change together, and the old content is not carried over: the new pixels
    // read as transparent black.
    opaque->Reinitialize(3, 2, engine::TextureFormat::RGBA32);
    EXPECT_EQ(opaque->Size(), engine::Vector2Int(3, 2));
    EXPECT_EQ(opaque->GetPixel(2, 1), (Color32{0, 0, 0, 0}));
}

TEST_F(TextureTest, RenderTargetsKeepNoPixelsInMemory) {
    auto target = engine::RenderTexture::Create(640, 360, "Target");
    EXPECT_EQ(target->Size(), engine::Vector2Int(640, 360));
    EXPECT_TRUE(target->RawData().empty());
    // Writes have nowhere to go and are dropped; reads give transparent black, as without a display.
    target->SetPixel(1, 1, {9, 9, 9, 9});
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    target->SetRawData({0, 0, 1, 1}, bytes);
    // The target is now 32 by 16, so pixel (1, 1) is inside it. The transparent black read below
    // therefore comes from the missing pixel memory, not from reading out of bounds.
    target->Reinitialize(32, 16, engine::TextureFormat::RGBA32);
    EXPECT_TRUE(target->RawData().empty());
    EXPECT_EQ(target->GetPixel(1, 1), (Color32{0, 0, 0, 0}));
}

TEST_F(TextureTest, OpacityIsLookedAtAgainAfterEachChange) {
    auto picture = Texture::Create(8, 4);
    picture->Fill({10, 20, 30, 255});
    EXPECT_TRUE(picture->IsOpaque());
    // One step below full alpha in one corner pixel is enough to make the picture not opaque. The
    // answer given just before must not be kept past this write.
    picture->SetPixel(7, 3, {10, 20, 30, 254});
    EXPECT_FALSE(picture->IsOpaque());
    EXPECT_FALSE(engine::RenderTexture::Create(4, 4)->IsOpaque()) << "a target's picture is on the card alone";
    // A fresh RGB24 texture is opaque because its format has no alpha, while a fresh Alpha8 one is
    // not until its coverage is written as 255.
    auto rgb = Texture::Create(2, 2, engine::TextureFormat::RGB24);
    EXPECT_TRUE(rgb->IsOpaque());
    auto coverage = Texture::Create(2, 2, engine::TextureFormat::Alpha8);
    EXPECT_FALSE(coverage->IsOpaque());
    coverage->SetRawData({0, 0, 2, 2}, std::vector<std::uint8_t>(4, 255));
    EXPECT_TRUE(coverage->IsOpaque());
}

// Drawing between two texture coordinates samples a pixel more on each side; only a clamped picture repeats its
// edge beyond them.
TEST_F(TextureTest, OpacityBetweenTextureCoordinatesReachesOnePixelFurther) {
    auto picture = Texture::Create(8, 4);
    picture->Fill({10, 20, 30, 255});
    // The one hole is the top right pixel, which covers u from 0.875 to 1 and v from 0.75 to 1.
    picture->SetPixel(7, 3, {0, 0, 0, 0});
    struct Case {
        const char* what;
        engine::Vector2 uvMin, uvMax;
        engine::WrapMode wrap;
        bool opaque;
    };
    // In pixels, u = 0.75 is 0.75 * 8 = 6, and one pixel more ends at 7, where the hole begins.
    // With 0.8 it is 6.4 + 1 = 7.4, which reaches into it. In height, 0.5 * 4 + 1 = 3 stops just
    // below the hole's row. Under Repeat, a range that starts at u = 0 reaches one pixel to the
    // left, which is column 7 again, so the hole counts.
    const Case cases[] = {
        {"the left half", {0, 0}, {0.5f, 1}, engine::WrapMode::Clamp, true},
        {"up to the pixel before it", {0, 0}, {0.75f, 1}, engine::WrapMode::Clamp, true},
        {"within a pixel of it", {0, 0}, {0.8f, 1}, engine::WrapMode::Clamp, false},
        {"below its row", {0, 0}, {1, 0.5f}, engine::WrapMode::Clamp, true},
        {"beyond the edge, clamped", {0, -0.5f}, {1.5f, 0.5f}, engine::WrapMode::Clamp, true},
        {"beyond the edge, repeated", {0, -0.5f}, {1.5f, 0.5f}, engine::WrapMode::Repeat, false},
        {"at the near edge, repeated: filtered with the far one", {0, 0}, {0.5f, 1}, engine::WrapMode::Repeat, false},
        {"at the near edge, mirrored", {0, 0}, {0.5f, 1}, engine::WrapMode::Mirror, false},
        {"inside, repeated", {0.25f, 0.25f}, {0.5f, 0.5f}, engine::WrapMode::Repeat, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pixels stay the same from case to case, so the answer has to follow the wrap mode as
        // well as the picture's content.
        picture->SetWrap(c.wrap);
        EXPECT_EQ(picture->IsOpaqueBetween(c.uvMin, c.uvMax), c.opaque);
    }
    picture->SetWrap(engine::WrapMode::Clamp);
    // Fills the hole with opaque black. The whole range is then opaque, unless a result from
    // before the write is reused.
    picture->SetPixel(7, 3, {0, 0, 0, 255});
    EXPECT_TRUE(picture->IsOpaqueBetween({0, 0}, {1, 1})) << "a change is looked at again";
}

}  // namespace
