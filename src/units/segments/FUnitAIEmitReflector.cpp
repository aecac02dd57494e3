/*
 * Bends a laser beam round a corner by having the emitter that owns this AI send out a second
 * beam. ProcessMessage takes hold of an arriving beam segment in mReflectedUnit and passes turns
 * to DoTurn. An accepted beam and a turn both end in TryEmit, which drops the old outgoing beam
 * and works out the new direction. When the incoming beam leaves, the message only clears the
 * reference; the next Update puts the emitter out.
 */
#include "units/segments/FUnitAIEmitReflector.h"

#include <charconv>
#include <cstdlib>

#include "data/FProtoUnit.h"
#include "units/FUnit.h"
#include "units/FUnitAIRegistry.h"
#include "units/props/FMessageSender.h"
#include "units/props/FSavedValues.h"
#include "units/props/FUnitEmitter.h"
#include "units/segments/FSegmentTiles.h"
#include "units/segments/FUnitAILaserSegment.h"

namespace game {

namespace {

constexpr std::string_view cEmittedTag = "Emitted";
/// The facings a mirror turns through, in the cycle left, up, right, down.
constexpr int cFirstFacing = static_cast<int>(AnimFacing::LEFT);
constexpr int cFacingCount = static_cast<int>(AnimFacing::DOWN) - cFirstFacing + 1;

/// A quarter turn clockwise for a positive step, counter-clockwise otherwise.
AnimFacing StepFacing(AnimFacing facing, bool clockwise) {
    // Works on an index from 0 to 3, and a facing outside the cycle counts as LEFT.
    // Counter-clockwise adds 3 instead of subtracting 1, so the index cannot go negative: LEFT is
    // 0, and 0 + 3 gives DOWN.
    int index = static_cast<int>(facing) - cFirstFacing;
    if (index < 0 || index >= cFacingCount) index = 0;
    index = (index + (clockwise ? 1 : cFacingCount - 1)) % cFacingCount;
    return static_cast<AnimFacing>(index + cFirstFacing);
}

/// The whole number the text spells, and nothing for any other text.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    // from_chars reads a minus sign but no plus, so the plus is dropped first: "+2" gives 2. "2x"
    // stops short of the end and gives nothing, as does a number too large for int.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

FUnitAIEmitReflector::FUnitAIEmitReflector(FUnit* owner) : FUnitAIBase(owner) {
    auto* emitter = dynamic_cast<FUnitEmitter*>(owner);
    if (!emitter) return;
    mEmitterOwner = emitter;
    emitter->TurnOff();
    // mTotalTurns is still 0 here, so DoTurn brings it to the saved sum and writes that same
    // number back.
    if (const std::optional<int> saved = FSavedValues::Number(*emitter, cSavedTurnsKey)) DoTurn(*saved);
}

void FUnitAIEmitReflector::RegisterKind() {
    FUnitAIRegistry::Register("FUnitAIEmitReflector", &FUnitAIRegistry::MakeKind<FUnitAIEmitReflector>);
}

void FUnitAIEmitReflector::DoTurn(int turnValue) {
    FUnit* owner = Owner();
    if (!owner) return;
    mTotalTurns += turnValue;
    // Four quarter turns bring the mirror round: a huge number from a save or a message turns it as its remainder
    // does, not step by step.
    const int quarterTurns = turnValue % cFacingCount;
    // The remainder keeps its sign: -5 % 4 is -1, one step counter-clockwise, while the saved sum
    // takes the full -5.
    AnimFacing facing = owner->Facing;
    for (int i = 0; i < std::abs(quarterTurns); ++i) facing = StepFacing(facing, quarterTurns > 0);
    owner->SetFacing(facing, false);
    owner->SetSavedUnitInfo(cSavedTurnsKey, mTotalTurns);
    TryEmit();
}

void FUnitAIEmitReflector::SwitchOff() {
    FUnitEmitter* emitter = mEmitterOwner.Get();
    if (!emitter) return;
    emitter->RemoveEmitUnits();
    emitter->TurnOff();
}

void FUnitAIEmitReflector::TryEmit() {
    FUnitEmitter* emitter = mEmitterOwner.Get();
    FUnit* owner = Owner();
    if (!emitter || !owner) return;
    // A beam left hidden by a trigger goes too: a new one is laid in the new direction.
    if (emitter->On() || emitter->EmittedUnit()) SwitchOff();
    FUnit* reflected = mReflectedUnit.Get();
    if (!reflected || !reflected->AliveAndWell()) return;
    // Negated, the beam's direction points back to where it came from. A beam travelling down into
    // a mirror that faces up gives up, which matches Forward(), so it leaves along Right().
    const engine::Vector2 incoming = -reflected->Forward();
    engine::Vector2 out;
    if (SameDirection(incoming, owner->Forward()))
        out = owner->Right();
    else if (SameDirection(incoming, owner->Right()))
        out = owner->Forward();
    else
        return;
    // Must be set before DoEmit, because EmitFacing() prefers the override to the mirror's own
    // facing. If DoEmit fails, the emitter stays off.
    emitter->FacingOverride = FUnit::GetFacingFromDir(out);
    if (emitter->DoEmit()) emitter->TurnOn();
}

void FUnitAIEmitReflector::Update(float deltaTime) {
    FUnitAIBase::Update(deltaTime);
    FUnitEmitter* emitter = mEmitterOwner.Get();
    if (!emitter) return;
    // Catches a held segment that died or lost its game object without a removal message having
    // cleared it.
    if (FUnit* reflected = mReflectedUnit.Get(); reflected && (!reflected->GO() || !reflected->AliveAndWell()))
        mReflectedUnit = nullptr;
    if (mReflectedUnit) return;
    if (emitter->On()) SwitchOff();
}

bool FUnitAIEmitReflector::ProcessMessage(FUnitMessage& m) {
    if (FUnitAIBase::ProcessMessage(m)) return true;
    FUnitEmitter* emitter = mEmitterOwner.Get();
    FUnit* owner = Owner();
    if (!emitter || !owner) return false;
    FUnit* unit = FindMessageSender(owner, m);
    // When the mirror itself is the one arriving, the unit of interest is whatever already lies on
    // the tile, such as a beam laid earlier.
    if (!unit || unit == owner) unit = LastOtherUnit(*owner);
    if (!unit) return false;
    const std::string& msg = m.Message;
    if (msg == "UnitAddedToTile") {
        if (mReflectedUnit || !unit->IsTag(cEmittedTag) || emitter->On() || !unit->AI()) return true;
        // The mirror's own outgoing beam may start on this same tile; without the second test the
        // mirror could take it for an incoming one.
        if (dynamic_cast<FUnitAILaserSegment*>(unit->AI()) && unit != emitter->EmittedUnit()) {
            mReflectedUnit = unit;
            if (unit->ProtoUnit) emitter->EmitUnit = unit->ProtoUnit->Name();
            TryEmit();
        }
        return true;
    }
    if (msg == "UnitRemovedFromTile") {
        if (unit == mReflectedUnit.Get()) mReflectedUnit = nullptr;
        return true;
    }
    if (const std::optional<int> turns = WholeNumber(msg)) {
        DoTurn(*turns);
        return true;
    }
    return false;
}

}  // namespace game
