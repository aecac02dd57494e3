/*
 * Turns asset paths into objects by trying preloaded assets, then engine resources, then bundles.
 * Bundle lookups share one static catalogue with two maps: lower-case key to bundle, and
 * lower-case key to the entry that can reopen it. The second map is derived from the entries'
 * stripped names, so code that opens entries rebuilds it through UpdatePathToBundleMap once those
 * names may have changed. Unloading closes a bundle but leaves its keys in place, which is why
 * lookups check that a bundle is open before loading from it.
 */
#include "services/assets/FAssetBundleManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "core/FConfigCore.h"
#include "core/FLog.h"
#include "engine/GameObject.h"
#include "engine/resources/Resources.h"
#include "services/assets/FAssetBundle.h"
#include "services/assets/FAssetLoadResultUnion.h"
#include "services/assets/FAssetPreloader.h"
#include "services/assets/FResourceRequest.h"
#include "ui2d/FAssetDoor.h"
#include "ui2d/Tessera.h"

namespace game {

namespace {

// Compared after lower-casing, so this text must itself stay lower case.
constexpr std::string_view cAssetsPrefix = "assets/";
constexpr int cCollectionsAfterUnload = 2;

/// The asset's file name without extension: how a bundle names what it holds.
std::string BareName(std::string_view key) {
    // The key "ui/icons/coin" gives "coin".
    return std::filesystem::path(key).stem().string();
}

}  // namespace

FAssetBundleManager::Catalogue& FAssetBundleManager::State() {
    // Built on first use, so callers in other static initialisers find it ready.
    static Catalogue catalogue;
    return catalogue;
}

void FAssetBundleManager::Reset() {
    // The manager's tasks end with its hidden object.
    if (auto* owner = dynamic_cast<engine::Component*>(Instance())) owner->Go().Destroy();
    // The key-to-entry map holds raw pointers to the objects in bundleEntries, so both are
    // replaced together.
    State() = Catalogue{};
}

// The callbacks capture nothing and reach the catalogue through static methods, so they stay
// usable after Reset.
void FAssetBundleManager::InstallAssetDoor() {
    ui2d::FAssetDoor::Install(
        [](std::string_view path, engine::ResourceKind kind, TypeCheck isT) { return Get(path, kind, isT); },
        [](std::string_view path, bool unloadRelated) { UnloadBundleByPath(path, unloadRelated); });
}

std::string FAssetBundleManager::Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Example: "Assets/UI/Icons/Coin.png" is lowered, loses "assets/" and then ".png", and ends as
// "ui/icons/coin". The lookups below only lower-case their argument, so their callers pass paths
// without the prefix or extension.
std::string FAssetBundleManager::NormaliseKey(std::string_view assetPath) {
    std::string key = Lower(assetPath);
    if (key.starts_with(cAssetsPrefix)) key.erase(0, cAssetsPrefix.size());
    const std::size_t slash = key.rfind('/');
    const std::size_t dot = key.rfind('.');
    // A dot counts as an extension only after the last slash: in "packs/v1.2/coin" the dot at 8
    // precedes the slash at 10, so nothing is cut.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) key.erase(dot);
    return key;
}

// ---- Getting assets ----

engine::Ref<engine::Object> FAssetBundleManager::Get(std::string_view assetPath, engine::ResourceKind kind,
                                                     TypeCheck isT) {
    const bool recorded = core::FConfigCore::AssetJITPreload;
    if (recorded) {
        engine::Object* preloaded = FAssetPreloader::GetPreloadedAsset(assetPath);
        // A preloaded object of another type, or one already destroyed, is ignored and the normal
        // search runs.
        if (preloaded && isT(preloaded) && !FAssetPreloader::IsDestroyed(preloaded)) return preloaded;
    }
    engine::Ref<engine::Object> asset;
    if (engine::Resources::Exists(assetPath, kind)) asset = engine::Resources::Load(assetPath, kind);
    // Resources win over bundles, but a resource of the wrong type does not end the search.
    if (!asset || !isT(asset.Get())) asset = GetAssetFromBundleOnly(assetPath, kind);
    // The bundle's answer has not been checked yet; callers get either an object that passes isT
    // or null.
    if (asset && !isT(asset.Get())) asset = nullptr;
    if (asset && recorded) FAssetPreloader::RegisterLoaded(assetPath, asset.Get(), false);
    return asset;
}

std::shared_ptr<FAssetLoadResultUnion> FAssetBundleManager::GetAsync(std::string_view assetPath,
                                                                     engine::ResourceKind kind) {
    if (core::FConfigCore::AssetJITPreload)
        if (auto holder = FAssetPreloader::GetPreloadedAssetAsync(assetPath)) return holder;
    std::shared_ptr<FResourceRequest> request = FResourceRequest::Start(assetPath, kind);
    // A request that is already finished without an asset means resources have nothing here, so
    // bundles are tried, and that may return null. A request still running is handed back as it
    // is.
    if (!request || (request->IsDone() && !request->Asset())) return GetAssetFromBundleOnlyAsync(assetPath, kind);
    auto holder = std::make_shared<FAssetLoadResultUnion>();
    holder->mResourceRequest = std::move(request);
    return holder;
}

FAssetBundleManager::ObjectList FAssetBundleManager::GetAll(std::string_view assetPath, engine::ResourceKind kind) {
    ObjectList results = engine::Resources::LoadAll(assetPath, kind);
    GetAllFromBundleOnly(Lower(assetPath), kind, results);
    return results;
}

void FAssetBundleManager::GetAllFromBundleOnly(std::string_view assetPathLower, engine::ResourceKind kind,
                                               ObjectList& results) {
    // Keys are copied first because a lookup can reopen a bundle, which writes to the very map
    // being walked.
    std::vector<std::string> keys;
    for (const auto& [key, bundle] : State().assetPathToBundle)
        if (key.starts_with(assetPathLower)) keys.push_back(key);
    for (const std::string& key : keys)
        if (auto asset = GetAssetFromBundleOnly(key, kind)) results.push_back(std::move(asset));
}

// False only when the key's entry is unloaded and its file is not marked as downloaded. An unknown
// key, an open bundle and a failed reopening all give true, so the caller must still check that
// the bundle is open.
bool FAssetBundleManager::ReopenUnloaded(const std::string& key) {
    Catalogue& state = State();
    const auto found = state.assetPathToBundleEntry.find(key);
    if (found == state.assetPathToBundleEntry.end() || !found->second->Unloaded) return true;
    FAssetBundleEntry& entry = *found->second;
    if (!entry.FileDownloaded) return false;
    // forceLoad gets past DontPreload, since an asset is wanted now. Rebuilding the map
    // invalidates `found`, but `entry` stays valid because bundleEntries owns it.
    if (entry.LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, true, true, ""))
        UpdatePathToBundleMap();
    return true;
}

