#pragma once

#include <string>
#include <vector>

#include "units/PlayerFixture.h"
#include "units/chase/FUnitAIBikeRamp.h"
#include "units/chase/FUnitAIBossVan.h"
#include "units/chase/FUnitAIBossVanIntro.h"
#include "world/chase/FWorldVanChase.h"

namespace testing_support {

/// The lane chase's tests: its kinds registered, Orrin on foot and awheel, a wagon of ten points, a crate that fits
/// every lane, the small map "Other" (entry "Arrive") to ride on to, and chase maps of 24 by 7 tiles with the start
/// on the top lane.
class ChaseFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        game::FWorldVanChase::RegisterKind();
        game::FUnitAIBossVan::RegisterKind();
        game::FUnitAIBossVanIntro::RegisterKind();
        game::FUnitAIBikeRamp::RegisterKind();
        Prototypes = R"(
            <ProtoUnit Name="Wagon" Prefab="Unit" Visual="Unit" AI="BossVan" Health="10"><Tag Name="NoKill"/></ProtoUnit>
            <ProtoUnit Name="Crate" Prefab="Unit" Visual="Unit" AI="None">
                <Tag Name="BikeRaceObstacle_Top"/><Tag Name="BikeRaceObstacle_Middle"/>
                <Tag Name="BikeRaceObstacle_Bottom"/></ProtoUnit>
            <ProtoUnit Name="Orrin" Prefab="Unit" Visual="Unit" AI="Player" Speed="4">
                <Tag Name="PlayerCharacter"/></ProtoUnit>
            <ProtoUnit Name="OrrinOnABike" Prefab="Unit" Visual="Unit" AI="Player" Speed="5">
                <Tag Name="PlayerCharacter"/></ProtoUnit>)";
        TestMap other;
        other.Name = "Other";
        other.Rows = {"#######", "#.....#", "#.....#", "#######"};
        other.Start = math::FPoint2{1, 1};
        other.Entries = {{"Arrive", {4, 2}, "", -1}};
        WriteMap(other);
    }

    /// Orrin as a character not met yet, who joins with a collectible the slot does not hold, and his velocipede as
    /// no character of its own, as the shipped campaign has them.
    void OrrinNotMetYet() {
        const std::string tag = R"(<Tag Name="PlayerCharacter"/>)";
        const std::size_t orrin = Prototypes.find(tag, Prototypes.find(R"(Name="Orrin")"));
        Prototypes.insert(orrin + tag.size(), R"(<UnlockRequire Type="Collectible" DBID="401"/>)");
        Prototypes.erase(Prototypes.find(tag, Prototypes.find(R"(Name="OrrinOnABike")")), tag.size());
    }

    void WriteChase(const std::string& loadData, const std::string& name = "Chase") {
        TestMap chase;
        chase.Name = name;
        chase.Rows = std::vector<std::string>(7, std::string(24, '.'));
        chase.Start = math::FPoint2{2, 4};
        chase.WorldSettings = "<SpecialMapType Name=\"VanChase\"/><LoadData " + loadData + "/>";
        WriteMap(chase);
    }
};

}  // namespace testing_support
