/*
 * Catch stops the player at once and leaves the reset to a delayed call; ResetPlayer asks for the
 * same reset without the wait.
 */
#include "units/enemies/FPlayerCaught.h"

#include "app/FGameUtil.h"
#include "units/FUnit.h"
#include "units/FUnitAIBase.h"
#include "world/FWorld.h"

namespace game {

void FPlayerCaught::Catch(FUnit& watcher) {
    if (FUnit* player = FWorld::Player.Get()) {
        player->EnableInput(false);
        if (FUnitAIBase* ai = player->AI()) ai->StopActions();
        player->PlayAnim("Hit", true, std::nullopt, false);
        player->ShowEmote("Anger", true, cEmoteOffsetX, cEmoteOffsetY);
    }
    watcher.ShowEmote("Surprise", false, cEmoteOffsetX, cEmoteOffsetY);
    // The delayed call holds the world rather than the watcher, and only weakly, so a world gone
    // within the two seconds is skipped.
    engine::Weak<FWorld> world(watcher.World());
    FGameUtil::DelayExecute(cResetDelaySeconds, [world] {
        if (FWorld* current = world.Get()) current->ResetPlayerNoSwitchRooms();
    });
}

void FPlayerCaught::ResetPlayer(FUnit* watcher) {
    if (FWorld* world = watcher ? watcher->World() : nullptr) world->ResetPlayerNoSwitchRooms();
}

}  // namespace game
