#include "core/FBucketer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ReportCapture.h"
#include "core/FCoreServices.h"
#include "engine/Log.h"

using core::FBucketer;
using core::FBucketInfo;
using core::FCoreUtil;

namespace {

class FBucketerTest : public ReportCapture {
protected:
    void SetUp() override {
        ReportCapture::SetUp();
        engine::Log::SetCallback([this](engine::LogLevel, std::string_view message, std::string_view,
                                        const engine::Object*) { console.emplace_back(message); });
    }
    void TearDown() override {
        FBucketer::Clear();
        core::FCoreServices::LoadXmlAsset = nullptr;
        engine::Log::SetCallback(nullptr);
        ReportCapture::TearDown();
    }
    void LoadText(const std::string& xml) {
        core::FCoreServices::LoadXmlAsset = [xml](std::string_view name) {
            return name == "Data/Buckets" ? FCoreUtil::LoadXmlString(xml) : core::FXmlElement();
        };
        FBucketer::Init();
    }
    std::vector<std::string> console;
};

TEST_F(FBucketerTest, LabelsOfThreeThresholds) {
    LoadText(R"(<B><T Name="t"><Threshold Value="20"/><Threshold Value="10"/><Threshold Value="30"/></T></B>)");
    const std::pair<float, const char*> cases[] = {{5, "< 10"},   {10, "10-20"}, {19.9f, "10-20"},
                                                   {20, "20-30"}, {30, "20-30"}, {31, "> 30"}};
    for (auto [value, label] : cases) EXPECT_EQ(FBucketer::Bucket("t", value), label) << value;
    EXPECT_EQ(FBucketer::Bucket("unknown", 5), "");
}

TEST_F(FBucketerTest, ASingleThresholdClosesTheRangeBelowIt) {
    LoadText(R"(<B><T Name="one"><Threshold Value="5"/></T></B>)");
    EXPECT_EQ(FBucketer::Bucket("one", 4), "< 5");
    EXPECT_EQ(FBucketer::Bucket("one", 5), "< 5");
    EXPECT_EQ(FBucketer::Bucket("one", 6), "> 5");
}

TEST_F(FBucketerTest, RangesAccumulateAndNumbersUseTheShortForm) {
    FBucketInfo info;
    const auto root = FCoreUtil::LoadXmlString(R"(<T><Thresholds Start="0" End="1" Increment="0.25"/></T>)");
    ASSERT_TRUE(info.LoadXml(root));
    EXPECT_THAT(info.Thresholds, testing::ElementsAre(0, 0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(info.Bucket(0.3f), "0.25-0.5");
}

TEST_F(FBucketerTest, AnUnreadableThresholdIsReportedOnTheConsoleAndTheTableDropped) {
    LoadText(R"(<B><T Name="bad"><Threshold Value="x"/></T></B>)");
    EXPECT_THAT(console, testing::ElementsAre("invalid bucket threshold value"));
    EXPECT_EQ(FBucketer::Bucket("bad", 1), "");
}

TEST_F(FBucketerTest, ANotANumberThresholdIsUnreadable) {
    // NaN orders with nothing, so a table holding one could not be sorted into ranges.
    FBucketInfo info;
    const auto root = FCoreUtil::LoadXmlString(
        R"(<T><Threshold Value="30"/><Threshold Value="NaN"/><Threshold Value="10"/><Threshold Value="20"/></T>)");
    ASSERT_TRUE(info.LoadXml(root));
    EXPECT_THAT(info.Thresholds, testing::ElementsAre(10, 20, 30));
    EXPECT_THAT(console, testing::ElementsAre("invalid bucket threshold value"));
}

TEST_F(FBucketerTest, ADuplicateTableIsSkippedAndLoadingGoesOn) {
    LoadText(R"(<B><T Name="d"><Threshold Value="1"/></T><T Name="d"><Threshold Value="2"/></T>
                <T Name="after"><Threshold Value="3"/></T></B>)");
    EXPECT_EQ(FBucketer::Bucket("d", 0), "< 1");
    EXPECT_EQ(FBucketer::Bucket("after", 0), "< 3");
    EXPECT_EQ(Texts("error").size(), 1u);
}

TEST_F(FBucketerTest, ARangeThatCannotAdvanceIsSkipped) {
    for (const char* increment : {"0", "-1", "1e-9"}) {
        FBucketInfo info;
        const auto root = FCoreUtil::LoadXmlString(std::string(R"(<T><Thresholds Start="1" End="2" Increment=")") +
                                                   increment + R"("/><Threshold Value="7"/></T>)");
        EXPECT_TRUE(info.LoadXml(root)) << increment;
        EXPECT_THAT(info.Thresholds, testing::ElementsAre(7)) << increment;
    }
    EXPECT_EQ(Texts("error").size(), 3u);
}

TEST_F(FBucketerTest, AMissingFileLeavesNoTables) {
    LoadText("");
    core::FCoreServices::LoadXmlAsset = nullptr;
    FBucketer::Init("Data/Buckets");
    EXPECT_EQ(FBucketer::Bucket("t", 1), "");
}

}  // namespace
