#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "units/props/FUnitAITrigger.h"

namespace game {

/// A plate in the floor that units press by standing on it. The first obstructing arrival gives a light press
/// (its enter message), a pushed block coming to rest or an enemy stunned on it a real one (the next text of the
/// list); the departure of any obstructing unit lets it spring up. Plates that share a sequence name form an
/// ordered puzzle that fires once all are down in the order of their indices, and springs back otherwise.
class FUnitAIPressurePlate : public FUnitAITrigger {
public:
    enum class States : std::int32_t { UNPRESSED = 0, PRESSED = 1, REALPRESSED = 2 };

    static constexpr std::string_view cOffSound = "PressurePlateOff";

    explicit FUnitAIPressurePlate(FUnit* owner);

    /// Registers the "PressurePlate" kind.
    static void RegisterKind();

    /// The switch's start, then the plates of the room that share the sequence, in index order.
    void Init() override;
    bool ProcessMessage(FUnitMessage& m) override;
    /// A plate that is not pressed does not count toward what it triggers.
    bool CountsAsTriggering() const override { return Pressed(); }

    void DoPress(FUnit* presser, bool pressed, bool fromKnockback);
    void DoFakePress(bool sendMessage);
    void DoRealPress();
    void DoUnPress(bool sendMessage);
    void DoRealUnPress();
    /// No pressed plate of the sequence follows one that is not.
    bool GetSequenceOnTrack() const;
    bool GetSequenceComplete() const;
    /// A complete sequence fires when it was pressed in order and springs back otherwise; true when it fired.
    bool CheckSequence();

    bool Pressed() const { return mState == States::PRESSED || mState == States::REALPRESSED; }
    States State() const { return mState; }
    const std::string& SequenceName() const { return mSequenceName; }
    int SequenceIndex() const { return mSequenceIndex; }
    bool HasSequence() const { return !mSequenceName.empty(); }

    /// Whether the plates pressed when this one was pressed ran unbroken from the start of the sequence.
    bool PressedInOrder = false;

private:
    bool HandleTileMessage(FUnitMessage& m, FUnit& sender);
    std::vector<FUnitAIPressurePlate*> Mates() const;

    States mState = States::UNPRESSED;
    std::string mFakeTriggerEnterMessage = "FakeOpen";
    std::string mFakeTriggerExitMessage = "Close";
    std::string mSequenceName;
    int mSequenceIndex = -1;
    std::vector<engine::Weak<FUnitAIPressurePlate>> mSequenceMates;
};

}  // namespace game
