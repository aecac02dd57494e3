/*
 * Holds a list of loose pieces, oldest first, and fades pieces out when the list outgrows its cap
 * or when they fall too low. The static calls all work on the one tracker in sInstance, which
 * Awake sets, so Init or a tracker from a template must come first. A destroy handler on each
 * added piece takes it off the list when it goes.
 */
#include "anim/fx/FDebrisTracker.h"

#include "anim/fx/FExecuteOnOther.h"
#include "anim/fx/FFadeLifespan.h"
#include "core/FAssert.h"
#include "engine/scene/ComponentFactories.h"
#include "engine/scene/ComponentFields.h"

namespace game {

// When a tracker exists only its cap changes; a lower cap takes effect at the next AddItem.
void FDebrisTracker::Init(int itemCap) {
    if (FDebrisTracker* tracker = sInstance.Get()) {
        tracker->mItemCap = itemCap;
        return;
    }
    auto object = engine::GameObject::Create(cObjectName);
    object->DontDestroyOnLoad();
    object->AddComponent<FDebrisTracker>()->mItemCap = itemCap;
}

void FDebrisTracker::RegisterFactory() {
    engine::ComponentFactories::Add("FDebrisTracker", [](const engine::ComponentFields& fields) {
        constexpr int cDefaultCap = 50;
        auto tracker = engine::Make<FDebrisTracker>();
        tracker->mItemCap = fields.Int("ItemCap", cDefaultCap);
        return engine::Ref<engine::Component>(tracker);
    });
}

void FDebrisTracker::Awake() {
    if (!sInstance) sInstance = this;
}

bool FDebrisTracker::CheckInitialized() {
    if (sInstance) return true;
    core::FAssert::Fail("FDebrisTracker not initialized");
    return false;
}

// The flag matters because Update tests the height every frame and would otherwise start a new
// fade each time.
void FDebrisTracker::FadeOut(Item& item) {
    constexpr bool cKeepScale = false;
    if (!item.object || item.fading) return;
    item.fading = true;
    FFadeLifespanExtensions::FadeLifespan(*item.object, 0.0f, cFadeSeconds, 0.0f, cKeepScale);
}

void FDebrisTracker::AddItem(engine::GameObject& item) {
    if (!CheckInitialized()) return;
    FDebrisTracker& tracker = *sInstance.Get();
    tracker.mItems.push_back({engine::Weak<engine::GameObject>(&item)});
    FExecuteOnOtherExtensions::AddOnDestroyEvent(item, &tracker, &FDebrisTracker::OnItemDestroyed);
    // With a cap of 2, adding a third piece takes the first off the list and fades it. A cap of 0
    // fades each new piece at once.
    while (static_cast<int>(tracker.mItems.size()) > tracker.mItemCap) {
        Item oldest = tracker.mItems.front();
        tracker.mItems.pop_front();
        // A piece that has gone already simply leaves the list.
        if (oldest.object && !oldest.object->IsDestroyPending()) FadeOut(oldest);
    }
}

void FDebrisTracker::RemoveItem(engine::GameObject& item) {
    if (!CheckInitialized()) return;
    sInstance->Forget(item);
}

void FDebrisTracker::Forget(engine::GameObject& item) {
    mItems.remove_if([&item](const Item& held) { return held.object.Get() == &item; });
    FExecuteOnOtherExtensions::RemoveOnDestroyEvent(item, this, &FDebrisTracker::OnItemDestroyed);
}

void FDebrisTracker::OnItemDestroyed(engine::GameObject* item) {
    if (item) Forget(*item);
}

// The loop relies on destruction being deferred: a callback erasing the current item here would
// break the iteration.
void FDebrisTracker::ClearAll(bool fadeOut) {
    if (!CheckInitialized()) return;
    // Destroyed pieces leave the list through their callbacks, at the frame's destruction step.
    for (Item& item : sInstance->mItems) {
        if (!item.object) continue;
        if (fadeOut)
            FadeOut(item);
        else
            item.object->Destroy();
    }
}

void FDebrisTracker::Update() {
    for (Item& item : mItems)
        if (item.object && item.object->Position().y < cLostHeight) FadeOut(item);
}

// The handlers are bound to this tracker, so they are taken off the live pieces in the list before
// it goes.
void FDebrisTracker::OnDestroy() {
    for (const Item& item : mItems)
        if (item.object)
            FExecuteOnOtherExtensions::RemoveOnDestroyEvent(*item.object, this, &FDebrisTracker::OnItemDestroyed);
    mItems.clear();
}

}  // namespace game
