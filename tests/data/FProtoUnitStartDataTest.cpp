/*
 * Tests the start records of placed units: typed reads of their named properties, look-ups of
 * prototype and collectible, defaults of the derived records, and conversion between tile points
 * and vectors. Properties live in two parallel lists; GetObjectProperty finds a key, takes the
 * value at the same position and converts it to the wanted type. A missing key gives a default
 * quietly, while text that is no number is also logged. The look-ups go through the managers in
 * FApp, which a test must fill first.
 */
#include "data/FProtoUnitStartData.h"

#include <gtest/gtest.h>

#include "support/GameDataFixture.h"

using game::FApp;
using game::FPoint2Extensions;
using game::FProtoUnitStartData;

namespace {

class FProtoUnitStartDataTest : public testing_support::GameDataFixture {
protected:
    FProtoUnitStartData WithProperties(std::vector<std::string> keys,
                                       std::vector<FProtoUnitStartData::PropertyValue> values) {
        FProtoUnitStartData data;
        data.Name = "Switch_1";
        // The two lists pair up by position, so they need the same length.
        data.PropertyKeys = std::move(keys);
        data.PropertyValues = std::move(values);
        return data;
    }
};

TEST_F(FProtoUnitStartDataTest, WithoutPropertiesEveryReadGivesTheDefault) {
    const FProtoUnitStartData data;
    EXPECT_FALSE(data.GetObjectProperty<bool>("Locked"));
    EXPECT_EQ(data.GetObjectProperty<int>("GuardIndex"), 0);
    EXPECT_EQ(data.GetObjectProperty<float>("ResetTime"), 0.0f);
    // A missing string gives nullopt, which a caller can tell from a string that is there; numbers
    // and flags give 0 and false.
    EXPECT_EQ(data.GetObjectProperty<std::string>("Proto"), std::nullopt);
    EXPECT_EQ(data.GetTriggerUnits(), std::nullopt);
}

TEST_F(FProtoUnitStartDataTest, PropertiesConvertToTheWantedType) {
    using V = FProtoUnitStartData::PropertyValue;
    const auto data =
        WithProperties({"Five", "Twelve", "Yes", "Half", "OneAndHalf", "Word", "Flag", "Locked", "Locked"},
                       {V(std::int64_t{5}), V(std::string("12")), V(true), V(2.5), V(std::string("1.5")),
                        V(std::string("TRUE")), V(std::string("0")), V(false), V(true)});
    EXPECT_EQ(data.GetObjectProperty<std::string>("Five"), "5");
    EXPECT_EQ(data.GetObjectProperty<int>("Twelve"), 12);
    EXPECT_EQ(data.GetObjectProperty<std::string>("Yes"), "True");
    EXPECT_EQ(data.GetObjectProperty<int>("Yes"), 1);
    EXPECT_EQ(data.GetObjectProperty<int>("Half"), 2) << "halves go to the even neighbour";
    // The text 1.5 is read as a number and then rounded to the even neighbour 2, as 2.5 was.
    EXPECT_EQ(data.GetObjectProperty<int>("OneAndHalf"), 2);
    EXPECT_FLOAT_EQ(data.GetObjectProperty<float>("Half"), 2.5f);
    EXPECT_TRUE(data.GetObjectProperty<bool>("Five"));
    EXPECT_TRUE(data.GetObjectProperty<bool>("Word"));
    EXPECT_FALSE(data.GetObjectProperty<bool>("Flag"));
    EXPECT_FALSE(data.GetObjectProperty<bool>("Locked")) << "the first key of a name wins";
    EXPECT_FALSE(data.GetObjectProperty<bool>("locked")) << "names compare exactly";
    // The read of the absent key locked logged nothing either; a missing property counts as
    // normal.
    EXPECT_EQ(mLog->Problems(), 0u);
}

TEST_F(FProtoUnitStartDataTest, AValueThatIsNoNumberIsReportedOnce) {
    using V = FProtoUnitStartData::PropertyValue;
    // V() is a value that holds nothing: it reads as false, and as nullopt for a string.
    auto data = WithProperties({"GuardIndex", "Empty"}, {V(std::string("left")), V()});
    data.Room = "Room_3";
    EXPECT_EQ(data.GetObjectProperty<int>("GuardIndex"), 0);
    EXPECT_EQ(mLog->CountContaining("The property 'GuardIndex' of the unit 'Switch_1' in room 'Room_3'"), 1u);
    EXPECT_FALSE(data.GetObjectProperty<bool>("Empty"));
    EXPECT_EQ(data.GetObjectProperty<std::string>("Empty"), std::nullopt);
}

TEST_F(FProtoUnitStartDataTest, TriggerListsDropEmptyPieces) {
    using V = FProtoUnitStartData::PropertyValue;
    const auto data =
        WithProperties({"TriggerUnit", "TriggerMessage"}, {V(std::string(",Door_1,, Lamp,")), V(std::string(""))});
    // Splitting at commas gives five pieces, three of them empty and dropped. Spaces stay, so the
    // second name is Lamp with a blank in front.
    EXPECT_EQ(data.GetTriggerUnits(), (std::vector<std::string>{"Door_1", " Lamp"}));
    EXPECT_EQ(data.GetTriggerMessages(), std::nullopt);
}

TEST_F(FProtoUnitStartDataTest, PrototypeAndSecretLookUps) {
    WriteData("ProtoUnits", R"(<ProtoUnit Name="Chest" Prefab="P"/>)");
    WriteData("ProtoCollectibles", R"(<ProtoCollectible Name="Hat" DBID="1"/>)");
    FProtoUnitStartData data;
    data.ProtoUnit = "Chest";
    EXPECT_EQ(data.GetProtoUnit(), nullptr) << "no table yet";
    FApp::ProtoUnitManager = game::FProtoUnitManager::CreateFromFile("Data/ProtoUnits");
    FApp::ProtoCollectibleManager = game::FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
    ASSERT_NE(data.GetProtoUnit(), nullptr);
    EXPECT_EQ(data.GetProtoUnit()->Name(), "Chest");
    // The look-up follows the current name, so the change takes effect at once; case counts.
    data.ProtoUnit = "chest";
    EXPECT_EQ(data.GetProtoUnit(), nullptr);

    EXPECT_FALSE(data.IsSecret());
    // A collectible name makes a secret only if the table knows it; Wig is not there, Hat is.
    data.ProtoCollectible = "Wig";
    EXPECT_FALSE(data.IsSecret());
    data.ProtoCollectible = "Hat";
    EXPECT_TRUE(data.IsSecret());
}

TEST_F(FProtoUnitStartDataTest, DerivedFormsStartWithoutPositions) {
    const game::FProtoDroppedLootStartData loot;
    EXPECT_EQ(loot.Position, math::FPoint2::invalid);
    EXPECT_EQ(loot.PositionSpawnedFrom, math::FPoint2::invalid);
    // The flag is not set by the type itself; whoever fills the record has to set it.
    EXPECT_FALSE(loot.IsDroppedLoot);
    const game::FProtoDoorStartData door;
    EXPECT_FALSE(door.Locked || door.CloseOnSpawn || door.UnlockPersists);
    EXPECT_EQ(door.Facing, game::AnimFacing::NONE);
}

TEST_F(FProtoUnitStartDataTest, TilePointsAndVectors) {
    // Halves go to the even neighbour: 2.5 gives 2, -0.5 gives 0, 1.5 gives 2, -2.5 gives -2.
    // std::round would give 3, -1, 2 and -3.
    EXPECT_EQ(FPoint2Extensions::ToFPoint2({2.5f, -0.5f}), math::FPoint2(2, 0));
    EXPECT_EQ(FPoint2Extensions::ToFPoint2({1.5f, -2.5f}), math::FPoint2(2, -2));
    // A float beyond the range of int must be limited before the cast, which C++ leaves undefined
    // otherwise; the result is the nearest int limit.
    EXPECT_EQ(FPoint2Extensions::ToFPoint2({1e12f, -1e12f}),
              math::FPoint2(std::numeric_limits<int>::max(), std::numeric_limits<int>::lowest()));
    EXPECT_EQ(FPoint2Extensions::ToVector2({3, -4}), engine::Vector2(3.0f, -4.0f));
}

}  // namespace
