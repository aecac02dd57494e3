/*
 * Exercises static helpers for colours, text, geometry, assets and meshes, largely through small
 * tables of inputs and worked results. Many of the calls depend on their arguments alone, while
 * others go through state that outlives a test: the locale provider, the lerp table, the template
 * cache and the core service hooks. Tests that replace such state put it back. The asset tests
 * write files into a data folder first and then load them by path without the extension.
 */
#include <gtest/gtest.h>

#include "core/FCoreServices.h"
#include "core/FXmlElementExtensions.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "math/FMath.h"
#include "support/DataFoldersFixture.h"
#include "text/FLoc.h"
#include "ui2d/FLogLines.h"
#include "ui2d/FUtil.h"

using engine::Color;
using engine::Vector3;
using ui2d::FUtil;

namespace {

// One step of an 8-bit channel. 128 steps make about 0.502 and not 0.5, so expected colours are
// written as multiples of this.
constexpr float cChannel = 1.0f / 255.0f;

TEST(FUtilColorTest, HexTextGivesAColourAndAnythingElseBlack) {
    struct Case {
        const char* hex;
        Color expected;
    };
    // Six digits give an opaque colour and eight carry alpha in the last pair, in either letter
    // case. The three-digit short form is not expanded, and one character that is no hex digit
    // turns the whole colour black.
    const Case cases[] = {
        {"FF8000", {1, 128 * cChannel, 0, 1}},
        {"ff800080", {1, 128 * cChannel, 0, 128 * cChannel}},
        {"FFF", Color::Black()},
        {"", Color::Black()},
        {"GG8000", Color::Black()},
        {"FF80&0", Color::Black()},
    };
    for (const Case& c : cases) EXPECT_EQ(FUtil::FromHex(c.hex), c.expected) << c.hex;
}

TEST(FUtilTextTest, APriceIsReadAsThePlayersRegionWritesIt) {
    struct Case {
        const char* locale;
        const char* price;
        float expected;
    };
    // The locale decides which sign groups thousands and which starts the fraction, so "1,5" is
    // 1.5 in German. Spaces around the number are accepted, but a currency sign makes the result
    // 0.
    const Case cases[] = {
        {"en-US", " 1,234.50 ", 1234.5f},
        {"de-DE", "1.234,50", 1234.5f},
        {"de-DE", "1,5", 1.5f},
        {"en-US", "$1.99", 0.0f},
        {"en-US", "", 0.0f},
    };
    for (const Case& c : cases) {
        text::FLoc::Reset();
        text::FLoc::DefaultLocaleProvider = [&c] { return std::string(c.locale); };
        EXPECT_EQ(FUtil::HackyGetFloatFromCurrency(c.price), c.expected) << c.locale << " " << c.price;
    }
    // The provider refers to a row of the local table, so it has to go before the test returns, or
    // a later locale lookup would read a dead object.
    text::FLoc::DefaultLocaleProvider = {};
    text::FLoc::Reset();
}

TEST(FUtilColorTest, HexTextCutsChannelsAndLeavesAlphaOut) {
    // 0.5 * 255 is 127.5, which is cut to 127, hence 7F and not 80.
    EXPECT_EQ(FUtil::HexFromColor({1, 0.5f, 0, 0.25f}), "FF7F00");
    // The top byte is alpha, followed by red, green and blue: 0x80 is alpha 128 and 0x40 is green
    // 64.
    EXPECT_EQ(FUtil::FromDWORD(0x80FF4000u), Color(1, 64 * cChannel, 0, 128 * cChannel));
    // This variant ignores the top byte, so a zero there still gives an opaque colour.
    EXPECT_EQ(FUtil::FromDWORDNA(0x00FF4000u).a, 1.0f);
}

TEST(FUtilColorTest, XmlColoursComeFromHexOrChannelsOrAreWhite) {
    auto parse = [](const char* xml) {
        // A pugixml node is only a handle into its document, so the element is given shared
        // ownership of the document along with the root node.
        auto document = std::make_shared<pugi::xml_document>();
        document->load_string(xml);
        return FUtil::ParseXMLColorNode(core::FXmlElement(document, document->document_element()));
    };
    // A channel that is not named counts as 1. When a hex attribute is present it wins and the
    // single channels are ignored.
    EXPECT_EQ(parse("<C R='0.5'/>"), Color(0.5f, 1, 1, 1));
    EXPECT_EQ(parse("<C Color='00FF00' R='0.5'/>"), Color(0, 1, 0, 1));
    EXPECT_EQ(parse("<C/>"), Color::White());
}

TEST(FUtilColorTest, VectorsAndColoursLerpThroughTheSharedTable) {
    // Fills the table that GetLerpFunc reads, so it has to come before the lookups.
    FUtil::RegisterLerpFunctions();
    EXPECT_EQ(math::FMath::GetLerpFunc<engine::Vector2>()({0, 0}, {10, 20}, 0.5f), engine::Vector2(5, 10));
    // The factor is clamped to the range 0 to 1: a factor of 2 ends at 10, not at 20.
    EXPECT_EQ(math::FMath::GetLerpFunc<Vector3>()({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(math::FMath::GetLerpFunc<Color>()(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(FUtilTextTest, BalancedWrapBreaksAtTheFirstSpaceAfterTheTarget) {
    // Fifteen characters over two lines aim at about seven each, and the space at index 7 is
    // replaced by the line break.
    EXPECT_EQ(FUtil::BalancedWordWrap("aaa bbb ccc ddd", 2), "aaa bbb\nccc ddd");
    EXPECT_EQ(FUtil::BalancedWordWrap("aaa bbb", 1), "aaa bbb");
}

TEST(FUtilTextTest, QueryStringsNeedPairsAndAreEscaped) {
    FLogLines log;
    EXPECT_EQ(FUtil::CreateGetUrl("http://x/y", {}), "http://x/y");
    EXPECT_EQ(FUtil::CreateGetUrl("http://x/y", {"a", "b", "c", "d"}), "http://x/y?a=b&c=d");
    // The ampersand inside the value becomes %26; left as it is, it would start another pair.
    EXPECT_EQ(FUtil::CreateGetUrl("http://x/y", {"k", "a b&c"}), "http://x/y?k=a%20b%26c");
    // An odd number of entries leaves a key without a value. The result is then no URL at all
    // rather than a shortened one, and one message is logged.
    EXPECT_EQ(FUtil::CreateGetUrl("http://x/y", {"lonely"}), std::nullopt);
    EXPECT_EQ(log.CountContaining("Must pass key/value pairs"), 1u);
}

TEST(FUtilTextTest, AnalyticsFormsOfATime) {
    using namespace std::chrono;
    const auto time = sys_days{year{2024} / 3 / 7} + hours{9} + minutes{5} + seconds{2};
    EXPECT_EQ(FUtil::ToAnalyticsString(time), "2024-03-07T09:05:02");
    // The date is packed as year * 10000 + month * 100 + day, here 20240000 + 300 + 7, and the
    // time of day is dropped.
    EXPECT_EQ(FUtil::ToAnalyticsInt(time), 20240307);
}

TEST(FUtilGeometryTest, IncomingDirectionBoundariesBelongToTheLowerSide) {
    struct Case {
        float degrees;
        ui2d::Cardinal expected;
    };
    // The angle is how far the facing is turned from the direction of travel, +x. At 0 both point
    // the same way, so the blow lands on the back. Each side spans a quarter turn and owns its
    // upper bound: 45 is still Back and 46 is Left, while 316 has come round to Back again.
    const Case cases[] = {{45, ui2d::Cardinal::Back},   {46, ui2d::Cardinal::Left},   {135, ui2d::Cardinal::Left},
                          {180, ui2d::Cardinal::Front}, {270, ui2d::Cardinal::Right}, {316, ui2d::Cardinal::Back}};
    for (const Case& c : cases) {
        const float radians = c.degrees / 57.29578f;
        const Vector3 facing(std::cos(radians), 0, std::sin(radians));
        EXPECT_EQ(FUtil::IncomingDirection2D({1, 0, 0}, facing), c.expected) << c.degrees;
    }
}

TEST(FUtilGeometryTest, DistancesToSegmentsAndRectangleOutlines) {
    Vector3 closest;
    // A segment of no length has no direction to project onto and is treated as a point: the
    // offsets 3 and 4 give 5.
    EXPECT_FLOAT_EQ(FUtil::DistanceToLineSegment({3, 0, 4}, {0, 0, 0}, {0, 0, 0}, closest), 5.0f);
    EXPECT_EQ(closest, Vector3(0));
    EXPECT_FLOAT_EQ(FUtil::DistanceToLineSegment({5, 0, 3}, {0, 0, 0}, {10, 0, 0}, closest), 3.0f);
    EXPECT_EQ(closest, Vector3(5, 0, 0));

    // The arguments are centre and size, so the outline runs at 5 to each side of the origin. The
    // point at x 1 is 4 from the nearest edge, and the circle at x 9 with radius 1 is 9 - 5 - 1 =
    // 3 away.
    const ui2d::FRect rect({0, 0, 0}, {10, 0, 10});
    EXPECT_FLOAT_EQ(FUtil::DistancePointToRectangle({1, 0, 0}, rect, closest), 4.0f) << "inside: to the outline";
    EXPECT_FLOAT_EQ(FUtil::DistanceCircleToRectangle({9, 0, 0}, 1, rect, closest), 3.0f);
    // The radius of 10 is larger than the gap of 4, and the overlap is reported as 0, never as -6.
    EXPECT_FLOAT_EQ(FUtil::DistanceCircleToRectangle({9, 0, 0}, 10, rect, closest), 0.0f);
}

TEST(FUtilGeometryTest, SegmentsAndRaysHitBoxesAndFacingTriangles) {
    Vector3 hit;
    EXPECT_TRUE(FUtil::IntersectLineAABB({-5, 0, 0.5f}, {5, 0, 0.5f}, {0, -1, 0}, {1, 1, 1}, hit));
    EXPECT_NEAR(hit.x, 0.0f, 1e-5f);
    EXPECT_FALSE(FUtil::IntersectLineAABB({-5, 0, 3}, {5, 0, 3}, {0, -1, 0}, {1, 1, 1}, hit));
    // A segment of no length misses even when it lies inside the box.
    EXPECT_FALSE(FUtil::IntersectLineAABB({0, 0, 0}, {0, 0, 0}, {-1, -1, -1}, {1, 1, 1}, hit));

    float distance = 0;
    // Counter-clockwise seen from +z: its face looks at a ray coming down from +z.
    EXPECT_TRUE(FUtil::IntersectRayTriangle({0.2f, 0.2f, 5}, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    // The same triangle approached from behind: back faces are not hit.
    EXPECT_FALSE(FUtil::IntersectRayTriangle({0.2f, 0.2f, -5}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, distance));
    EXPECT_FALSE(FUtil::IntersectRayTriangle({2, 2, 5}, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, distance));
    // The three corners lie on one line, so the triangle has no area and cannot be hit.
    EXPECT_FALSE(FUtil::IntersectRayTriangle({0, 0, 5}, {0, 0, -1}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, distance));
}

TEST(FUtilGeometryTest, AProjectileReachesItsApexAndLands) {
    float time = 0, gravity = 0;
    Vector3 velocity;
    // Ten units at a speed of 5 take 2 seconds, with the apex halfway at 1 second. Rising 5 units
    // in that second needs gravity 10 and an upward speed of 10, which satisfies both equations
    // below.
    FUtil::ComputeProjectileTimeVelocityAndGravity({0, 0, 0}, {10, 0, 0}, 5, 5, time, velocity, gravity);
    EXPECT_FLOAT_EQ(time, 2.0f);
    const float landing = velocity.y * time - 0.5f * gravity * time * time;
    EXPECT_NEAR(landing, 0.0f, 1e-4f);
    EXPECT_NEAR(velocity.y * velocity.y / (2 * gravity), 5.0f, 1e-4f);
    // With no distance to cover the flight time is 0, and a plain division by it would make
    // gravity infinite.
    FUtil::ComputeProjectileTimeVelocityAndGravity({0, 0, 0}, {0, 0, 0}, 5, 5, time, velocity, gravity);
    EXPECT_EQ(time, 0.0f);
    EXPECT_TRUE(std::isfinite(gravity));
}

class FUtilAssetTest : public testing_support::DataFoldersFixture {
protected:
    void TearDown() override {
        // The cache and the two hooks are static, so what one test loaded or installed would
        // otherwise still be there for the next.
        FUtil::ClearPrefabCache();
        core::FCoreServices::PersistentDataPath = nullptr;
        core::FCoreServices::LoadXmlAsset = nullptr;
        DataFoldersFixture::TearDown();
    }
};

TEST_F(FUtilAssetTest, TextAndXmlAssetsLoadByPathWithHashes) {
    WriteAsset("Data/Table.xml", "<Table><Row Name='a'/></Table>");
    std::optional<std::string> hash;
    const auto text = FUtil::LoadTextAsset("Data/Table", &hash);
    ASSERT_TRUE(text);
    ASSERT_TRUE(hash);
    EXPECT_EQ(hash->size(), 40u);
    EXPECT_EQ(FUtil::LoadXmlAsset("Data/Table").Name(), "Table");
    EXPECT_FALSE(FUtil::LoadTextAsset("Data/Missing"));
    EXPECT_FALSE(FUtil::LoadXmlAsset("Data/Missing"));

    // Points the core layer's hooks at these helpers, so that the same path can be read through
    // FCoreServices.
    FUtil::InstallCoreServices();
    EXPECT_EQ(core::FCoreServices::GetXmlAsset("Data/Table").Name(), "Table");
}

TEST_F(FUtilAssetTest, ABrokenXmlAssetIsReportedAndGivesNothing) {
    WriteAsset("Data/Broken.xml", "<Table><Row></Table>");
    FLogLines log;
    std::optional<std::string> hash;
    EXPECT_FALSE(FUtil::LoadXmlAsset("Data/Broken", &hash));
    // The file could be read but not parsed, and the hash stays unset, so a hash is not handed out
    // for a document that was refused.
    EXPECT_FALSE(hash);
    EXPECT_EQ(log.CountContaining("Failed to load/parse Data/Broken: "), 1u);
}

TEST_F(FUtilAssetTest, WhiteSpaceIsKeptOnlyWhenAsked) {
    WriteAsset("Data/Spaced.xml", "<T><A> </A></T>");
    // The single space inside A is its only possible child, so the presence of a child shows
    // whether white space was kept.
    EXPECT_TRUE(FUtil::LoadXmlAssetDoc("Data/Spaced", true).Document().document_element().child("A").first_child());
    EXPECT_FALSE(FUtil::LoadXmlAssetDoc("Data/Spaced", false).Document().document_element().child("A").first_child());
}

TEST_F(FUtilAssetTest, TheDataFolderStemIsMadeBelowThePersistentFolder) {
    FUtil::SetPersistentDataPathStem("Profiles");
    EXPECT_TRUE(std::filesystem::is_directory(FUtil::PersistentDataPath()));
    EXPECT_EQ(std::filesystem::path(FUtil::PersistentDataPath()).filename(), "Profiles");
    FUtil::InstallCoreServices();
    EXPECT_EQ(core::FCoreServices::GetPersistentDataPath(), FUtil::PersistentDataPath());
    // The stem is kept statically, so it is cleared again for the tests that follow.
    FUtil::SetPersistentDataPathStem({});
}

TEST_F(FUtilAssetTest, PicturesDecodeAndSplitTexturesTakeAlphaFromGreen) {
    const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255};
    // Two RGBA pixels whose green values, 200 and 10, differ from their alpha of 255. The result
    // therefore shows which channel was taken.
    const std::vector<std::uint8_t> mask = {0, 200, 0, 255, 0, 10, 0, 255};
    auto toText = [](const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    WriteAsset("Images/Red.png", toText(engine::ImageCodec::EncodePng(2, 1, red)));
    WriteAsset("Images/Mask.png", toText(engine::ImageCodec::EncodePng(2, 1, mask)));
    // The same eight bytes as a picture of 1 by 2: the pixel count matches the red one, so only a
    // comparison of width and height can refuse it.
    WriteAsset("Images/Tall.png", toText(engine::ImageCodec::EncodePng(1, 2, red)));

    int width = 0, height = 0;
    EXPECT_EQ(FUtil::DecodeAssetAsImage("Images/Red", width, height, false), red);
    EXPECT_EQ(width, 2);
    auto split = FUtil::LoadSplitTexture("Images/Red", "Images/Mask", false);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->GetPixel(0, 0), (engine::Color32{255, 0, 0, 200}));
    EXPECT_EQ(split->GetPixel(1, 0).a, 10);

    FLogLines log;
    EXPECT_FALSE(FUtil::LoadSplitTexture("Images/Red", "Images/Tall", false));
    EXPECT_EQ(log.CountContaining("alpha and color textures have different dimensions"), 1u);
    EXPECT_FALSE(FUtil::LoadAssetAsTexture("Images/None", false));
    EXPECT_EQ(log.CountContaining("could not load asset: Images/None"), 1u);
    // The flag silences the message, so the count below stays at the one from the call before.
    EXPECT_FALSE(FUtil::LoadAssetAsTexture("Images/None", true));
    EXPECT_EQ(log.CountContaining("could not load asset: Images/None"), 1u);
}

TEST_F(FUtilAssetTest, AMissingTemplateIsCachedAsMissing) {
    EXPECT_EQ(FUtil::LoadPrefab("Prefabs/Nothing"), nullptr);
    // The file appears only after the first lookup, and the remembered miss hides it from both
    // loading and cloning.
    WriteAsset("Prefabs/Nothing.json", R"({"name": "Nothing"})");
    EXPECT_EQ(FUtil::LoadPrefab("Prefabs/Nothing"), nullptr) << "not looked up again";
    EXPECT_EQ(FUtil::ClonePrefab("Prefabs/Nothing", {1, 2, 3}), nullptr);

    WriteAsset("Prefabs/Lamp.json", R"({"name": "Lamp"})");
    auto lamp = FUtil::ClonePrefab("Prefabs/Lamp", {1, 2, 3});
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->Name(), "Lamp");
    EXPECT_EQ(lamp->Position(), Vector3(1, 2, 3));
    // The search takes the bare name instead of the path and finds the same template that loading
    // by path gives.
    EXPECT_EQ(FUtil::SearchForPrefab("Lamp"), FUtil::LoadPrefab("Prefabs/Lamp"));
}

}  // namespace

namespace {

class FUtilMeshTest : public testing_support::EngineFixture {};

TEST_F(FUtilMeshTest, BoundsAndRayHitsCoverTheMeshesBelowAnObject) {
    auto root = engine::GameObject::Create("root");
    auto child = engine::GameObject::Create("child", root.Get());
    // The offset tells world space from local space: the triangle's own x range of 0 to 1 must
    // come out as 10 to 11.
    child->SetLocalPosition({10, 0, 0});
    auto mesh = engine::Mesh::Create();
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 1, 2});
    child->AddComponent<engine::MeshRenderer>()->SetMesh(mesh.Get());

    Vector3 lo, hi;
    ASSERT_TRUE(FUtil::GetBoundsRecursive(*root, lo, hi));
    EXPECT_EQ(lo, Vector3(10, 0, 0));
    EXPECT_EQ(hi, Vector3(11, 1, 0));

    float distance = 0;
    EXPECT_TRUE(FUtil::IntersectMeshRecursive(*root, {10.2f, 0.2f, 5}, {0, 0, -1}, distance));
    EXPECT_FLOAT_EQ(distance, 5.0f);
    // This ray would hit if the child's offset were ignored.
    EXPECT_FALSE(FUtil::IntersectMeshRecursive(*root, {0.2f, 0.2f, 5}, {0, 0, -1}, distance));

    // Inactive objects do not count. With no mesh left the call returns false and sets the lower
    // corner to zero instead of leaving the old one.
    child->SetActive(false);
    EXPECT_FALSE(FUtil::GetBoundsRecursive(*root, lo, hi));
    EXPECT_EQ(lo, Vector3(0));
}

}  // namespace
