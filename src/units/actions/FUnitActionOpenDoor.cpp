/*
 * Turns the owner to the target door and toggles it once; a refusal plays a sound and fails, while
 * a missing door fails silently.
 */
#include "units/actions/FUnitActionOpenDoor.h"

#include "anim/audio/FSoundManager.h"
#include "app/FApp.h"
#include "units/FUnit.h"

namespace game {

void FUnitActionOpenDoor::DoWork() {
    engine::Ref<FUnit> door(TargetUnit());
    if (!door || !door->GO()) {
        SetState(States::Fail);
        return;
    }
    FaceTarget();
    if (door->ToggleDoor()) {
        SetState(States::Success);
        return;
    }
    if (FApp::SoundManager) FApp::SoundManager->PlaySoundSet("UIFail");
    SetState(States::Fail);
}

}  // namespace game