engine::Ref<engine::Object> FAssetBundleManager::GetAssetFromBundleOnly(std::string_view assetPath,
                                                                        engine::ResourceKind kind) {
    const std::string key = Lower(assetPath);
    if (core::FConfigCore::AssetBundleUnloading && !ReopenUnloaded(key)) return nullptr;
    const auto found = State().assetPathToBundle.find(key);
    // An unloaded bundle keeps its keys in the map, so finding one does not prove that the bundle
    // is open.
    if (found == State().assetPathToBundle.end() || !FAssetBundle::IsOpen(found->second.Get())) return nullptr;
    return found->second->LoadAsset(BareName(key), kind);
}

// For an unloaded bundle this takes two calls. The first starts opening the file and returns a
// holder with only the create request; a later call, made once that is done, takes over the opened
// bundle and returns a holder with the asset request. Null means the asset cannot be had from a
// bundle now.
std::shared_ptr<FAssetLoadResultUnion> FAssetBundleManager::GetAssetFromBundleOnlyAsync(std::string_view assetPath,
                                                                                        engine::ResourceKind kind) {
    Catalogue& state = State();
    const std::string key = Lower(assetPath);
    if (core::FConfigCore::AssetBundleUnloading) {
        const auto found = state.assetPathToBundleEntry.find(key);
        if (found != state.assetPathToBundleEntry.end() && found->second->Unloaded) {
            FAssetBundleEntry& entry = *found->second;
            if (!entry.FileDownloaded) return nullptr;
            if (!entry.BundleRequest()) {
                auto holder = std::make_shared<FAssetLoadResultUnion>();
                holder->mAssetBundleCreateRequest = entry.PreLoadBundleFromLocalFileAsync();
                return holder;
            }
            // Reached when an open was already requested; if it is still running, this call opens
            // the file synchronously instead of waiting for it.
            if (entry.LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, true, true, ""))
                UpdatePathToBundleMap();
        }
    }
    const auto found = state.assetPathToBundle.find(key);
    if (found == state.assetPathToBundle.end() || !FAssetBundle::IsOpen(found->second.Get())) return nullptr;
    auto holder = std::make_shared<FAssetLoadResultUnion>();
    holder->mAssetBundleRequest = found->second->LoadAssetAsync(BareName(key), kind);
    return holder;
}

