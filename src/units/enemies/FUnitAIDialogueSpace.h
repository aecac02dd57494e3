#pragma once

#include "units/FUnitAIBase.h"

namespace game {

/// A spot on the floor that starts a conversation the first time the player steps onto it, and is gone after.
/// A spot that asks for a character the player holds switches the player to that character first.
class FUnitAIDialogueSpace : public FUnitAIBase {
public:
    using FUnitAIBase::FUnitAIBase;

    /// Registers the "DialogueSpace" kind.
    static void RegisterKind();

    void Update(float deltaTime) override;
    /// The player stepping on, as the character the spot asks for, triggers it.
    bool ProcessMessage(FUnitMessage& m) override;
    /// Shows the spot's dialogue and removes the spot.
    virtual void DoDialogue();

    bool Triggered() const { return mTriggered; }

private:
    bool mTriggered = false;
};

}  // namespace game
