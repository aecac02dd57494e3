#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Signal.h"

namespace game {

class FDialogueLine;
class FUnit;

/// What the world and its units ask of the in-game play page over the world: its full-screen dimmer, the area
/// name, the boss bar, the hearts, the buttons and the pause menu. The play page implements it beside its page
/// class; the world reaches it through `FWorld::WorldPage()`, which is null while there is none.
class IWorldPage {
public:
    /// Seconds of real time between repeated holds of a finger on the world.
    static inline float TouchHoldInterval = 0.2f;

    /// Fades the dimmer to alpha (0 clear, 1 black) over the seconds, at once for 0.
    virtual void DimWorld(float alpha, float duration) = 0;
    /// Shows the current room's area name when it differs from the one shown.
    virtual void RoomChanged() = 0;
    virtual void ResetSpecialWeaponButton() = 0;
    virtual void SyncSpecialWeaponButton() = 0;
    /// The player unit took another's figure without the slot's character changing: the buttons show it.
    virtual void PlayerFigureChanged() = 0;
    virtual void EnableCharacterSwitching(bool enable) = 0;
    virtual void ShowBossHealth(bool show) = 0;
    virtual void SetBossName(const std::string& name) = 0;
    virtual void SetBossHealth(int current, int max) = 0;
    virtual void FlashBossHealth() = 0;
    /// Flashes the hearts and plays the low-health loop, or stops either.
    virtual void SetLowHP(bool flashHearts, bool playSound) = 0;
    virtual void BounceHealth() = 0;
    /// Flashes the HUD button of that name.
    virtual void FlashButton(std::string_view name) = 0;
    virtual void ShowPauseMenu() = 0;
    /// Closes the pause page, when it is on the stage, and lets the world run again.
    virtual void HidePauseMenu() = 0;
    /// Lays the page out again around the world camera's share of the screen.
    virtual void LayoutPage() = 0;
    virtual bool DialogueOnScreen() const = 0;
    /// Shows the lines anchored at the unit, docked at the top (0) or the bottom (1) of the HUD; the world's logic
    /// pauses until they are done.
    virtual void DisplayDialogue(const std::vector<const FDialogueLine*>& lines, FUnit* unit, int placement) = 0;
    /// Runs its handlers once when the shown dialogue ends, then drops them; a handler added twice is held once.
    virtual engine::Signal<>& DialogueCompleteAction() = 0;
    /// The HUD panel's size in points, which the pages over the world leave uncovered.
    virtual engine::Vector2 HUDSize() const = 0;
    /// Forgets the quest markers already seen, before a level loads.
    virtual void ResetQuestMarkers() = 0;

protected:
    ~IWorldPage() = default;
};

}  // namespace game
