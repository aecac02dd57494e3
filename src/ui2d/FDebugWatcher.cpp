/*
 * Finds the shared watch component, and builds a new scene object for it when the weak reference
 * is empty or destroyed.
 */
#include "ui2d/FDebugWatcher.h"

namespace ui2d {

FDebugWatchTarget* FDebugWatcher::GetTarget() {
    if (FDebugWatchTarget* target = sTarget.Get(); target && !target->IsDestroyed()) return target;
    auto object = engine::GameObject::Create("FDebugWatcher");
    object->DontDestroyOnLoad();
    FDebugWatchTarget* target = object->AddComponent<FDebugWatchTarget>();
    sTarget = target;
    return target;
}

}  // namespace ui2d
