#include "services/links/FCustomLinks.h"

#include <gtest/gtest.h>

#include "core/FCoreUtil.h"
#include "support/NetFixture.h"
#include "ui2d/FLogLines.h"

namespace {

using game::FCustomLinks;

/// A loopback item-grant server that answers with a file the test writes, and a dialog that counts its openings.
class FCustomLinksTest : public testing_support::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        FCustomLinks::Reset();
        FCustomLinks::ItemGrantHost = "127.0.0.1:" + std::to_string(mServer->Port());
        FCustomLinks::PlayerGuid = [] { return std::string("00112233-4455-6677-8899-aabbccddeeff"); };
        FCustomLinks::OpenGrantDialog = [this](const std::string&) { ++dialogs; };
        mLines.emplace();
    }
    void TearDown() override {
        mLines.reset();
        FCustomLinks::Reset();
        FCustomLinks::PlayerGuid = nullptr;
        FCustomLinks::OpenGrantDialog = nullptr;
        NetFixture::TearDown();
    }
    static std::string Sign(const std::string& id, const std::string& r, const std::string& entries) {
        return core::FCoreUtil::SHA1HashToString(FCustomLinks::Salt() + id + r + entries);
    }

    int dialogs = 0;
    std::optional<FLogLines> mLines;
};

TEST_F(FCustomLinksTest, LinksWaitForStartUpAndAreThenHandledInOrder) {
    FCustomLinks::HandleCustomURL("meridian://Other/1");
    FCustomLinks::HandleCustomURL("meridian://Other/2");
    EXPECT_EQ(mLines->CountContaining("defer custom url: meridian://Other/"), 2u);
    EXPECT_EQ(mLines->CountContaining("HandleCustomURL"), 0u);
    FCustomLinks::AppInitComplete();
    EXPECT_EQ(mLines->CountContaining("HandleCustomURL: meridian://Other/"), 2u);
    EXPECT_TRUE(FCustomLinks::PendingURLs().empty());
}

TEST_F(FCustomLinksTest, OnlyGenuineRepliesAreAccepted) {
    const std::string id = "Gem Pack";
    const std::string r = std::string(40, 'a');
    const std::string good = Sign(id, r, "Gem3");
    struct Case {
        std::string reply;
        std::string logged;
        bool genuine;
    };
    const std::vector<Case> cases{
        {"", "item link, no response", false},
        {"<grant", "Failed to load/parse response: ", false},
        {"<denied>no <b>such</b> item</denied>", "error response: no such item", false},
        {"<grant id='Gem Pack'/>", "missing sig", false},
        {"<grant sig='" + good + "'/>", "missing id", false},
        {"<grant sig='" + good + "' id='Other'/>", "id mismatch", false},
        {"<grant sig='" + core::FCoreUtil::SHA1HashToString("x") + "' id='Gem Pack'/>", "invalid sig", false},
        {"<grant sig='" + good +
             "' id='Gem Pack'><i name='Gem' amount='3'/><i amount='5'/>"
             "<i name='Key' amount='0'/></grant>",
         "localSig: " + good, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reply);
        mLines.emplace();
        EXPECT_EQ(FCustomLinks::ParseItemResponse(test.reply, id, r), test.genuine);
        EXPECT_EQ(mLines->CountContaining(test.logged), 1u);
    }
    EXPECT_EQ(dialogs, 1);
    std::string upper = good;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_FALSE(FCustomLinks::ParseItemResponse(
        "<grant sig='" + upper + "' id='Gem Pack'><i name='Gem' amount='3'/></grant>", id, r));
}

TEST_F(FCustomLinksTest, AnItemLinkAsksTheGrantServerWithItsIdEscaped) {
    FCustomLinks::AppInitComplete();
    FCustomLinks::HandleCustomURL("meridian://Items/Gem Pack&x=1");
    ASSERT_TRUE(StepUntil([this] { return mLines->CountContaining("item link, no response") == 1; }));
    EXPECT_NE(Requests().find("GET /grant/?id=Gem+Pack%26x%3D1&app=Meridian&r="), std::string::npos);
}

TEST_F(FCustomLinksTest, ForeignLinksOpenOnlyAsWebAddressesUnlessIgnored) {
    FCustomLinks::AppInitComplete();
    FCustomLinks::HandleCustomURL("https://www.social.example.invalid/page/sharer.php?u=1");
    FCustomLinks::HandleCustomURL("file:///etc/passwd");
    FCustomLinks::HandleCustomURL("meridian://Shop/1");
    EXPECT_EQ(mLines->CountContaining("not opening a link that is not a web address: file:///etc/passwd"), 1u);
    EXPECT_EQ(mLines->Count(), 5u);
}

}  // namespace
