#pragma once

#include <optional>
#include <string>
#include <vector>

#include "units/FUnitAIBase.h"

namespace game {

/// A two-state switch that the player turns by hitting it. Each turn sends the next text of its message list,
/// cycling, to every unit of the world named in its target list; doors, water, emitters and mirrors act on those
/// texts. The messages go out before the switch toggles, and its state and place in the list are kept in the save
/// slot.
class FUnitAITrigger : public FUnitAIBase {
public:
    /// Playing from this frame shows an animation's last frame at once: the animator holds it to the end.
    static constexpr int cEndPoseFrame = 100;
    /// Longest time the player's input is held while a switch turns.
    static constexpr float cMaxInputHoldSeconds = 0.6f;
    static constexpr std::string_view cSavedOnKey = "TriggerOn";
    static constexpr std::string_view cSavedIndexKey = "TriggerIndex";

    explicit FUnitAITrigger(FUnit* owner);

    /// Registers the "Trigger" kind.
    static void RegisterKind();

    /// Reads the lists, takes the saved state unless the switch resets, and shows the off pose without sending.
    void Init() override;
    /// Init, the queue and the reset timer; a finished turn animation keeps its last frame on screen.
    void Update(float deltaTime) override;
    /// Every attack is consumed, so a switch takes no damage; only the player's attack turns it.
    bool ProcessMessage(FUnitMessage& m) override;
    /// A trigger that is off does not count toward what it triggers.
    bool CountsAsTriggering() const override { return mOn; }

    /// Turns the switch, ignored while a turn is under way.
    void DoTrigger(bool animate);
    /// Sends one message to every target: the override, or the next of the list; false without targets or
    /// messages.
    bool TriggerUnits(const std::optional<std::string>& triggerMessageOverride = std::nullopt);
    /// Sends the next message and, when it went out, toggles and saves the state.
    void DoTriggerUnits();
    /// The index of the message to send now; advances, wraps and saves the index.
    int GetNextTriggerIndex();

    bool On() const { return mOn; }
    bool Transitioning() const { return mTransitioning; }
    int TriggerMessageIndex() const { return mTriggerMessageIndex; }
    const std::optional<std::vector<std::string>>& TriggerMessages() const { return mTriggerMessages; }

private:
    void ReadLists();
    void ReadSavedIndex();

    bool mOn = true;
    bool mTransitioning = false;
    std::optional<std::vector<std::string>> mTriggerUnits;
    std::optional<std::vector<std::string>> mTriggerMessages;
    int mTriggerMessageIndex = 0;
};

}  // namespace game
