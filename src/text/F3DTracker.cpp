/*
 * Keeps the render layers, font watchers and child trackers of a piece of 3D interface and sets
 * its drawing order. Depths are registered with a top tracker, and UpdateDepth turns a tracker's
 * rank among them into the render queue of its materials. For a rebuild, PrepForRecycle lists the
 * children, Recycling takes the reused ones off that list, and CleanUnRecycled destroys the rest.
 * The atlas helper counts each atlas once per tracking item, and Release gives those counts back.
 * Child trackers and atlases are held weakly, so an entry may turn out null.
 */
#include "text/F3DTracker.h"

#include <algorithm>

#include "engine/scene/ComponentFactories.h"
#include "text/FLabel.h"
#include "ui2d/FAtlas.h"
#include "ui2d/FAtlasManager.h"
#include "ui2d/FNode.h"
#include "ui2d/FRenderLayerSpriteAtlas.h"

namespace text {
namespace {

template <class T>
bool Holds(const std::vector<engine::Weak<T>>& list, const T* item) {
    // The item must not be null: an entry whose object is gone also gives null and would count as
    // a match.
    return std::any_of(list.begin(), list.end(), [item](const auto& held) { return held.Get() == item; });
}

template <class T>
void Drop(std::vector<engine::Weak<T>>& list, const T* item) {
    std::erase_if(list, [item](const auto& held) { return held.Get() == item; });
}

}  // namespace

void F3DTracker::RegisterFactory() {
    engine::ComponentFactories::Add<F3DTracker>("F3DTracker");
}

void F3DTracker::Start() {
    if (TopTracker) UpdateDepth(cBakeBaseOffset);
}

void F3DTracker::RegisterDepth(int tesseraDepth) {
    // Depth 0 isn't listed, so GetLocalDepth answers it with cUnregisteredDepth.
    if (tesseraDepth == 0) return;
    RegisteredDepths.push_back(tesseraDepth);
    mDirty = true;
}

void F3DTracker::RegisterTracker(F3DTracker& tracker) {
    if (!Holds(ChildTrackers, &tracker)) ChildTrackers.emplace_back(&tracker);
}

void F3DTracker::RegisterLabel(const FLabel& label) {
    FFont* font = label.Font();
    if (!font) return;
    FontUpdateTracker watcher;
    watcher.mFont = font;
    watcher.LastGenericVersion = font->CrossSizeAtlasVersion;
    watcher.Size = static_cast<int>(label.PointSize());
    watcher.LastVersion = font->GetAlasVersion(watcher.Size);
    constexpr bool cInit = true;
    // The result is ignored: this call stores the current rebuild counts, so that later checks
    // report only what changes after registration.
    watcher.CheckDirty(cInit);
    watcher.RegisterCallbacksFor3DNodes();
    FontTrackers.push_back(std::move(watcher));
}

void F3DTracker::SetRecycleAddress(const std::vector<int>& address) {
    LastRecycleAddress = RecycleAddress;
    RecycleAddress = address;
}

F3DTracker* F3DTracker::FindMatchingExistingTracker(ui2d::FNode& node) const {
    for (const auto& child : ChildTrackers) {
        F3DTracker* tracker = child.Get();
        if (!tracker || !node.HasSameRecycleSignature(tracker->RecycleAddress)) continue;
        // The first child with the signature decides: if it has no render layers the answer is
        // null, and the search doesn't go on.
        return tracker->RenderLayers.empty() ? nullptr : tracker;
    }
    return nullptr;
}

// Claims a child for reuse, which keeps CleanUnRecycled from destroying it.
void F3DTracker::Recycling(F3DTracker& tracker) {
    Drop(ToRecycle, &tracker);
}

void F3DTracker::AddRenderLayer(engine::GameObject& renderObject, ui2d::FRenderLayerSpriteAtlas& renderLayer) {
    if (!Holds(RenderObjects, &renderObject)) RenderObjects.emplace_back(&renderObject);
    const bool listed = std::any_of(RenderLayers.begin(), RenderLayers.end(),
                                    [&renderLayer](const auto& held) { return held.Get() == &renderLayer; });
    if (!listed) RenderLayers.emplace_back(&renderLayer);
    renderObject.SetParent(&Go());
    renderObject.SetPosition(engine::Vector3(0.0f));
}

ui2d::FRenderLayerSpriteAtlas* F3DTracker::GetFacetLayerByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(RenderLayers.size())) return nullptr;
    return RenderLayers[static_cast<std::size_t>(index)].Get();
}

