#include "core/FAssert.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportCapture.h"

using core::FAssert;
using core::FAssertHandler;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

namespace {

class FAssertTest : public ReportCapture {
protected:
    void TearDown() override {
        FAssert::ShowAssertDialogHandler = nullptr;
        FAssert::ShowExceptionDialogHandler = nullptr;
        FAssert::ShowExceptionDialogStackHandler = nullptr;
        FAssert::ShowCommentsDialogHandler = nullptr;
        FAssert::SendReportEvent.Clear();
        FAssert::ResetIgnored();
        FAssertHandler::SuppressDialog = false;
        ReportCapture::TearDown();
    }

    void FailHere(int repeat) {
        for (int i = 0; i < repeat; ++i) FAssert::Fail("same site");
    }
};

TEST_F(FAssertTest, APassingAssertionDoesNothing) {
    int asked = 0;
    FAssert::ShowAssertDialogHandler = [&](std::string_view, std::string_view) { return ++asked, 1; };
    FAssert::That(true, "fine");
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(asked, 0);
}

TEST_F(FAssertTest, WithoutHandlersAFailureLogsTheSiteAndIgnores) {
    FAssert::That(false, "broken");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0].text,
                MatchesRegex(R"(Assertion failed: broken -- FAssertTest\.cpp\([0-9]+\) -- )"
                             R"(FAssertTest_WithoutHandlersAFailureLogsTheSiteAndIgnores_Test\.TestBody)"));
    EXPECT_EQ(lines[1].level, "warning");
    EXPECT_THAT(lines[1].text, StartsWith("Ignored assertion '"));
}

TEST_F(FAssertTest, IgnoreForeverSilencesOnlyThatLine) {
    FAssert::ShowAssertDialogHandler = [](std::string_view, std::string_view) { return 2; };
    FailHere(1);
    EXPECT_THAT(lines.back().text, HasSubstr("' forever."));
    lines.clear();
    FailHere(2);
    EXPECT_TRUE(lines.empty());
    FAssert::Fail("next line");
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(FAssertTest, SendRaisesTheReportEvent) {
    FAssert::ShowAssertDialogHandler = [](std::string_view, std::string_view) { return 0; };
    std::vector<std::string> reports;
    FAssert::SendReportEvent.Add(this, "report", [&](std::string_view message, std::string_view, bool isException) {
        reports.push_back(std::string(message) + (isException ? "!" : "."));
    });
    FAssert::Fail("count {0} of {1}", 3, "x");
    EXPECT_THAT(reports, ElementsAre("count 3 of x."));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(FAssertTest, AFailingHandlerCountsAsIgnore) {
    FAssert::ShowAssertDialogHandler = [](std::string_view, std::string_view) -> std::int32_t {
        throw std::runtime_error("no window");
    };
    FAssert::Fail("x");
    EXPECT_THAT(Texts("error"), ElementsAre("Failed to show assert dialog, treating as ignore: no window"));
    EXPECT_THAT(Texts("warning").back(), StartsWith("Ignored assertion"));
}

TEST_F(FAssertTest, ComparisonsNameBothValues) {
    FAssert::Equal(3, 4, "counts");
    EXPECT_THAT(lines[0].text, StartsWith("Assertion failed: counts (3 != 4) -- "));
    lines.clear();
    FAssert::Less(std::optional<int>(), std::optional<int>(5), "limit");
    EXPECT_THAT(lines[0].text, StartsWith("Assertion failed: limit (<null> >= 5) -- "));
    lines.clear();
    FAssert::GreaterEqual(2, 2, "ok");
    FAssert::NotEqual(std::string("a"), std::string("b"), "ok");
    FAssert::LessEqual(std::optional<int>(), std::optional<int>(), "both null are equal");
    EXPECT_TRUE(lines.empty());
}

TEST_F(FAssertTest, AValueAgainstANullOnTheRightCountsAsGreater) {
    const std::optional<int> none;
    const std::optional<int> five(5);
    FAssert::Greater(five, none, "ok");
    FAssert::GreaterEqual(five, none, "ok");
    FAssert::NotEqual(five, none, "ok");
    EXPECT_TRUE(lines.empty());
    FAssert::Less(five, none, "limit");
    FAssert::LessEqual(five, none, "limit");
    ASSERT_EQ(Texts("warning").size(), 4u);
    EXPECT_THAT(lines[0].text, StartsWith("Assertion failed: limit (5 >= <null>) -- "));
    EXPECT_THAT(lines[2].text, StartsWith("Assertion failed: limit (5 > <null>) -- "));
}

TEST_F(FAssertTest, DeviceHandlersShowNothing) {
    FAssertHandler::Init();
    std::string name = "old", comments = "old";
    EXPECT_TRUE(FAssert::ShowCommentsDialog("Report", "Pat", true, name, comments));
    EXPECT_EQ(name, "Pat");
    EXPECT_EQ(comments, "");
    FAssert::ShowExceptionDialog("boom", "stack");
    EXPECT_TRUE(FAssertHandler::SuppressDialog);
    FAssert::Fail("ignored by the device");
    EXPECT_THAT(Texts("warning").back(), StartsWith("Ignored assertion"));
}

TEST_F(FAssertTest, CommentsDialogFailureAnswersFalse) {
    std::string name, comments;
    EXPECT_TRUE(FAssert::ShowCommentsDialog("t", "d", false, name, comments));
    EXPECT_EQ(name, "");
    FAssert::ShowCommentsDialogHandler = [](auto, auto, bool, std::string&, std::string&) -> bool {
        throw std::runtime_error("gone");
    };
    EXPECT_FALSE(FAssert::ShowCommentsDialog("t", "d", false, name, comments));
    EXPECT_THAT(Texts("error"), ElementsAre("Error showing comments dialog: gone"));
}

}  // namespace
