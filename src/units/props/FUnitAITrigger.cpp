#include "units/props/FUnitAITrigger.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "app/FGameUtil.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/props/FMessageSender.h"
#include "units/props/FSavedValues.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cNoReveal = "NoReveal";

/// The player's input held off while a switch turns. It is given back once, when the delayed call runs or, should
/// the world go first and drop that call unrun, when the call is thrown away: the player outlives the world.
class PlayerInputHold {
public:
    explicit PlayerInputHold(FUnit& player) : mPlayer(&player) { player.EnableInput(false); }
    PlayerInputHold(const PlayerInputHold&) = delete;
    PlayerInputHold& operator=(const PlayerInputHold&) = delete;
    ~PlayerInputHold() { Release(); }
    void Release() {
        if (FUnit* player = mPlayer.Get()) player->EnableInput(true);
        mPlayer = nullptr;
    }

private:
    engine::Weak<FUnit> mPlayer;
};

}  // namespace

FUnitAITrigger::FUnitAITrigger(FUnit* owner) : FUnitAIBase(owner) {
    // A plate is pressed by units that arrive while the room fills, before its first update: it must know what
    // to send by then.
    ReadLists();
    ReadSavedIndex();
}

void FUnitAITrigger::ReadLists() {
    FUnit* owner = Owner();
    const auto& pusd = owner ? owner->StartData() : nullptr;
    mTriggerUnits = pusd ? pusd->GetTriggerUnits() : std::nullopt;
    mTriggerMessages = pusd ? pusd->GetTriggerMessages() : std::nullopt;
}

void FUnitAITrigger::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAITrigger", &FUnitAIRegistry::MakeKind<FUnitAITrigger>);
}

void FUnitAITrigger::Init() {
    FUnit* owner = Owner();
    if (!owner) return;
    const auto& pusd = owner->StartData();
    ReadLists();

    bool wantOn = !(pusd && pusd->GetObjectProperty<bool>("StartOff"));
    // A switch that sets itself back starts as placed every time.
    if (!DoesReset())
        if (const std::optional<bool> saved = FSavedValues::Flag(*owner, cSavedOnKey)) wantOn = *saved;
    if (!wantOn) {
        owner->PlayAnim("TurnOff", false, cEndPoseFrame, true);
        mOn = false;
    }
    FUnitAIBase::Init();
}

void FUnitAITrigger::ReadSavedIndex() {
    FUnit* owner = Owner();
    const std::optional<int> saved = owner ? FSavedValues::Number(*owner, cSavedIndexKey) : std::nullopt;
    if (!saved) return;
    const int count = mTriggerMessages ? static_cast<int>(mTriggerMessages->size()) : 0;
    // The map may have changed since the save: an index outside the list would read past its end.
    if (*saved < 0 || *saved >= count) {
        owner->Log(fmt::format("saved {} {} is outside its {} messages; it is ignored", cSavedIndexKey, *saved, count));
        return;
    }
    mTriggerMessageIndex = *saved;
}

void FUnitAITrigger::Update(float deltaTime) {
    if (!Initialized()) Init();
    CheckActions(deltaTime);
    CheckResetTimer(deltaTime);
}

bool FUnitAITrigger::ProcessMessage(FUnitMessage& m) {
    FUnitAIBase::ProcessMessage(m);
    if (m.Message != "Attacked") return false;
    FUnit* attacker = FindMessageSender(Owner(), m);
    if (attacker && attacker->IsPlayer) DoTrigger(true);
    return true;
}

void FUnitAITrigger::DoTrigger(bool animate) {
    FUnit* owner = Owner();
    if (mTransitioning || !owner) return;
    RegisterInteraction(false);
    const int startFrame = animate ? 0 : cEndPoseFrame;
    if (!owner->PlayAnim(mOn ? "TurnOff" : "TurnOn", false, startFrame, true)) return;
    mTransitioning = true;
    if (!animate) {
        DoTriggerUnits();
        return;
    }
    const float length = owner->GetCurrentAnimLength();
    engine::Weak<FUnitAITrigger> self(this);
    FGameUtil::DelayExecute(length, [self] {
        if (FUnitAITrigger* trigger = self.Get()) trigger->DoTriggerUnits();
    });
    // The player stands still while the switch turns, at most a little over half a second.
    if (FUnit* player = FWorld::Player.Get()) {
        auto hold = std::make_shared<PlayerInputHold>(*player);
        FGameUtil::DelayExecute(std::min(cMaxInputHoldSeconds, length), [hold] { hold->Release(); });
    }
}

void FUnitAITrigger::DoTriggerUnits() {
    if (!TriggerUnits()) return;
    mOn = !mOn;
    mTransitioning = false;
    if (FUnit* owner = Owner()) owner->SetSavedUnitInfo(cSavedOnKey, mOn);
}

int FUnitAITrigger::GetNextTriggerIndex() {
    const int index = mTriggerMessageIndex;
    const int count = mTriggerMessages ? static_cast<int>(mTriggerMessages->size()) : 0;
    ++mTriggerMessageIndex;
    if (mTriggerMessageIndex >= count) mTriggerMessageIndex = 0;
    if (FUnit* owner = Owner()) owner->SetSavedUnitInfo(cSavedIndexKey, mTriggerMessageIndex);
    return index;
}

bool FUnitAITrigger::TriggerUnits(const std::optional<std::string>& triggerMessageOverride) {
    if (!mTriggerUnits || mTriggerUnits->empty() || !mTriggerMessages || mTriggerMessages->empty()) return false;
    FUnit* owner = Owner();
    if (!owner) return false;
    const std::string message = triggerMessageOverride
                                    ? *triggerMessageOverride
                                    : (*mTriggerMessages)[static_cast<std::size_t>(GetNextTriggerIndex())];
    // Presses while the room is being filled must not send the camera to receivers elsewhere.
    const std::string data = Initialized() ? std::string() : std::string(cNoReveal);
    FWorld* world = owner->World();
    if (!world) return true;
    const int senderID = owner->ID;
    const std::vector<std::string> targets = *mTriggerUnits;
    for (const std::string& name : targets) {
        for (FUnit* unit : world->GetUnitsByName(name)) {
            if (!unit) continue;
            FUnitMessage m{senderID, unit->ID, message, data};
            unit->ProcessMessage(m);
        }
    }
    return true;
}

}  // namespace game
