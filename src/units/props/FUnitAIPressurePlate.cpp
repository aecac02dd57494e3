/*
 * Runs floor plates that are pressed by units on their tile, alone or as an ordered puzzle.
 * ProcessMessage passes tile messages to HandleTileMessage, which mostly goes through DoPress to
 * the light or real press and release methods; these set mState and send texts through the base
 * switch. Plates with a sequence name send nothing on a single press: each records whether it was
 * pressed in order, and CheckSequence fires or resets the whole group. Init must have run before a
 * plate knows its group.
 */
#include "units/props/FUnitAIPressurePlate.h"

#include <algorithm>

#include "anim/sprites/FAnimationController.h"
#include "data/FProtoUnitStartData.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "world/FRoom.h"
#include "world/FWorld.h"

namespace game {

namespace {

constexpr std::string_view cPushableTag = "Pushable";
constexpr std::string_view cPressedAnim = "Triggered";

/// The text of the property, when the map gives a non-empty one.
std::optional<std::string> NonEmptyText(const FProtoUnitStartData* pusd, std::string_view key) {
    std::optional<std::string> text = pusd ? pusd->GetObjectProperty<std::string>(key) : std::nullopt;
    if (text && text->empty()) return std::nullopt;
    return text;
}

}  // namespace

FUnitAIPressurePlate::FUnitAIPressurePlate(FUnit* owner) : FUnitAITrigger(owner) {
    const FProtoUnitStartData* pusd = owner ? owner->StartData().get() : nullptr;
    if (auto text = NonEmptyText(pusd, "FakeTriggerEnterMessage")) mFakeTriggerEnterMessage = *text;
    if (auto text = NonEmptyText(pusd, "FakeTriggerExitMessage")) mFakeTriggerExitMessage = *text;
    if (auto text = NonEmptyText(pusd, "SequenceName")) {
        mSequenceName = *text;
        // Safe to dereference: NonEmptyText yields a text only when pusd is set. Without a
        // sequence name the index keeps its default of -1.
        mSequenceIndex = pusd->GetObjectProperty<int>("SequenceIndex");
    }
}

void FUnitAIPressurePlate::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIPressurePlate", &FUnitAIRegistry::MakeKind<FUnitAIPressurePlate>);
}

void FUnitAIPressurePlate::Init() {
    FUnitAITrigger::Init();
    mSequenceMates.clear();
    FUnit* owner = Owner();
    FRoom* room = owner ? owner->Room() : nullptr;
    if (!HasSequence() || !room) return;
    std::vector<FUnitAIPressurePlate*> mates;
    for (const auto& unit : room->Units()) {
        auto* plate = unit ? dynamic_cast<FUnitAIPressurePlate*>(unit->AI()) : nullptr;
        if (plate && plate->SequenceName() == mSequenceName) mates.push_back(plate);
    }
    // Plates found with indices 2, 0, 1 end up as 0, 1, 2, the order GetSequenceOnTrack relies on.
    // Plates with equal indices keep their order in the room.
    std::stable_sort(mates.begin(), mates.end(), [](const FUnitAIPressurePlate* a, const FUnitAIPressurePlate* b) {
        return a->SequenceIndex() < b->SequenceIndex();
    });
    for (FUnitAIPressurePlate* plate : mates) mSequenceMates.emplace_back(plate);
}

// Plates that no longer exist drop out, so a group of three that loses one is complete with the
// other two.
std::vector<FUnitAIPressurePlate*> FUnitAIPressurePlate::Mates() const {
    std::vector<FUnitAIPressurePlate*> mates;
    for (const auto& weak : mSequenceMates)
        if (FUnitAIPressurePlate* plate = weak.Get()) mates.push_back(plate);
    return mates;
}

bool FUnitAIPressurePlate::ProcessMessage(FUnitMessage& m) {
    FUnit* owner = Owner();
    // This is also what locks a solved sequence: CheckSequence makes its plates non-interactable,
    // and from then on they ignore arrivals and departures.
    if (!owner || !owner->Interactable()) return false;
    if (FUnitAITrigger::ProcessMessage(m)) return true;
    FWorld* world = owner->World();
    FUnit* sender = world && m.SenderID >= 0 ? world->GetUnitByID(m.SenderID) : nullptr;
    if (!sender || m.Message.empty()) return false;
    return HandleTileMessage(m, *sender);
}

