/*
 * Writes real files through the fixture, asks Resources for them by a path without extension plus
 * a kind, and checks what comes back. The same pair of path and kind drives Locate, Load, List and
 * LoadAll, so the tests move from finding one file to caching, listing and loading whole folders.
 * Errors are judged through the fixture's log: how many lines were written and which file they
 * name. Loaders are set per kind on Resources itself, so a test that depends on a certain loader
 * sets it before its first load.
 */
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/resources/TextAsset.h"
#include "support/DataFoldersFixture.h"

namespace {

using engine::LogLevel;
using engine::Object;
using engine::Ref;
using engine::ResourceKind;
using engine::Resources;
using engine::TextAsset;
namespace fs = std::filesystem;

class ResourcesTest : public testing_support::DataFoldersFixture {
protected:
    // An empty result becomes "none", so one string comparison covers both a found file and a
    // missing one.
    std::string FoundExtension(std::string_view path, ResourceKind kind) {
        const auto file = Resources::Locate(path, kind);
        return file ? file->extension().string() : "none";
    }

    /// A loader that counts its calls and makes a text asset of the file.
    void CountLoads(ResourceKind kind) {
        // The loader captures this test object to reach the counter, so it must not be called once
        // the test is gone.
        Resources::SetLoader(kind, [this](const fs::path& file) -> Ref<Object> {
            ++mLoads;
            return TextAsset::LoadFile(file);
        });
    }

    // One counter for all kinds given to CountLoads: a load as Text and a load as Bytes both add
    // to it.
    int mLoads = 0;
};

TEST_F(ResourcesTest, OnePathNamesDifferentFilesByKind) {
    WriteAsset("Atlases/UI.json", "{}");
    WriteAsset("Atlases/UI.png", "picture");
    WriteAsset("Fonts/Main.fnt", "info");
    WriteAsset("Fonts/Main.ttf", "glyphs");

    EXPECT_EQ(FoundExtension("Atlases/UI", ResourceKind::Text), ".json");
    EXPECT_EQ(FoundExtension("Atlases/UI", ResourceKind::Texture), ".png");
    EXPECT_EQ(FoundExtension("Atlases/UI", ResourceKind::Font), "none");
    EXPECT_EQ(FoundExtension("Fonts/Main", ResourceKind::Text), ".fnt");
    EXPECT_EQ(FoundExtension("Fonts/Main", ResourceKind::Font), ".ttf");
    // The path is without extension: naming the file itself finds nothing.
    EXPECT_EQ(FoundExtension("Atlases/UI.json", ResourceKind::Text), "none");

    auto text = Resources::Load<TextAsset>("Atlases/UI", ResourceKind::Text);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "{}");
    // The lookups above that found nothing count as ordinary answers, so they must not have logged
    // a problem either.
    EXPECT_EQ(mLog->Problems(), 0u);
}

