#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "app/FApp.h"
#include "data/FLootTableManager.h"
#include "data/FProtoCollectibleManager.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "units/FUnit.h"
#include "units/FUnitAIEnemy.h"
#include "units/FUnitActionMakers.h"
#include "units/UnitsFixture.h"
#include "units/props/FUnitAIChest.h"
#include "units/props/FUnitAIChillbarCollectible.h"
#include "units/props/FUnitAICollectible.h"
#include "units/props/FUnitAIOpenable.h"
#include "units/props/FUnitAIPressurePlate.h"
#include "units/props/FUnitAITrigger.h"

namespace testing_support {

/// Puzzle pieces, containers and pickups in the units' walled room. The look "Unit" has every animation they play;
/// the turns, openings and hits last half a second (six frames at twelve a second), so that a test can act in the
/// middle of one. "Gate" is a door that writes down what it hears and stays after it opened.
class PropsFixture : public UnitsFixture {
protected:
    /// Seconds of the animations with frames.
    static constexpr float cTurnSeconds = 0.5f;

    void SetUp() override {
        UnitsFixture::SetUp();
        game::FUnitActionMakers::Install();
        game::FUnitAIEnemy::RegisterKind();
        game::FUnitAITrigger::RegisterKind();
        game::FUnitAIPressurePlate::RegisterKind();
        game::FUnitAIChest::RegisterKind();
        game::FUnitAIOpenable::RegisterKind();
        game::FUnitAICollectible::RegisterKind();
        game::FUnitAIChillbarCollectible::RegisterKind();
        WriteSheet("turn", cTurnFrames);
        std::string sets;
        for (const char* type : {"TurnOn", "TurnOff", "Open", "Hit"})
            sets += std::string("<S Type=\"") + type + R"(" FPS="12"><Anim SpriteSheet="turn"/></S>)";
        for (const char* type : {"Idle", "Spawn", "Triggered", "Idle_Opened", "Idle_Off", "Death", "Move", "Idle_Open",
                                 "Close", "Idle_CrackedOpen"})
            sets += std::string("<S Type=\"") + type + R"("><Anim SpriteSheet="idle"/></S>)";
        WriteData("AnimDefs", "<Def Name=\"Unit\">" + sets + "</Def>");
        Prototypes = R"(
            <ProtoUnit Name="Switch" Prefab="Unit" Visual="Unit" AI="Trigger"/>
            <ProtoUnit Name="Plate" Prefab="Unit" Visual="Unit" AI="PressurePlate" Obstructs="false"/>
            <ProtoUnit Name="Block" Prefab="Unit" Visual="Unit" AI="Recorder"><Tag Name="Pushable"/></ProtoUnit>
            <ProtoUnit Name="Stone" Prefab="Unit" Visual="Unit" AI="Recorder"/>
            <ProtoUnit Name="Ghost" Prefab="Unit" Visual="Unit" AI="Recorder" Obstructs="false"/>
            <ProtoUnit Name="Gate" Prefab="Unit" Visual="Unit" AI="Recorder">
                <Tag Name="Door"/><Tag Name="KeepAliveAfterOpen"/></ProtoUnit>)" +
                     ExtraPrototypes();
    }
    void TearDown() override {
        game::FApp::LootTableManager.reset();
        game::FApp::ProtoCollectibleManager.reset();
        UnitsFixture::TearDown();
    }

    /// More prototypes of the test, added to the shared ones.
    virtual std::string ExtraPrototypes() const { return {}; }

    void LoadLoot(std::string_view tables) {
        WriteData("Loot", tables);
        game::FApp::LootTableManager = std::make_unique<game::FLootTableManager>();
        ASSERT_TRUE(game::FApp::LootTableManager->AddLootTables("Data/Loot"));
    }
    void LoadCollectibles(std::string_view body) {
        WriteData("ProtoCollectibles", body);
        engine::Resources::ClearCache();
        game::FApp::ProtoCollectibleManager = game::FProtoCollectibleManager::CreateFromFile("Data/ProtoCollectibles");
    }

    /// What the recording unit heard, in order, as "message" or "message:data".
    static std::vector<std::string> Heard(game::FUnit* unit) {
        std::vector<std::string> words;
        if (FUnitAIRecorder* recorder = Recorder(unit))
            for (const auto& h : recorder->heard)
                words.push_back(h.data.empty() ? h.message : h.message + ":" + h.data);
        return words;
    }
    /// The messages the recording unit heard from that sender, in order.
    static std::vector<std::string> HeardFrom(game::FUnit* unit, const game::FUnit* sender) {
        std::vector<std::string> words;
        if (FUnitAIRecorder* recorder = Recorder(unit))
            for (const auto& h : recorder->heard)
                if (sender && h.sender == sender->ID) words.push_back(h.message);
        return words;
    }
    static int HeardCount(game::FUnit* unit, const std::string& message) {
        FUnitAIRecorder* recorder = Recorder(unit);
        return recorder ? recorder->Count(message) : -1;
    }
    template <class T>
    static T* AIOf(game::FUnit* unit) {
        return unit ? dynamic_cast<T*>(unit->AI()) : nullptr;
    }
    /// The unit's saved value in the current slot.
    static std::string Saved(game::FUnit* unit, std::string_view key) {
        return unit ? unit->GetSavedUnitInfo(key) : std::string("<no unit>");
    }

private:
    static constexpr int cTurnFrames = 6;
    static constexpr int cCell = 4;

    void WriteSheet(std::string_view sheet, int frames) const {
        const std::string base = "SpriteSheets/Unit/" + std::string(sheet);
        WriteAsset(base + ".json", R"({"cellWidth": 4, "cellHeight": 4})");
        auto texture = engine::Texture::Create(frames * cCell, cCell);
        const auto png = texture->EncodeToPng();
        std::ofstream(AssetsFolder() / (base + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

}  // namespace testing_support