// ---- Opening and unloading bundles ----

void FAssetBundleManager::UpdatePathToBundleMap() {
    Catalogue& state = State();
    // Rebuilt from nothing so that keys an entry no longer lists disappear. When two entries list
    // the same key, the later one in bundleEntries wins.
    state.assetPathToBundleEntry.clear();
    for (const auto& entry : state.bundleEntries)
        for (const std::string& key : entry->StrippedNames())
            state.assetPathToBundleEntry.insert_or_assign(key, entry.get());
}

void FAssetBundleManager::UnloadAssetBundle(FAssetBundleEntry* entry, bool unloadRelated) {
    if (!entry || !core::FConfigCore::AssetBundleUnloading || entry->Unloaded) return;
    // Bundle, FileDownloaded and the stripped names are left as they are, so a later lookup can
    // still find this entry and reopen it.
    entry->Unloaded = true;
    if (entry->Bundle) entry->Bundle->Unload(unloadRelated);
}

void FAssetBundleManager::UnloadBundleByPath(std::string_view assetPath, bool unloadRelated) {
    Catalogue& state = State();
    // The map is filled on demand, so a path can be resolved before any other call has built it.
    if (state.assetPathToBundleEntry.empty()) UpdatePathToBundleMap();
    const auto found = state.assetPathToBundleEntry.find(Lower(assetPath));
    // Leaving early for an unloaded entry also avoids a needless garbage collection.
    if (found == state.assetPathToBundleEntry.end() || found->second->Unloaded) return;
    UnloadAssetBundle(found->second, unloadRelated);
    CollectAfterUnload();
}

void FAssetBundleManager::CollectAfterUnload() {
    ui2d::Tessera* driver = ui2d::Tessera::Instance();
    // With GCFix1 off the collection also runs immediately, even if the driver exists.
    if (core::FConfigCore::GCFix1 && driver) {
        driver->QueueGCCollect(true, ui2d::Tessera::cCollectAfterUnloadSeconds);
        return;
    }
    // Without the driver there is nothing to queue on, so the collection runs now.
    for (int i = 0; i < cCollectionsAfterUnload; ++i)
        if (ui2d::Tessera::CollectGarbage) ui2d::Tessera::CollectGarbage();
}

// Matches part of the open bundle's own name; an empty search matches every open bundle.
void FAssetBundleManager::UnloadAssetBundles(std::string_view search) {
    if (!core::FConfigCore::AssetBundleUnloading) return;
    for (const auto& entry : State().bundleEntries)
        if (FAssetBundle::IsOpen(entry->Bundle.Get()) && entry->Bundle->Name().find(search) != std::string::npos)
            UnloadAssetBundle(entry.get(), false);
    UpdatePathToBundleMap();
}

