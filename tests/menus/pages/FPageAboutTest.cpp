/*
 * Checks the text pages that list entries from Data/TextNuggets.xml: which entries each page
 * takes, how they are laid out, how the pages close and what the linked button opens. The fixture
 * writes a nuggets file and strings of its own, so most expectations can be read off the XML in
 * SetUp. Titles and Item reach into a page's scroll list for the tests. Two tests stand apart from
 * the fixture: one reads the real laid-out licences file, the other feeds FTextNuggets::Unescape
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DesktopHost.h"
#include "engine/platform/FileAddress.h"
#include "engine/platform/Host.h"
#include "menus/pages/FPageAbout.h"
#include "menus/pages/FTextNuggetItem.h"
#include "menus/pages/FTextNuggets.h"
#include "menus/pages/PageStageFixture.h"

namespace menus_tests {
namespace {

using game::FAboutListItem;
using game::FPageAbout;
using game::FPageCredits;
using game::FPageLegal;
using game::FTextNuggetItem;

/// The text pages over a nuggets file of the test's own, in flat colours with the sans font.
class FPageAboutTest : public PageStageFixture {
protected:
    void SetUp() override {
        PageStageFixture::SetUp();
        LoadStrings(
            "<String name='Story.Title'>The Lamp</String><String name='Story.Text'>Long ago.</String>"
            "<String name='Credits.Title'>Lamplighters</String>");
        // In a raw string \n stays a backslash and an n, so the page has to unescape it. The
        // entries vary the case of Category, give both Title and LocTitle, give neither, leave
        // Category out, and use another element name.
        mAssets.Write("Data/TextNuggets.xml", R"(<Anything>
            <!-- a comment -->
            <Nugget Category="about" LocTitle="Story.Title" LocText="Story.Text"/>
            <Nugget Category="About" Title="Shown" LocTitle="Story.Title" Text="One\nTwo"/>
            <Nugget Category="ABOUT" Text="Text only"/>
            <Nugget Category="About"/>
            <Nugget Category="Legal" Title="Licences" Text="Free libraries"/>
            <Nugget Category="CREDIT" Title="Made By" Text="The Guild"/>
            <Nugget Title="Nowhere"/>
            <Other Category="About" Title="Any element counts"/>
        </Anything>)");
        UseFlatArt();
    }
    void TearDown() override {
        // One test installs a host whose launcher writes to that test's local vector, so the host
        // is dropped here before any later launch could reach it.
        engine::Host::Set(nullptr);
        PageStageFixture::TearDown();
    }
    // The unchecked cast relies on these pages filling their lists with FTextNuggetItem or types
    // derived from it.
    static std::vector<std::string> Titles(game::FTextNuggetPage& page) {
        std::vector<std::string> titles;
        for (const auto& item : page.ScrollList()->ListItems())
            titles.push_back(static_cast<FTextNuggetItem&>(*item).TitleLabel()->Text());
        return titles;
    }
    // The index counts the page's own entries, not those of the file: the eighth element of the
    // XML is item 4 of the about page.
    static FTextNuggetItem& Item(game::FTextNuggetPage& page, int index) {
        return static_cast<FTextNuggetItem&>(*page.ScrollList()->GetItem(index));
    }
};

// What the licences button opens is laid out by the build beside the rest of the game's assets.
TEST(FPageAboutLicencesTest, TheLaidOutAssetsHoldTheLicencesOfTheLibrariesAndTheFont) {
    // An unset or empty variable falls back to an assets folder under the working directory, so
    // where the test is started from matters then.
    const char* named = std::getenv("MERIDIAN_ASSETS");
    const std::filesystem::path assets =
        named && *named ? std::filesystem::path(named) : std::filesystem::current_path() / "assets";
    std::ifstream file(assets / FPageAbout::cShippedLicences);
    ASSERT_TRUE(file) << (assets / FPageAbout::cShippedLicences);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* heading : {"SDL2 (Debian package libsdl2-dev)", "OpenSSL (libcrypto) (Debian package libssl-dev)",
                                "DejaVu fonts (Debian package fonts-dejavu-core)"})
        EXPECT_NE(page.find(heading), std::string::npos) << heading;
    EXPECT_NE(page.find("Apache License"), std::string::npos) << "the common licence the OpenSSL text refers to";
}

TEST_F(FPageAboutTest, EachPageListsItsCategoryIgnoringCaseInFileOrder) {
    auto* about = static_cast<FPageAbout*>(Hud().PageAbout.Get());
    // Five of the eight elements are listed; the legal one, the credit one and the one without a
    // category drop out. "Shown" proves that Title goes before LocTitle, and entries without a
    // title still take a place.
    EXPECT_EQ(Titles(*about), (std::vector<std::string>{"The Lamp", "Shown", "", "", "Any element counts"}));
    EXPECT_EQ(Item(*about, 0).DescriptionLabel()->Text(), "Long ago.");
    EXPECT_EQ(Item(*about, 1).DescriptionLabel()->Text(), "One\nTwo");
    EXPECT_NE(dynamic_cast<FAboutListItem*>(&Item(*about, 0)), nullptr);

    auto legal = engine::Make<FPageLegal>("PageLegal");
    EXPECT_EQ(Titles(*legal), (std::vector<std::string>{"Licences"}));
    auto credits = engine::Make<FPageCredits>("PageCredits");
    EXPECT_EQ(Titles(*credits), (std::vector<std::string>{"Made By"}));
    // The page's heading comes from the string Credits.Title, not from the nugget.
    EXPECT_EQ(credits->TitleLabel()->Text(), "Lamplighters");
}

TEST_F(FPageAboutTest, ItemsAreAsHighAsTheirTextsAndWrapInsideTheList) {
    auto* about = static_cast<FPageAbout*>(Hud().PageAbout.Get());
    Hud().PushPage(about, true, false);
    // The page is put on stage and stepped before measuring, so that the texts have been laid out
    // at their final widths.
    StepFrames(20);
    FTextNuggetItem& story = Item(*about, 0);
    // Of the item's width of 784 the title gets 30 less and the description 80 less.
    EXPECT_FLOAT_EQ(OnStage(*story.TitleLabel()).width, 754.0f);
    EXPECT_FLOAT_EQ(OnStage(*story.DescriptionLabel()).width, 704.0f);
    const float titleHeight = story.TitleLabel()->TextHeight();
    const float textHeight = story.DescriptionLabel()->TextHeight();
    EXPECT_GT(titleHeight, 0.0f);
    // The title, a gap of 15, the description and 20 below it. A title 30 high over a text 60 high
    // would make an item of 125.
    EXPECT_FLOAT_EQ(story.ItemSize().y, titleHeight + 15.0f + textHeight + 20.0f);
    EXPECT_FLOAT_EQ(story.ItemSize().x, 784.0f);

    // Without a title only its height goes and the two gaps stay, so the text stands over 15 + 20
    // = 35. An item with neither text is just those 35 high.
    FTextNuggetItem& textOnly = Item(*about, 2);
    EXPECT_FLOAT_EQ(textOnly.ItemSize().y, textOnly.DescriptionLabel()->TextHeight() + 35.0f);
    EXPECT_FLOAT_EQ(Item(*about, 3).ItemSize().y, 35.0f);
    // Two lines are higher than one.
    EXPECT_GT(Item(*about, 1).DescriptionLabel()->TextHeight(), textHeight * 1.5f);
}

TEST_F(FPageAboutTest, EscapeOrTheCloseButtonClosesThePageAndTheLinkedButtonOpensTheShippedLicences) {
    std::vector<std::vector<std::string>> opened;
    engine::DesktopHost::Settings settings;
    // Stands in for starting a program: it writes the command down and reports success, so the
    // test opens no browser.
    settings.launcher = [&opened](const std::vector<std::string>& command) {
        opened.push_back(command);
        return true;
    };
    engine::Host::Set(std::make_unique<engine::DesktopHost>(settings));

    // The button has to lead to a file that exists, so one is put where the shipped licences would
    // lie.
    mAssets.Write(std::string(FPageAbout::cShippedLicences), "<html><body>Licences</body></html>");

    auto* about = static_cast<FPageAbout*>(Hud().PageAbout.Get());
    Hud().PushPage(about, true, false);
    StepFrames(20);
    TapNode(*about->LinkedPageButton());
    ASSERT_EQ(opened.size(), 1u);
    // Only the last argument is checked, as the program in front of it depends on the desktop.
    EXPECT_EQ(opened[0].back(), engine::FileAddress(mAssets.Path() / FPageAbout::cShippedLicences));

    PressAndRelease(engine::Key::Escape);
    StepFrames(20);
    EXPECT_FALSE(Hud().PageOpen(about));

    // The same page object is pushed a second time, which also shows that closing it leaves it fit
    // for use.
    Hud().PushPage(about, true, false);
    StepFrames(20);
    TapNode(*about->CloseButton());
    StepFrames(20);
    EXPECT_FALSE(Hud().PageOpen(about));
}

TEST_F(FPageAboutTest, WithoutTheFileTheListIsEmptyAndThePageStillWorks) {
    std::filesystem::remove(mAssets.Path() / "Data" / "TextNuggets.xml");
    // Removing the file is not enough, since a copy read earlier could still come from the cache.
    engine::Resources::ClearCache();
    // A new page is needed because the list is filled when a page is made; the HUD's own may have
    // been filled from the file already.
    auto about = engine::Make<FPageAbout>("PageAbout2");
    EXPECT_EQ(about->ScrollList()->NumItems(), 0);
    Hud().PushPage(about.Get(), true, false);
    StepFrames(20);
    PressAndRelease(engine::Key::Escape);
    StepFrames(20);
    EXPECT_FALSE(Hud().PageOpen(about.Get()));
}

TEST(FTextNuggetsTest, EscapesStandForTheirCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(a\nb)", "a\nb"},
        {R"(tab\there)", "tab\there"},
        {R"(back\\slash)", "back\\slash"},
        {R"(\u00e9t\u00E9)", "été"},
        {R"(\ud83d\ude00)", "😀"},
        {R"(\x41)", "A"},
        {R"(\q\"\.)", "q\"."},
        {R"(end\)", "end\\"},
        {R"(\u12)", "u12"},
        {R"(lone \ud83d)", "lone �"},
        {"plain", "plain"},
    };
    for (const auto& [escaped, plain] : cases) EXPECT_EQ(game::FTextNuggets::Unescape(escaped), plain) << escaped;
}

}  // namespace
}  // namespace menus_tests