void F3DTracker::EmptyRenderLayersFrom(int first) {
    // Each layer is opened and baked with nothing added in between. The walk ends behind the last
    // layer or at the first entry that gives null.
    for (int index = first; ui2d::FRenderLayerSpriteAtlas* stale = GetFacetLayerByIndex(index); ++index) {
        stale->Open3D();
        stale->BakeMesh3D();
    }
}

// Sorts only when a depth was added since the last call. With 30, 10 and 20 registered, 20 has
// rank 1 and gives baseOffset + OffsetDepth + 1. Equal depths share the rank of the first and
// leave a gap: in 10, 10, 20 the last has rank 2.
int F3DTracker::GetLocalDepth(int tesseraDepth, int baseOffset) {
    if (mDirty) {
        std::sort(RegisteredDepths.begin(), RegisteredDepths.end());
        mDirty = false;
    }
    const auto found = std::find(RegisteredDepths.begin(), RegisteredDepths.end(), tesseraDepth);
    if (found == RegisteredDepths.end()) return cUnregisteredDepth;
    return baseOffset + OffsetDepth + static_cast<int>(found - RegisteredDepths.begin());
}

void F3DTracker::UpdateDepth(int baseOffset) {
    F3DTracker* top = TopTracker.Get();
    if (!top) return;
    // The rank comes from the top tracker's list, so trackers under the same top are ordered
    // against one another.
    LocalDepth = top->GetLocalDepth(TesseraDepth, baseOffset);
    for (const auto& layer : RenderLayers)
        if (engine::Material* material = layer ? layer->GetUniqueMaterial() : nullptr)
            material->SetRenderQueue(LocalDepth);
}

// Reaches the direct children only, not the trackers below them.
void F3DTracker::UpdateDepths(int baseOffset) {
    UpdateDepth(baseOffset);
    for (const auto& child : ChildTrackers)
        if (F3DTracker* tracker = child.Get()) tracker->UpdateDepth(baseOffset);
}

void F3DTracker::PrepForRecycle() {
    Recycle = true;
    RegisteredDepths.clear();
    mDirty = false;
    FontTrackers.clear();
    // The children stay in ChildTrackers as well, so FindMatchingExistingTracker can still find
    // them during the rebuild.
    for (const auto& child : ChildTrackers) ToRecycle.push_back(child);
}

void F3DTracker::CleanUnRecycled() {
    for (const auto& left : ToRecycle) {
        F3DTracker* tracker = left.Get();
        // A tracker can be listed among its own children and must not destroy itself here.
        if (!tracker || tracker == this) continue;
        Drop(ChildTrackers, tracker);
        if (engine::GameObject* object = tracker->Owner()) object->Destroy();
    }
    ToRecycle.clear();
}

bool F3DTracker::CheckForFontAtlasChanges3() {
    constexpr bool cNotInit = false;
    // Stops at the first changed font. The watchers behind it aren't asked in this call and keep
    // their old counts, so a change there shows up in a later one.
    return std::any_of(FontTrackers.begin(), FontTrackers.end(),
                       [](FontUpdateTracker& watcher) { return watcher.CheckDirty(cNotInit); });
}

void F3DTracker::SetShaderValueUnique(std::string_view key, float value) {
    std::vector<const F3DTracker*> visited;
    SetShaderValueUnique(key, value, visited);
}