void FAssetBundleManager::LoadDelayLoadingAssetBundles(const std::vector<std::string>& excludeList) {
    if (!core::FConfigCore::AssetBundleUnloading) return;
    Catalogue& state = State();
    for (const auto& entry : state.bundleEntries) {
        if (!entry->DelayLoading || FAssetBundle::IsOpen(entry->Bundle.Get())) continue;
        // Empty exclusion texts are skipped because find("") succeeds on every name and would
        // exclude everything. Excluded entries keep DelayLoading set, so a later call can still
        // open them.
        const bool excluded = std::any_of(excludeList.begin(), excludeList.end(), [&](const std::string& text) {
            return !text.empty() && entry->Name.find(text) != std::string::npos;
        });
        if (excluded) continue;
        entry->LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, false, true, "");
        entry->DelayLoading = false;
    }
    // One rebuild after the loop covers every bundle opened in it.
    UpdatePathToBundleMap();
}

// Does not force the load, so a DontPreload entry stays closed and at most gets marked as
// downloaded.
void FAssetBundleManager::RegisterAsyncBundle(FAssetBundleEntry* entry) {
    if (!entry) return;
    entry->LoadBundleFromLocalFile(State().assetPathToBundle, State().sceneNameMap, false, false, "");
}

// ---- Questions ----

FAssetBundle* FAssetBundleManager::GetBundle(std::string_view bundleName) {
    // The name must match exactly, case included. A listed but closed bundle gives null, just like
    // an unknown name.
    for (const auto& entry : State().bundleEntries)
        if (entry->Name == bundleName) return FAssetBundle::IsOpen(entry->Bundle.Get()) ? entry->Bundle.Get() : nullptr;
    return nullptr;
}

bool FAssetBundleManager::IsAssetDownloaded(std::string_view assetPath) {
    // A path that is not in the key-to-entry map counts as not downloaded.
    const auto found = State().assetPathToBundleEntry.find(Lower(assetPath));
    return found != State().assetPathToBundleEntry.end() && found->second->FileDownloaded;
}

void FAssetBundleManager::BundleStatus(std::string_view search) {
    for (const auto& entry : State().bundleEntries) {
        if (!FAssetBundle::IsOpen(entry->Bundle.Get()) || entry->Bundle->Name().find(search) == std::string::npos)
            continue;
        core::FLog::Log(fmt::format("AssetBundle {0} Unloaded: {1} {2}", entry->Name,
                                    entry->Unloaded ? "True" : "False", entry->Unloaded ? "" : " ------"),
                        true);
    }
}

std::string FAssetBundleManager::GetCanonicalSceneName(std::string_view sceneName) {
    const auto found = State().sceneNameMap.find(Lower(sceneName));
    if (found != State().sceneNameMap.end()) return found->second;
    // The fallback keeps the caller's letter case: "Scenes/Town.unity" without a map entry becomes
    // "Town".
    return BareName(sceneName);
}

FAssetBundleEntry* FAssetBundleManager::GetBundleForScene(std::string_view sceneName) {
    const std::string canonical = GetCanonicalSceneName(sceneName);
    if (canonical.empty()) return nullptr;
    const auto found = State().canonicalSceneToBundle.find(canonical);
    return found == State().canonicalSceneToBundle.end() ? nullptr : found->second;
}

bool FAssetBundleManager::LoadScene(std::string_view sceneName, engine::SceneLoadMode mode) {
    // Only the name is translated here; no bundle entry is looked up or opened on the way.
    return engine::Scene::Load(GetCanonicalSceneName(sceneName), mode);
}

bool FAssetBundleManager::LoadSceneAsync(std::string_view sceneName, engine::SceneLoadMode mode) {
    return LoadScene(sceneName, mode);
}

}  // namespace game
