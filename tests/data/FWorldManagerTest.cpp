/*
 * Tests the catalogue of worlds read from XML: the default world, the attributes, the IDs and the
 * handling of repeated or nameless entries. It then tests LoadWorlds, a task that initialises the
 * prototypes a batch at a time. A file that cannot be read still yields a manager, but an empty
 * one with an error in the log.
 */
#include "data/FWorldManager.h"

#include <gtest/gtest.h>

#include "support/GameDataFixture.h"

using game::FWorldManager;

namespace {

class FWorldManagerTest : public testing_support::GameDataFixture {
protected:
    // A bare engine object, there because StartTask needs an owner for the task.
    class Owner : public engine::Object {};
};

TEST_F(FWorldManagerTest, ReadsTheWorldsAndTheDefault) {
    // World elements are numbered as they are read: Town 0, the repeated Town 1, the nameless
    // world 2 and Cave 3. The repeat is refused and the nameless one kept, which leaves three
    // prototypes. The second Default has no name and does not overwrite "Town".
    WriteData("Worlds", R"(
        <Default Name="Town"/><Default/>
        <World Name="Town" Hollowmere="1" TintColor="FF8080" SaveUnitStates="false" NoSave="true"/>
        <World Name="Town"/>
        <World Name=""/>
        <Note/>
        <World Name="Cave"/>)");
    const auto worlds = FWorldManager::CreateFromFile("Data/Worlds");
    EXPECT_EQ(worlds->DefaultWorldName, "Town");
    ASSERT_EQ(worlds->ProtoWorlds().size(), 3u);
    const game::FProtoWorld* town = worlds->GetProtoWorld("Town");
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->ID(), 0);
    EXPECT_TRUE(town->Hollowmere());
    EXPECT_EQ(town->TintColor(), "FF8080");
    EXPECT_FALSE(town->SaveUnitStates());
    EXPECT_TRUE(town->NoSave());
    EXPECT_EQ(mLog->CountContaining("The world 'Town' is defined twice"), 1u);
    EXPECT_EQ(worlds->GetProtoWorld("Cave")->ID(), 3) << "the refused world used up its ID";
    EXPECT_EQ(worlds->GetProtoWorld(""), nullptr) << "even with a world without a name";
    EXPECT_EQ(worlds->GetProtoWorld("Sea"), nullptr);

    const auto missing = FWorldManager::CreateFromFile("Data/Nowhere");
    EXPECT_TRUE(missing->ProtoWorlds().empty());
    EXPECT_EQ(mLog->CountContaining("Failed to parse Resources file."), 1u);
}

TEST_F(FWorldManagerTest, LoadWorldsInitialisesTheCatalogueInBatches) {
    std::string body;
    for (int index = 0; index < 7; ++index) {
        const std::string name = "W" + std::to_string(index);
        body += "<World Name=\"" + name + "\"><MapFile Name=\"" + name + "\"/></World>";
        WriteAsset("Data/Maps/" + name + ".json", R"({"width": 2, "height": 2})");
    }
    WriteData("Worlds", body);
    const auto worlds = FWorldManager::CreateFromFile("Data/Worlds");
    const auto owner = engine::Make<Owner>();
    const auto initialised = [&worlds] {
        int count = 0;
        for (const auto& [name, world] : worlds->ProtoWorlds()) count += world->Initialized() ? 1 : 0;
        return count;
    };
    // With seven worlds and a batch of five, the first task initialises five, the second the
    // remaining two, and the third finds nothing left. The count is taken right after StartTask,
    // with no frame stepped in between.
    const std::vector<int> expected = {5, 7, 7};
    for (int after : expected) {
        engine::StartTask(owner.Get(), worlds->LoadWorlds(5));
        EXPECT_EQ(initialised(), after);
    }
    EXPECT_TRUE(worlds->GetProtoWorld("W4")->Initialized());

    FWorldManager empty;
    engine::StartTask(owner.Get(), empty.LoadWorlds(5));
    EXPECT_EQ(mLog->CountContaining("mProtoWorlds is null or empty in LoadWorlds!"), 1u);
}

}  // namespace
