#pragma once

#include <list>

#include "engine/GameObject.h"

namespace game {

/// Keeps the loose pieces that explosions and broken objects leave about (gibs, parts, dropped pieces) under a
/// count, fading out the oldest; pieces that fall out of the world fade too. One lives on a hidden object kept
/// across scenes.
class FDebrisTracker final : public engine::Component {
public:
    static constexpr const char* cObjectName = "zzzDebrisTracker";
    /// Every fade-out the tracker gives lasts this long.
    static constexpr float cFadeSeconds = 0.2f;
    /// Pieces below this height have left the world.
    static constexpr float cLostHeight = -500.0f;

    /// Makes the tracker (or keeps the one there is) with room for `itemCap` pieces.
    static void Init(int itemCap);
    static bool IsInitialized() { return static_cast<bool>(sInstance); }
    static FDebrisTracker* Instance() { return sInstance.Get(); }

    /// Tracks a new piece; beyond the cap the oldest fade out.
    static void AddItem(engine::GameObject& item);
    static void RemoveItem(engine::GameObject& item);
    /// Fades every piece out, or destroys them at once.
    static void ClearAll(bool fadeOut);

    int ItemCap() const { return mItemCap; }
    std::size_t ItemCount() const { return mItems.size(); }

    static void RegisterFactory();

protected:
    /// A tracker put in a scene by a template serves when there is none yet.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FDebrisTracker() = default;

    struct Item {
        engine::Weak<engine::GameObject> object;
        /// Given the tracker's fade-out already, which one is enough.
        bool fading = false;
    };

    static bool CheckInitialized();
    static void FadeOut(Item& item);
    void OnItemDestroyed(engine::GameObject* item);
    void Forget(engine::GameObject& item);

    static inline engine::Weak<FDebrisTracker> sInstance;

    std::list<Item> mItems;
    int mItemCap = 0;
};

}  // namespace game