TEST_F(ResourcesTest, TheFirstExtensionOfTheKindWinsWhenSeveralFilesShareAPath) {
    struct Case {
        std::vector<std::string> files;
        ResourceKind kind;
        std::string expected;
    };
    // The extension order belongs to the kind, not to the order in which files are written: A.json
    // is written before A.txt, yet Text gives ".txt". D.png shows that Bytes also accepts a
    // picture when no .bytes file shares the path.
    const std::vector<Case> cases = {
        {{"A.json", "A.txt"}, ResourceKind::Text, ".txt"},
        {{"B.xml", "B.bytes"}, ResourceKind::Text, ".xml"},
        {{"C.png", "C.bytes"}, ResourceKind::Bytes, ".bytes"},
        {{"D.png"}, ResourceKind::Bytes, ".png"},
        {{"E.jpeg", "E.jpg"}, ResourceKind::Texture, ".jpg"},
        {{"F.wav", "F.ogg"}, ResourceKind::AudioClip, ".ogg"},
        {{"G.otf"}, ResourceKind::Font, ".otf"},
        {{"H.ogv"}, ResourceKind::VideoClip, ".ogv"},
        {{"I.json"}, ResourceKind::SpriteSheet, ".json"},
    };
    for (const auto& test : cases) {
        for (const auto& file : test.files) WriteAsset(file, "x");
        // The first character is the whole path, "A.json" giving "A". Files of earlier cases stay
        // on disk, so every case needs a letter of its own.
        const std::string path = test.files.front().substr(0, 1);
        EXPECT_EQ(FoundExtension(path, test.kind), test.expected) << path;
    }
    // A folder of the name is no resource.
    fs::create_directories(AssetsFolder() / "J.txt");
    // The folder J.txt matches by name and extension, so only a check for a regular file keeps it
    // out.
    EXPECT_EQ(FoundExtension("J", ResourceKind::Text), "none");
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderFindNothing) {
    const fs::path secret = mData.Write("secret.txt", "hidden");
    fs::create_directories(AssetsFolder() / "Data");
    // Given without ".txt", as Locate expects, so the extension rule is not what refuses it.
    // Joining an absolute path onto a folder with fs::path drops the folder, which is why such
    // paths need a check of their own.
    const std::string absolute = (mData.Path() / "secret").string();
    const std::string climbing = "../" + mData.Path().filename().string() + "/secret";
    // The link lies inside the assets folder but its target does not. What counts is where a path
    // ends up, not where it starts.
    fs::create_symlink(secret, AssetsFolder() / "Data" / "Link.txt");
    fs::create_directory_symlink(mData.Path(), AssetsFolder() / "Out");

    for (const std::string& path :
         {climbing, absolute, std::string("Data/../../") + mData.Path().filename().string() + "/secret",
          std::string("Data/Link"), std::string("Out/secret"), std::string("./Data/x"), std::string("Data//x"),
          std::string("Data\\x"), std::string("")}) {
        EXPECT_FALSE(Resources::Locate(path, ResourceKind::Text)) << path;
        EXPECT_FALSE(Resources::Load(path, ResourceKind::Text)) << path;
    }
    // Listing keeps the same border as loading: a linked folder, the parent folder, and a folder
    // whose one entry is a link leading out all give an empty list.
    EXPECT_TRUE(Resources::List("Out", ResourceKind::Text).empty());
    EXPECT_TRUE(Resources::List("..", ResourceKind::Text).empty());
    EXPECT_TRUE(Resources::List("Data", ResourceKind::Text).empty());
}

TEST_F(ResourcesTest, LinksThatStayInsideAreFollowed) {
    const fs::path real = WriteAsset("Data/Real.txt", "inside");
    fs::create_symlink(real, AssetsFolder() / "Data" / "Alias.txt");
    auto alias = Resources::Load<TextAsset>("Data/Alias", ResourceKind::Text);
    ASSERT_TRUE(alias);
    EXPECT_EQ(alias->Text(), "inside");
    // The link and its target are two resources with separate paths, each listed under its own
    // name.
    EXPECT_EQ(Resources::List("Data", ResourceKind::Text), (std::vector<std::string>{"Data/Alias", "Data/Real"}));
}

TEST_F(ResourcesTest, LoadedResourcesAreSharedWhileAliveAndReloadedAfter) {
    CountLoads(ResourceKind::Text);
    CountLoads(ResourceKind::Bytes);
    WriteAsset("Data/Tips.xml", "<Tips/>");

    Ref<Object> first = Resources::Load("Data/Tips", ResourceKind::Text);
    Ref<Object> again = Resources::Load("Data/Tips", ResourceKind::Text);
    ASSERT_TRUE(first);
    // Both handles are still held here, so the second load must return the very same object
    // without calling the loader.
    EXPECT_EQ(first.Get(), again.Get());
    EXPECT_EQ(mLoads, 1);
    EXPECT_EQ(Resources::CachedCount(), 1u);

    // The same file as another kind is another resource.
    Ref<Object> bytes = Resources::Load("Data/Tips", ResourceKind::Bytes);
    EXPECT_NE(bytes.Get(), first.Get());
    EXPECT_EQ(mLoads, 2);

    // All handles have to go before FreePending, since any one left would keep its object alive.
    // The count of zero afterwards shows that the cache alone does not hold a resource.
    first = nullptr;
    again = nullptr;
    bytes = nullptr;
    Object::FreePending();
    EXPECT_EQ(Resources::CachedCount(), 0u);
    EXPECT_TRUE(Resources::Load("Data/Tips", ResourceKind::Text));
    // Two loads came before, one as Text and one as Bytes. The third proves that the freed object
    // was not handed out again.
    EXPECT_EQ(mLoads, 3);
}

