/*
 * Checks how map markers are read from an XML data file, looked up by name and offered to the
 * world. Each test writes its own file, has the manager created from it and stores that manager in
 * the application, where the world's lookup finds it. The manager and the lookup are both static
 * state, so the fixture clears them after each test.
 */
#include "hud/pages/FMapMarkerManager.h"

#include <gtest/gtest.h>

#include "app/FApp.h"
#include "support/GameDataFixture.h"
#include "world/FWorld.h"

namespace game {
namespace {

class FMapMarkerManagerTest : public testing_support::GameDataFixture {
protected:
    void TearDown() override {
        FApp::MapMarkerManager.reset();
        FWorld::FindMapMarker = nullptr;
        GameDataFixture::TearDown();
    }
    // The body holds the marker elements alone, without a root. The returned reference is good
    // until the application's manager is reset or replaced.
    FMapMarkerManager& Load(std::string_view body) {
        WriteData("MapMarkers", body);
        FApp::MapMarkerManager = FMapMarkerManager::CreateFromFile(FMapMarkerManager::cFilename);
        return *FApp::MapMarkerManager;
    }
};

TEST_F(FMapMarkerManagerTest, MarkersAreReadByNameWithTheirDefaultsAndALaterNameWins) {
    // Four markers share three names, and the second Bell replaces the first whole. The positions
    // cover a comma with a space, a space alone and a comma alone, and the flags cover a word and
    // digits.
    FMapMarkerManager& markers = Load(R"(
        <MapMarker Name="Bell" Icon="BellIcon" Map="Town" Position="4, 7"/>
        <MapMarker Name="Well" Map="Cistern" Position="2 3" FlashMapButton="FALSE"/>
        <MapMarker Name="Gate" FlashMapButton="0" Position="nine"/>
        <MapMarker Name="Bell" Icon="LaterBell" Map="Town" Position="5,8" FlashMapButton="1"/>
        <Marker Name="Ignored"/>
        <!-- a comment is no marker -->)");
    EXPECT_EQ(markers.Filename(), "Data/MapMarkers");
    ASSERT_EQ(markers.MapMarkers().size(), 3u);
    EXPECT_EQ(markers.GetMapMarker("Ignored"), nullptr);
    EXPECT_EQ(markers.GetMapMarker("bell"), nullptr) << "names match exactly";

    const FMapMarker* bell = markers.GetMapMarker("Bell");
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->Icon, "LaterBell");
    EXPECT_EQ(bell->Position, math::FPoint2(5, 8));
    EXPECT_TRUE(bell->FlashMapButton);

    const FMapMarker* well = markers.GetMapMarker("Well");
    ASSERT_NE(well, nullptr);
    EXPECT_EQ(well->Icon, "");
    EXPECT_EQ(well->Position, math::FPoint2(2, 3));
    EXPECT_FALSE(well->FlashMapButton);

    const FMapMarker* gate = markers.GetMapMarker("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->FlashMapButton);
    EXPECT_EQ(gate->Position, math::FPoint2::invalid) << "an unreadable tile stays invalid";
}

TEST_F(FMapMarkerManagerTest, AMarkerWithoutTheFlashAttributeFlashes) {
    const FMapMarker* marker = Load(R"(<MapMarker Name="Bell"/>)").GetMapMarker("Bell");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->FlashMapButton);
}

TEST_F(FMapMarkerManagerTest, AFileThatDoesNotParseLeavesNoMarkersAndSaysSo) {
    // Written as a raw asset because the text must stay broken, with a tag that never ends.
    // Creation still returns a manager, only an empty one.
    WriteAsset("Data/MapMarkers.xml", "<Root><MapMarker Name=\"Bell\"");
    FApp::MapMarkerManager = FMapMarkerManager::CreateFromFile(FMapMarkerManager::cFilename);
    EXPECT_TRUE(FApp::MapMarkerManager->MapMarkers().empty());
    EXPECT_EQ(FApp::MapMarkerManager->GetMapMarker("Bell"), nullptr);
    EXPECT_EQ(mLog->CountContaining("Failed to parse Resources file."), 1u);
}

TEST_F(FMapMarkerManagerTest, TheWorldFindsTheApplicationsMarkersByName) {
    Load(R"(<MapMarker Name="Bell" Icon="BellIcon" Map="Town" Position="4 7"/>)");
    FMapMarkerManager::InstallWorldLookup();
    const auto found = FWorld::FindMapMarker("Bell");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Icon, "BellIcon");
    EXPECT_EQ(found->Map, "Town");
    EXPECT_EQ(found->Position, math::FPoint2(4, 7));
    EXPECT_FALSE(FWorld::FindMapMarker("Gate").has_value());
    // The lookup stays installed while its manager goes away, so it has to ask the application at
    // each call and must not hold on to the manager it first saw.
    FApp::MapMarkerManager.reset();
    EXPECT_FALSE(FWorld::FindMapMarker("Bell").has_value()) << "without a manager nothing is found";
}

}  // namespace
}  // namespace game
