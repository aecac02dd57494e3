/*
 * Checks that the version label stays empty until it is added to the stage, where it puts the
 * version string into the localised "Version" text. Strings and version state are static and are
 * reset after the test.
 */
#include "app/FVersionLabel.h"

#include <gtest/gtest.h>

#include "app/FVersionInfo.h"
#include "text/LabelStageFixture.h"

namespace {

class FVersionLabelTest : public text::LabelStageFixture {
protected:
    void TearDown() override {
        text::FLoc::Reset();
        game::FVersionInfo::Reset();
        LabelStageFixture::TearDown();
    }
};

TEST_F(FVersionLabelTest, ShowsTheLocalisedVersionOnceOnStage) {
    LoadDynamicSans();
    core::FXmlElement table = core::FXmlElement::NewDocument();
    ASSERT_TRUE(table.Document().load_string("<Strings><String name='Version'>Build {0}</String></Strings>"));
    text::FLoc::LoadStringsXml(table.Wrap(table.Document().document_element()));
    auto label = engine::Make<game::FVersionLabel>();
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(label->DesiredPointSize(), 16.0f);
    mStage->AddChild(label.Get());
    // FVersionInfo::Init has not run, so {0} becomes "(unknown)".
    EXPECT_EQ(label->Text(), "Build (unknown)");
}

}  // namespace