void F3DTracker::SetShaderValueUnique(std::string_view key, float value, std::vector<const F3DTracker*>& visited) {
    // A tracker listed below another one (the top among its own children) is set once.
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) return;
    // Marked before the descent, or trackers that list each other would recurse without end.
    visited.push_back(this);
    for (const auto& layer : RenderLayers)
        if (engine::Material* material = layer ? layer->GetUniqueMaterial() : nullptr) material->SetFloat(key, value);
    for (const auto& child : ChildTrackers)
        if (F3DTracker* tracker = child.Get(); tracker && tracker != this)
            tracker->SetShaderValueUnique(key, value, visited);
}

void F3DTracker::RecursiveClearRenderLayers(F3DTracker* tracker) {
    if (!tracker || tracker->RenderLayersDestroyed) return;
    for (const auto& layer : tracker->RenderLayers)
        if (layer && !layer->Destroyed) layer->Destroy();
    RenderLayersDestroyed = true;
    for (const auto& child : tracker->ChildTrackers)
        if (F3DTracker* below = child.Get(); below && below != tracker) RecursiveClearRenderLayers(below);
}

bool F3DTracker::FontUpdateTracker::CheckDirty(bool /*init*/) {
    if (!mFont || !mFont->IsDynamic()) return false;
    bool dirty = false;
    for (FFont::KilnCharacterFontTracking* entry : mFont->mThisFontsTrackers) {
        if (!entry) continue;
        // Requested before the counts are compared, so that a rebuild it causes is noticed in this
        // same call.
        FFont::PerFrameRequestCharacters(*entry);
        const auto seen = UpdateCounts.find(entry);
        if (seen != UpdateCounts.end() && seen->second == entry->TextureRebuildCount) continue;
        // With 3 stored and the entry now at 4, the font is dirty once and the next check is
        // quiet. An entry not seen before also counts as dirty.
        UpdateCounts[entry] = entry->TextureRebuildCount;
        dirty = true;
    }
    return dirty;
}

void F3DTracker::FontUpdateTracker::RegisterCallbacksFor3DNodes() {
    if (!mFont) return;
    for (FFont::KilnCharacterFontTracking* entry : mFont->mThisFontsTrackers)
        if (entry) entry->RegisterCallbacksFor3DNodes();
}

void F3DTrackerAtlasHelper::IncrementAtlas(ui2d::FAtlas& atlas) {
    if (!ui2d::FAtlasManager::AtlasUnloadingEnabled) return;
    // Noted even when no tracking item is current, so that ResetAtlasUseCount3d reaches this atlas
    // too.
    sAllReferencedAtlases.emplace(&atlas, engine::Weak<ui2d::FAtlas>(&atlas));
    ExternalAtlasTrackingItem* item = CurrentExternalAtlasTrackingItem;
    // An item raises an atlas's count once, however often it asks, to match the single decrement
    // in Release.
    if (!item || item->mReservedAtlases.contains(&atlas)) return;
    constexpr bool cIs3D = true;
    atlas.IncrementUseCount(cIs3D);
    item->mReservedAtlases.emplace(&atlas, engine::Weak<ui2d::FAtlas>(&atlas));
}

void F3DTrackerAtlasHelper::ResetAtlasUseCount3d() {
    for (auto& [key, atlas] : sAllReferencedAtlases)
        if (ui2d::FAtlas* live = atlas.Get()) live->ClearUseCount3D();
    sAllReferencedAtlases.clear();
}

void ExternalAtlasTrackingItem::Release() {
    if (!ui2d::FAtlasManager::AtlasUnloadingEnabled) return;
    constexpr bool cIs3D = true;
    for (auto& [key, atlas] : mReservedAtlases)
        if (ui2d::FAtlas* live = atlas.Get()) live->DecrementUseCount(cIs3D);
    // Emptied so that a second Release doesn't lower the same counts again.
    mReservedAtlases.clear();
}

}  // namespace text