TEST_F(ResourcesTest, MissingFilesAreSilentAndFailedLoadsSayOneLineNamingTheFile) {
    // A path without a file gives null and no line at any level, so callers may probe for optional
    // resources.
    EXPECT_FALSE(Resources::Load("Data/Missing", ResourceKind::Text));
    EXPECT_EQ(mLog->Lines().size(), 0u);

    const fs::path thrown = WriteAsset("Sounds/Broken.ogg", "not vorbis");
    Resources::SetLoader(ResourceKind::AudioClip,
                         [](const fs::path&) -> Ref<Object> { throw std::runtime_error("no Vorbis header"); });
    // The exception must not leave Load. It becomes null and a single error that carries both the
    // file's path and the exception's own text.
    EXPECT_FALSE(Resources::Load("Sounds/Broken", ResourceKind::AudioClip));
    ASSERT_EQ(mLog->Count(LogLevel::Error), 1u);
    EXPECT_EQ(mLog->CountContaining(thrown.string()), 1u);
    EXPECT_EQ(mLog->CountContaining("no Vorbis header"), 1u);

    // A loader that refuses has named the file itself; nothing is added.
    mLog->Clear();
    WriteAsset("Video/Intro.ogv", "x");
    Resources::SetLoader(ResourceKind::VideoClip, [](const fs::path& file) -> Ref<Object> {
        engine::Log::Error("bad video {}", file.string());
        return nullptr;
    });
    EXPECT_FALSE(Resources::Load("Video/Intro", ResourceKind::VideoClip));
    EXPECT_EQ(mLog->Lines().size(), 1u);

    // With no loader for the kind the file is named too.
    mLog->Clear();
    const fs::path texture = WriteAsset("Worlds/Room.png", "x");
    // Relies on no loader having been set for Texture. The file is found, so this is an error,
    // unlike the silent case of a missing file.
    EXPECT_FALSE(Resources::Load("Worlds/Room", ResourceKind::Texture));
    EXPECT_EQ(mLog->Count(LogLevel::Error), 1u);
    EXPECT_EQ(mLog->CountContaining(texture.string()), 1u);
}

TEST_F(ResourcesTest, AResourceOfAnotherTypeIsNullForATypedLoad) {
    WriteAsset("Prefabs/HUD.json", R"({"name": "HUD"})");
    // The requested type and the kind disagree, so the caller gets null and one error instead of
    // an object of the wrong type.
    EXPECT_FALSE(Resources::Load<TextAsset>("Prefabs/HUD", ResourceKind::ObjectTemplate));
    EXPECT_EQ(mLog->Count(LogLevel::Error), 1u);
}

TEST_F(ResourcesTest, ListingGivesEveryResourceOfTheKindBelowAFolderOnceAndSorted) {
    // Two files share the path Languages/en/StringTable, and the listing must still name it once.
    WriteAsset("Languages/en/StringTable.xml", "<a/>");
    WriteAsset("Languages/en/StringTable.txt", "a");
    WriteAsset("Languages/de/StringTable.xml", "<b/>");
    WriteAsset("Languages/de/Flag.png", "x");
    WriteAsset("Languages/Readme.md", "x");
    WriteAsset("Other/Thing.txt", "x");

    const std::vector<std::string> expected = {"Languages/de/StringTable", "Languages/en/StringTable"};
    EXPECT_EQ(Resources::List("Languages", ResourceKind::Text), expected);
    EXPECT_EQ(Resources::List("Languages/de", ResourceKind::Texture), (std::vector<std::string>{"Languages/de/Flag"}));
    // An empty folder name stands for the whole assets folder: the two string tables and
    // Other/Thing make three. Readme.md is not counted, as .md is no extension of Text.
    EXPECT_EQ(Resources::List("", ResourceKind::Text).size(), 3u);
    EXPECT_TRUE(Resources::List("Nowhere", ResourceKind::Text).empty());

    // The results come in the sorted order of the listing, so index 0 is the "de" table and index
    // 1 the "en" table.
    const auto all = Resources::LoadAll("Languages", ResourceKind::Text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(engine::Cast<TextAsset>(all[0].Get())->Text(), "<b/>");
    // The text file is tried first where both exist.
    EXPECT_EQ(engine::Cast<TextAsset>(all[1].Get())->Text(), "a");
}

}  // namespace