bool FUnitAIPressurePlate::HandleTileMessage(FUnitMessage& m, FUnit& sender) {
    const std::string& msg = m.Message;
    if (msg == "UnitAddedToTile") {
        if (!sender.Obstructs()) return false;
        // Further arrivals on a pressed plate are consumed without sending the enter message
        // again.
        if (mState == States::UNPRESSED) DoPress(&sender, true, false);
        return true;
    }
    if (msg == "UnitRemovedFromTile") {
        // CheckSequence is more than a question: if the group is complete, it fires or resets it
        // right here. Otherwise DoPress ignores the release of a sequence plate.
        if (!sender.Obstructs() || (HasSequence() && CheckSequence())) return false;
        if (mState != States::UNPRESSED) DoPress(&sender, false, false);
        return true;
    }
    if (msg == "KnockbackEndedOnTile") {
        if (sender.IsTag(cPushableTag)) DoPress(&sender, true, true);
        return false;
    }
    if (msg == "UnitOnTileStunned") {
        if (HasSequence()) return false;
        // A second stun must not send again, since each real press moves the message list on by
        // one.
        if (mState == States::REALPRESSED) return true;
        // A plate whose list opens with its enter message is already as far down as a stun could press it.
        const auto& list = TriggerMessages();
        if (mState == States::PRESSED && list && !list->empty() && list->front() == mFakeTriggerEnterMessage)
            return false;
        DoRealPress();
        return true;
    }
    if (msg == "UnitOnTileUnStunned") {
        if (HasSequence()) return false;
        if (mState != States::UNPRESSED) DoRealUnPress();
        return true;
    }
    if (msg == "SequenceFailed") {
        DoUnPress(false);
        PressedInOrder = false;
        return true;
    }
    return false;
}

// A pushed block on a plain plate passes through here three times. Its arrival sends the enter
// message, the end of its knockback sends the next list text, and its departure sends the list
// text after that, followed by the exit message. The enter and exit messages are overrides and do
// not move the list index.
void FUnitAIPressurePlate::DoPress(FUnit* presser, bool pressed, bool fromKnockback) {
    const bool pushable = presser && presser->IsTag(cPushableTag);
    if (HasSequence()) {
        // A sequence plate stays down until the sequence fires or fails.
        if (!pressed) return;
        // The order matters: the plate must be down before GetSequenceOnTrack counts it, and its
        // flag must be set before CheckSequence reads it.
        DoFakePress(false);
        PressedInOrder = GetSequenceOnTrack();
        CheckSequence();
        return;
    }
    if (pressed) {
        if (pushable && fromKnockback) {
            if (FAnimationController* controller = presser->AnimController()) controller->EndCurrentLoop();
            DoRealPress();
        } else {
            DoFakePress(true);
        }
        return;
    }
    if (pushable) DoRealUnPress();
    DoUnPress(true);
}

void FUnitAIPressurePlate::DoFakePress(bool sendMessage) {
    if (FUnit* owner = Owner()) owner->PlayAnim(cPressedAnim, false, std::nullopt, true);
    mState = States::PRESSED;
    if (sendMessage) TriggerUnits(mFakeTriggerEnterMessage);
}

void FUnitAIPressurePlate::DoRealPress() {
    if (FUnit* owner = Owner()) owner->PlayAnim(cPressedAnim, false, std::nullopt, true);
    // Receivers handle the text inside this call, so one that asks for the plate's state still
    // sees the state from before the real press.
    TriggerUnits();
    mState = States::REALPRESSED;
}

void FUnitAIPressurePlate::DoUnPress(bool sendMessage) {
    if (FUnit* owner = Owner()) {
        owner->SetIdle();
        owner->PlaySoundSet(cOffSound);
    }
    mState = States::UNPRESSED;
    if (sendMessage) TriggerUnits(mFakeTriggerExitMessage);
}

void FUnitAIPressurePlate::DoRealUnPress() {
    if (FUnit* owner = Owner()) {
        owner->SetIdle();
        owner->PlaySoundSet(cOffSound);
    }
    // Set before sending, so receivers already find the plate released.
    mState = States::UNPRESSED;
    TriggerUnits();
}

// Walks the plates in index order and fails at the first pressed one behind a gap. With plates 0,
// 1 and 2, pressing 1 first gives false; pressing 0 next gives true, but plate 1 keeps its false
// flag, so the group still fails once 2 is down.
bool FUnitAIPressurePlate::GetSequenceOnTrack() const {
    bool gap = false;
    for (const FUnitAIPressurePlate* plate : Mates()) {
        if (!plate->Pressed())
            gap = true;
        else if (gap)
            return false;
    }
    return true;
}

bool FUnitAIPressurePlate::GetSequenceComplete() const {
    // Before its start a plate knows no mates, and an empty sequence is not a solved one.
    const std::vector<FUnitAIPressurePlate*> mates = Mates();
    if (mates.empty()) return false;
    return std::all_of(mates.begin(), mates.end(), [](const FUnitAIPressurePlate* p) { return p->Pressed(); });
}

bool FUnitAIPressurePlate::CheckSequence() {
    if (!GetSequenceComplete()) return false;
    const std::vector<FUnitAIPressurePlate*> mates = Mates();
    const bool inOrder =
        std::all_of(mates.begin(), mates.end(), [](const FUnitAIPressurePlate* p) { return p->PressedInOrder; });
    FUnit* owner = Owner();
    if (inOrder) {
        // Only the plate that completed the group sends, so the group's success goes out once, to
        // that plate's own targets.
        TriggerUnits();
        for (FUnitAIPressurePlate* plate : mates)
            if (FUnit* mate = plate->Owner()) mate->SetNonInteractable();
        return true;
    }
    // The group includes this plate, so it is reset by the same message as the others.
    for (FUnitAIPressurePlate* plate : mates)
        if (FUnit* mate = plate->Owner(); mate && owner) owner->SendMessage(mate, "SequenceFailed", "");
    return false;
}

}  // namespace game
