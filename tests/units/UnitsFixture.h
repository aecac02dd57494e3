#pragma once

#include <set>
#include <string>
#include <vector>

#include "support/WorldFixture.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "units/FUnitAIRegistry.h"
#include "units/FUnitActionMakers.h"
#include "world/FWorld.h"

namespace testing_support {

/// A behaviour that writes down every message it is given and handles the ones it is told to; it can also stand
/// for a switch that is off.
class FUnitAIRecorder final : public game::FUnitAIBase {
public:
    struct Heard {
        std::string message;
        std::string data;
        int sender;
    };
    using FUnitAIBase::FUnitAIBase;

    bool ProcessMessage(game::FUnitMessage& m) override {
        heard.push_back({m.Message, m.Data, m.SenderID});
        return handles.contains(m.Message);
    }
    bool CountsAsTriggering() const override { return switchedOn; }
    bool DoWork(game::FUnit* target) override {
        worked.push_back(target ? target->Name : std::string());
        return false;
    }
    int Count(const std::string& message) const {
        int count = 0;
        for (const Heard& h : heard) count += h.message == message ? 1 : 0;
        return count;
    }

    std::vector<Heard> heard;
    /// The units a finished walk handed over to the work, by name.
    std::vector<std::string> worked;
    std::set<std::string> handles;
    bool switchedOn = true;
};

/// A world test of units: a walled room of 8 by 4 floor tiles with a hole at (4, 2), the player at (2, 2), and
/// "Recorder" as a behaviour kind. Tests add their units and prototypes before `Load`.
class UnitsFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        game::FUnitAIRegistry::Register("FUnitAIRecorder", &game::FUnitAIRegistry::MakeKind<FUnitAIRecorder>);
        map.Name = "Arena";
        map.Rows = {"##########", "#........#", "#........#", "#...~....#", "#........#", "##########"};
        map.Start = math::FPoint2{2, 2};
    }
    void TearDown() override {
        WorldFixture::TearDown();
        game::FUnitAIRegistry::Clear();
        game::FUnitActionMakers::Clear();
    }

    /// The arena and a second room of its size east of it, the two joined through the wall on row 3.
    void UseTwoRooms() {
        map.Rows = {"####################", "#........##........#", "#........##........#",
                    "#...~..............#", "#........##........#", "####################"};
        map.Rooms = {{{0, 0}, 10, 6}, {{10, 0}, 10, 6}};
    }

    game::FWorld* Load() {
        WriteMap(map);
        return LoadWorld(map.Name);
    }
    void Place(std::string name, std::string proto, math::FPoint2 tile, std::map<std::string, std::string> props = {}) {
        map.Units.push_back({"Unit", std::move(name), std::move(proto), tile, std::move(props)});
    }
    static FUnitAIRecorder* Recorder(game::FUnit* unit) {
        return unit ? dynamic_cast<FUnitAIRecorder*>(unit->AI()) : nullptr;
    }

    TestMap map;
};

}  // namespace testing_support
