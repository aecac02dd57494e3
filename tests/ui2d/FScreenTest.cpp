/*
 * Builds FScreen directly on a fake platform, without a stage, and checks how pixel size,
 * resolution levels and device orientation become a display scale and a size in points. The
 * constructor computes the scale and writes it to static members of Tessera, where the tests read
 * it. Later changes are made on the platform and noticed when Update runs. A test that counts
 * resizes therefore runs one update first, before it changes the platform.
 */
#include <gtest/gtest.h>

#include "support/TesseraFixture.h"
#include "ui2d/FLogLines.h"

using testing_support::FakeTesseraPlatform;
using ui2d::FScreen;
using ui2d::ScreenOrientation;
using ui2d::Tessera;
using ui2d::TesseraParams;

namespace {

class FScreenTest : public testing_support::EngineFixture {
protected:
    FakeTesseraPlatform platform;
    TesseraParams params = testing_support::GameTesseraParams();

    /// Counts the resize signal's calls.
    class Listener final : public engine::Object {
    public:
        int resizes = 0;
        void OnResize() { ++resizes; }
    };

    /// Counts the screen's resizes from after its first update, which only records the size.
    static engine::Ref<Listener> ListenTo(FScreen& screen) {
        auto listener = engine::Make<Listener>();
        screen.AddSignalResize(listener.Get(), &Listener::OnResize);
        screen.Update();
        return listener;
    }
};

TEST_F(FScreenTest, TheDesignAreaStaysVisibleAtEveryAspect) {
    struct Case {
        float pixelWidth, pixelHeight, scale, width, height;
    };
    // The scale is the smaller of width / 1333.33 and height / 750, so the design area fits in
    // both directions and the longer one gains points. At 2400 x 1080 that is min(1.8, 1.44) =
    // 1.44 and a width of 1666.67. At 2048 x 1536 it is min(1.536, 2.048) = 1.536 and a height of
    // 1000.
    const Case cases[] = {
        {1920, 1080, 1.44f, 1333.33f, 750},   {2400, 1080, 1.44f, 1666.67f, 750}, {1280, 720, 0.96f, 1333.33f, 750},
        {2048, 1536, 1.536f, 1333.33f, 1000}, {1334, 750, 1.0f, 1334, 750},
    };
    for (const Case& c : cases) {
        platform.pixelSize = {c.pixelWidth, c.pixelHeight};
        FScreen screen(params, platform);
        EXPECT_NEAR(Tessera::DisplayScale, c.scale, 1e-4f) << c.pixelWidth;
        EXPECT_NEAR(screen.Width, c.width, 0.01f) << c.pixelWidth;
        EXPECT_NEAR(screen.Height, c.height, 0.01f) << c.pixelWidth;
        EXPECT_EQ(Tessera::ResourceSuffix, "HD");
    }
}

TEST_F(FScreenTest, LevelsAreKeptInAscendingLengthAndChosenByTheShortSide) {
    TesseraParams two(true, true, false, false, ScreenOrientation::LandscapeLeft);
    // Added in descending order on purpose, so the check of the first entry shows that the list
    // sorts itself.
    two.AddResolutionLevel(1536, 2, 2, "Big");
    two.AddResolutionLevel(750, 1, 1, "HD");
    ASSERT_EQ(two.ResLevels.size(), 2u);
    EXPECT_EQ(two.ResLevels[0].MaxLength, 750);
    // The first level whose MaxLength reaches the given length is taken: 800 passes over 750 and
    // gets 1536. A length beyond them all, such as 5000, gets the largest level.
    EXPECT_EQ(two.GetResolutionLevel(800)->ResourceSuffix, "Big");
    EXPECT_EQ(two.GetResolutionLevel(700)->ResourceSuffix, "HD");
    EXPECT_EQ(two.GetResolutionLevel(5000)->ResourceSuffix, "Big");

    FLogLines log;
    TesseraParams none(true, true, false, false, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(none.GetResolutionLevel(100), nullptr);
    EXPECT_EQ(log.CountContaining("You must add at least one FResolutionLevel"), 1u);
}

TEST_F(FScreenTest, AnUnsupportedDefaultOrientationIsAsserted) {
    FLogLines log;
    // The constructor itself checks the default against the supported orientations. It logs the
    // failure and still finishes.
    TesseraParams bad(true, true, false, false, ScreenOrientation::Portrait);
    EXPECT_EQ(log.CountContaining("defaultSupportedOrientation not supported!  Bad programmer!"), 1u);
}

TEST_F(FScreenTest, AnUnsupportedPortraitTurnChangesNothing) {
    FScreen screen(params, platform);
    auto listener = ListenTo(screen);
    platform.deviceOrientation = ScreenOrientation::Portrait;
    screen.Update();
    // A second update would reveal a turn that was put off by a frame.
    screen.Update();
    EXPECT_EQ(listener->resizes, 0);
    EXPECT_TRUE(screen.IsLandscape());
}

TEST_F(FScreenTest, ASwitchResizesOnceAndTheNextUpdateOnlyRecordsTheSize) {
    FScreen screen(params, platform);
    auto listener = ListenTo(screen);
    platform.deviceOrientation = ScreenOrientation::LandscapeLeft;
    screen.Update();
    EXPECT_EQ(listener->resizes, 1);
    EXPECT_EQ(screen.CurrentOrientation(), ScreenOrientation::LandscapeLeft);
    // The orientation has not changed since the last update, so the count must stay at 1.
    screen.Update();
    EXPECT_EQ(listener->resizes, 1);
}

TEST_F(FScreenTest, AWindowIsForcedToSixteenByNine) {
    platform.fullScreen = false;
    FScreen screen(params, platform);
    screen.Update();
    platform.pixelSize = {1000, 700};
    // The width is kept and the height derived from it: 1000 x 9 / 16 = 562.5, requested as 563.
    // The screen takes over the new height in the same update.
    screen.Update();
    ASSERT_EQ(platform.windowRequests.size(), 1u);
    EXPECT_EQ(platform.windowRequests[0], engine::Vector2(1000, 563));
    EXPECT_EQ(screen.PixelHeight, 563.0f);
}

TEST_F(FScreenTest, WidescreenStartsAtSixteenByTen) {
    // The limit itself counts as wide: 1920 / 1200 = 1.6 passes, while 1800 / 1200 = 1.5 does not.
    for (auto [w, h, wide] :
         {std::tuple{1920.0f, 1200.0f, true}, {1800.0f, 1200.0f, false}, {1920.0f, 1080.0f, true}}) {
        platform.pixelSize = {w, h};
        FScreen screen(params, platform);
        EXPECT_EQ(screen.IsWidescreen(), wide) << w << "x" << h;
    }
}

TEST_F(FScreenTest, ALevelOfNoScaleFallsBackToOnePixelPerPoint) {
    TesseraParams flat(true, true, false, false, ScreenOrientation::LandscapeRight);
    // A scale of zero would have no usable inverse. The fallback of 1 keeps the width in points
    // equal to the 1334 pixels.
    flat.AddResolutionLevel(750, 0, 0, "Flat");
    FLogLines log;
    FScreen screen(flat, platform);
    EXPECT_EQ(Tessera::DisplayScale, 1.0f);
    EXPECT_EQ(Tessera::ResourceScaleInverse, 1.0f);
    EXPECT_EQ(screen.Width, 1334.0f);
    EXPECT_EQ(log.CountContaining("unusable display scale"), 1u);
}

TEST_F(FScreenTest, AScreenOfNoSizeGetsAFiniteScale) {
    // Zero pixels would give a scale of zero and an infinite inverse, which would spread through
    // later conversions.
    platform.pixelSize = {0, 0};
    FScreen screen(params, platform);
    EXPECT_TRUE(std::isfinite(Tessera::DisplayScaleInverse));
    EXPECT_EQ(screen.Width, 0.0f);
}

}  // namespace
