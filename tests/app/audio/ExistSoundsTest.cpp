#include <gtest/gtest.h>

#include "anim/audio/FAudioHelper.h"
#include "anim/audio/FSoundManager.h"
#include "app/FPlayerData.h"
#include "app/audio/SoundManagerFixture.h"

namespace {

using game::FSoundManager;
using namespace testing_support;

constexpr int cFadeFrames = 15;  // a quarter of a second at 60 frames a second

class ExistSoundsTest : public SoundManagerFixture {
protected:
    void SetUp() override {
        SoundManagerFixture::SetUp();
        Load(R"(<Set Name="Hum" Volume="0.5"><Sound Name="A"/></Set>)");
    }
    std::size_t Busy() const { return FSoundManager::cHelperCount - manager->FreeHelperCount(); }
};

TEST_F(ExistSoundsTest, PlaysWhileHeldAtTheSteadyEffectVolume) {
    ASSERT_TRUE(capture->IsOpen());
    manager->PlayExistSound("Hum");
    StepFrames();
    manager->PlayExistSound("Hum");
    EXPECT_EQ(Busy(), 1u);  // one sound, however many holds
    StepFrames(cFadeFrames + 2);
    const double full = cToneAmplitude * 0.5 * game::FPlayerData::DefaultEffectVolume;
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), full, 0.01);

    manager->SetEffectVolume(1.0f);
    EXPECT_NEAR(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), cToneAmplitude * 0.5, 0.005);

    manager->StopExistSound("Hum");
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 1u);
    manager->StopExistSound("Hum");
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 0u);
    EXPECT_LT(capture->RenderSeconds(0.1).Peak(cLeft, cSettleFrames), 0.001f);
}

TEST_F(ExistSoundsTest, ReportsReleasesWithoutHolds) {
    manager->StopExistSound("Hum");
    manager->StopExistSoundAtPoint("Hum", engine::Vector3(1.0f));
    EXPECT_EQ(mLog->CountContaining("Tried to remove ref on sound set that had none: Hum"), 2u);

    manager->PlayExistSound("Hum");
    manager->StopExistSound("Hum");
    manager->StopExistSound("Hum");
    EXPECT_EQ(mLog->CountContaining("Exist sound over-released!"), 1u);
}

TEST_F(ExistSoundsTest, PositionalSoundPlaysWhileAnyPlaceHoldsIt) {
    const engine::Vector3 left(-2.0f, 0.0f, 0.0f);
    const engine::Vector3 right(3.0f, 0.0f, 0.0f);
    manager->PlayExistSoundAtPoint("Hum", left);
    StepFrames();
    manager->PlayExistSoundAtPoint("Hum", right);
    EXPECT_EQ(Busy(), 1u);

    manager->StopExistSoundAtPoint("Hum", engine::Vector3(9.0f));
    EXPECT_EQ(mLog->CountContaining("PositionalExistSoundEntry.ReleaseRefAtPos - Position not found: "), 1u);
    manager->StopExistSoundAtPoint("Hum", left + engine::Vector3(0.00005f));
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 1u);
    manager->StopExistSoundAtPoint("Hum", right);
    StepFrames(cFadeFrames + 2);
    EXPECT_EQ(Busy(), 0u);
}

}  // namespace
