#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "text/FFont.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace ui2d {
class FNode;
}

namespace text {

class FLabel;

/// On each scene object that a bake of the interface tree into the 3D world makes for a node: it owns the node's
/// render objects and atlas layers and gives their materials a render queue by the node's rank in the bake. The
/// tracker of the bake's top node also keeps the bake's draw order, every baked node's tracker and one font
/// watcher per baked label, so that a later bake can reuse the objects of nodes whose place did not change.
class F3DTracker final : public engine::Component {
public:
    /// The render queue of a depth the bake never registered.
    static constexpr int cUnregisteredDepth = 100;
    /// Baked nodes draw in the queues from here on, in their order in the bake.
    static constexpr int cBakeBaseOffset = 3000;

    /// Watches the glyph pages of a baked label's font, so that the bake can be redone when they are rebuilt.
    class FontUpdateTracker {
    public:
        engine::Ref<FFont> mFont;
        int Size = 0;
        int LastVersion = 0;
        int LastGenericVersion = 0;
        /// Kept for the bake's data; nothing sets it.
        int LastGlobalCounter = 0;
        std::map<const FFont::KilnCharacterFontTracking*, int> UpdateCounts;

        /// Whether a glyph page of a dynamic font was rebuilt since it was last asked (false for a sprite
        /// font); pending glyph requests are issued first. The argument is not read.
        bool CheckDirty(bool init);
        void RegisterCallbacksFor3DNodes();
    };

    bool Recycle = false;
    /// The node's place in the bake's draw order.
    int TesseraDepth = 0;
    engine::Weak<F3DTracker> TopTracker;
    int OffsetDepth = 0;
    /// The render queue last given to the materials.
    int LocalDepth = 0;
    std::vector<int> RegisteredDepths;
    std::vector<engine::Weak<F3DTracker>> ChildTrackers;
    std::vector<engine::Weak<F3DTracker>> ToRecycle;
    std::vector<engine::Weak<engine::GameObject>> RenderObjects;
    std::vector<engine::Ref<ui2d::FRenderLayerSpriteAtlas>> RenderLayers;
    std::vector<int> RecycleAddress;
    std::vector<int> LastRecycleAddress;
    std::vector<FontUpdateTracker> FontTrackers;
    bool RenderLayersDestroyed = false;

    // What the bake calls on the top tracker.
    /// Depth 0 is not registered.
    void RegisterDepth(int tesseraDepth);
    void RegisterTracker(F3DTracker& tracker);
    void RegisterLabel(const FLabel& label);
    void SetRecycleAddress(const std::vector<int>& address);
    /// The first child tracker whose address is the node's, when it has a render layer; otherwise (or with no
    /// tracker there) null, without looking further.
    F3DTracker* FindMatchingExistingTracker(ui2d::FNode& node) const;
    /// The tracker is reused: it is no longer to be cleaned away.
    void Recycling(F3DTracker& tracker);

    /// A render object and its atlas layer, each listed once; the object moves under the tracker, at the world
    /// origin.
    void AddRenderLayer(engine::GameObject& renderObject, ui2d::FRenderLayerSpriteAtlas& renderLayer);
    ui2d::FRenderLayerSpriteAtlas* GetFacetLayerByIndex(int index) const;
    /// Empties the baked meshes of the layers from `first` on: an earlier bake filled them and this one does not.
    void EmptyRenderLayersFrom(int first);

    /// The base offset and the tracker's offset plus the depth's rank in the registered depths;
    /// cUnregisteredDepth for a depth not registered.
    int GetLocalDepth(int tesseraDepth, int baseOffset);
    void UpdateDepth(int baseOffset);
    /// The tracker's own depth, then each child tracker's.
    void UpdateDepths(int baseOffset);

    void PrepForRecycle();
    /// Every tracker not reused since PrepForRecycle leaves the bake, and its object goes.
    void CleanUnRecycled();
    bool CheckForFontAtlasChanges3();
    /// Sets a float on every layer's material of the tracker and of the trackers below it.
    void SetShaderValueUnique(std::string_view key, float value);
    /// Destroys the layers of `tracker` and of its child trackers, once.
    void RecursiveClearRenderLayers(F3DTracker* tracker);

    static void RegisterFactory();

protected:
    void Start() override;
    void OnDestroy() override { RecursiveClearRenderLayers(this); }

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    F3DTracker() = default;

    void SetShaderValueUnique(std::string_view key, float value, std::vector<const F3DTracker*>& visited);

    bool mDirty = false;
};

class ExternalAtlasTrackingItem;

/// The use counts of the atlases that baked content draws from, so that atlas unloading keeps them.
class F3DTrackerAtlasHelper {
public:
    static inline engine::Weak<F3DTracker> CurrentlyBakingTopNode;
    static inline ExternalAtlasTrackingItem* CurrentExternalAtlasTrackingItem = nullptr;

    /// While atlases may unload: remembers the atlas, and reserves one use of it for the current item.
    static void IncrementAtlas(ui2d::FAtlas& atlas);
    /// Clears the 3D use count of every remembered atlas and forgets them.
    static void ResetAtlasUseCount3d();
    static std::size_t ReferencedAtlasCount() { return sAllReferencedAtlases.size(); }

private:
    static inline std::map<const ui2d::FAtlas*, engine::Weak<ui2d::FAtlas>> sAllReferencedAtlases;
};

/// Holds one use of each atlas that a piece of baked content reserved, until it is released.
class ExternalAtlasTrackingItem {
public:
    std::map<const ui2d::FAtlas*, engine::Weak<ui2d::FAtlas>> mReservedAtlases;

    /// While atlases may unload: each reserved atlas loses its use, and the reservations go.
    void Release();
};

}  // namespace text
