/*
 * Reads the list of asset bundles, finds out by SHA-1 which of them are already on disk, and
 * downloads and opens the others. Init brings in phase 0, trying again on request until it
 * succeeds, and then the background pass takes the later phases with growing pauses between failed
 * rounds. For each phase Preload must run before Load, because it opens the cached bundles and
 * counts the bytes that progress is measured against. The steps are coroutines that share one
 * catalogue through State(), while files are mostly hashed on worker threads. Events report each
 * stage to a single listener.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pugixml.hpp>

#include "core/FAssert.h"
#include "core/FConfigCore.h"
#include "core/FCoreUtil.h"
#include "core/FLog.h"
#include "core/FLogText.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "services/assets/FAssetBundle.h"
#include "services/assets/FAssetBundleManager.h"
#include "services/assets/FAssetPreloader.h"
#include "services/downloads/FDownloadCacheEntry.h"
#include "services/downloads/FDownloadRequest.h"
#include "services/relay/FKilnServices.h"
#include "ui2d/FUtil.h"

namespace game {
namespace {

using Clock = std::chrono::system_clock;

constexpr const char* cObjectName = "zzzAssetBundleManager";
constexpr const char* cReadOnlyFolder = "/AssetBundles/";
// The time Preload may spend on bundles before it yields, about 16.7 milliseconds.
constexpr float cFrameBudgetSeconds = 1.0f / 60.0f;
constexpr float cQueueStepSeconds = 0.1f;
// With the remainder below, the progress line is logged at ticks 2, 5, 8 and so on.
constexpr int cStillDownloadingEvery = 3;
constexpr int cStillDownloadingAt = 2;

/// The manager's hidden object: the owner of its tasks.
class FAssetBundleManagerComponent final : public engine::Component {};

double SecondsSince(Clock::time_point start) {
    // The system clock can be set back while something is being timed; the result is then zero
    // rather than negative.
    return std::max(0.0, std::chrono::duration<double>(Clock::now() - start).count());
}

/// A file's SHA-1; none with `missing` when the file or its folder is not there, none with `error` otherwise.
struct FileHash {
    std::optional<core::FBytes> hash;
    bool missing = false;
    std::string error;
};

// Hands problems back as data instead of logging them, so it can run on a worker and leave the
// caller to decide. When the existence check itself fails, the file counts as missing.
FileHash HashFile(const std::string& path) {
    FileHash result;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        result.missing = true;
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "could not open " + path;
        return result;
    }
    try {
        result.hash = core::FCoreUtil::SHA1Hash(in);
    } catch (const std::exception& failure) {
        result.error = failure.what();
    }
    return result;
}

std::string Hex(const std::optional<core::FBytes>& bytes) {
    return bytes ? core::FCoreUtil::HexString(*bytes) : std::string("(null)");
}

void LogBoth(const std::string& text) {
    core::FLog::Log(text, true);
}

void WriteHashFile(const FAssetBundleEntry& entry, const core::FBytes& hash) {
    std::ofstream out(entry.HashFilename(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(hash.data()), static_cast<std::streamsize>(hash.size()));
    // Closed before the stream is tested, so that a write which fails only when flushed is
    // reported too.
    out.close();
    if (!out) core::FLog::Error("Could not write hash file " + entry.HashFilename() + ": " + std::strerror(errno));
}

void DeleteHashFile(const FAssetBundleEntry& entry) {
    std::error_code error;
    // No hash file is the normal case for a new bundle and is passed over in silence.
    if (!std::filesystem::exists(entry.HashFilename(), error)) return;
    std::filesystem::remove(entry.HashFilename(), error);
    if (error) core::FLog::Error("Could not delete hash file " + entry.HashFilename() + ": " + error.message());
}

/// Sets the entry's known hash from its hash file, else by hashing its file (and then writes the hash file).
void LoadExistingHashIfPossible(FAssetBundleEntry& entry) {
    entry.ExistingFileSha1.reset();
    std::error_code error;
    // The hash file is believed without hashing the bundle again, but only while the bundle's own
    // file exists. A cut hash file does no lasting harm: it differs from the listed hash, and
    // Preload then has the bundle downloaded.
    if (std::filesystem::exists(entry.LocalFilename, error) && std::filesystem::exists(entry.HashFilename(), error)) {
        std::ifstream in(entry.HashFilename(), std::ios::binary);
        core::FBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            core::FLog::Error("Exception reading hash file: could not read " + entry.HashFilename());
        } else {
            entry.ExistingFileSha1 = bytes;
            LogBoth("Hash file " + entry.HashFilename() + " says the hash is: " + core::FCoreUtil::HexString(bytes));
        }
    }
    if (entry.ExistingFileSha1) {
        // Load uses this flag to count a bundle whose opening is delayed as already downloaded.
        entry.ExistingHashFoundThisSession = true;
        return;
    }
    const FileHash computed = HashFile(entry.LocalFilename);
    if (computed.missing) LogBoth("Asset bundle '" + entry.Name + "' did not exist in cache");
    if (!computed.error.empty())
        core::FAssert::Fail("Error getting existing hash for " + entry.LocalFilename + ": " + computed.error);
    if (!computed.hash) return;
    entry.ExistingFileSha1 = computed.hash;
    // Saves the next start from hashing the whole file again.
    WriteHashFile(entry, *computed.hash);
}

/// From the cache file's folder up, a plain file where a folder must be is removed; then the folder is made.
void PrepareFolder(const std::string& localFilename) {
    const std::filesystem::path folder = std::filesystem::path(localFilename).parent_path();
    std::error_code error;
    // For "/data/cache/ui" this checks "/data/cache", then "/data", and stops at the root. A
    // relative path ends when its parent becomes empty.
    for (std::filesystem::path at = folder; !at.empty() && at != at.root_path(); at = at.parent_path()) {
        if (std::filesystem::is_regular_file(at, error)) {
            LogBoth("Removing file in output dir that's now supposed to be a directory: " + at.string());
            std::filesystem::remove(at, error);
        }
    }
    // This call resets the error code, so a failed removal above shows only if the folder then
    // cannot be made.
    std::filesystem::create_directories(folder, error);
    if (error) core::FLog::Error("could not create directory: " + error.message());
}

std::string_view StateName(FAssetBundleManager::States state) {
    using States = FAssetBundleManager::States;
    switch (state) {
        case States::NeedToDownload: return "NeedToDownload";
        case States::Downloading: return "Downloading";
        case States::ErrorDownloading: return "ErrorDownloading";
        case States::DownloadComplete: return "DownloadComplete";
    }
    return "?";
}

/// Runs the work on the services host's worker threads and waits until its completion has come back to the main
/// thread, so that hashing a large file never stalls a frame.
engine::Task WaitForWorkQueue(std::function<void()> work) {
    // The item and the task are locals of the coroutine, so both live until the work has come
    // back.
    FWaitForWorkQueueItem item(std::move(work));
    auto done = item.Wait();
    co_await done;
}

}  // namespace

// ---- The list ----

engine::Object* FAssetBundleManager::Instance() {
    // Gives null before StartInit and again once the component has been destroyed, so callers need
    // not check for a dead one.
    engine::Object* instance = State().instance.Get();
    auto* component = dynamic_cast<engine::Component*>(instance);
    return component && !component->IsDestroyed() ? instance : nullptr;
}

engine::TaskHandle FAssetBundleManager::StartInit(std::string filename,
                                                  LogAssetBundleEventDelegate onLogAssetBundleEvent) {
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create(cObjectName);
    holder->DontDestroyOnLoad();
    auto* component = holder->AddComponent<FAssetBundleManagerComponent>();
    // Set before the task starts, because Init looks the component up again to start the
    // background pass on it.
    State().instance = component;
    return component->StartTask(Init(std::move(filename), std::move(onLogAssetBundleEvent)));
}

namespace {

/// The bundles' root address: the packaged text, else the default, unless the configuration overrides it.
std::string ReadRootURL() {
    auto rootAsset =
        engine::Resources::Load<engine::TextAsset>(FAssetBundleManager::cRootURLAsset, engine::ResourceKind::Text);
    std::string root = rootAsset ? std::string(rootAsset->Text()) : std::string(FAssetBundleManager::cDefaultRootURL);
    // Trims both ends, so "root/\r\n" becomes "root/"; a line break left in would end up inside
    // each bundle's address. For blank text the first erase empties the string, and the second
    // then starts at npos + 1, which is 0, and does nothing.
    root.erase(0, root.find_first_not_of(" \t\r\n"));
    root.erase(root.find_last_not_of(" \t\r\n") + 1);
    LogBoth("Asset bundle root URL: " + root);
    const std::string configured = core::FConfigCore::AssetBundleRootURL.value_or("");
    if (!configured.empty()) {
        core::FLog::Warning("Config is overriding asset bundle root url to: " + configured, true);
        // The override is taken as written, without trimming.
        root = configured;
    }
    return root;
}

/// One bundle of the list as an entry, or null (logged) when its name, hash or size is refused or its name
/// repeats an earlier one.
std::shared_ptr<FAssetBundleEntry> ReadBundleEntry(const pugi::xml_node& bundle) {
    FAssetBundleManager::Catalogue& state = FAssetBundleManager::State();
    const std::string name = bundle.attribute("Name").as_string();
    if (name.empty()) {
        core::FLog::Error("No bundle name", true);
        return nullptr;
    }
    // The name becomes the cache file's name: it must stay a plain name inside the cache folder.
    if (!FDownloadCacheEntry::IsPlainFileName(name)) {
        core::FLog::Error("Asset bundle name is not a plain file name: " + core::FLogText::Escape(name), true);
        return nullptr;
    }
    // The first bundle of a name wins. The names are compared with their letter case.
    const bool duplicate = std::any_of(state.bundleEntries.begin(), state.bundleEntries.end(),
                                       [&](const auto& entry) { return entry->Name == name; });
    if (duplicate) {
        LogBoth("Duplicate bundle name: " + name);
        return nullptr;
    }
    const std::string sha1Text = bundle.attribute("SHA1").as_string();
    if (sha1Text.empty()) {
        core::FLog::Error("No bundle sha1", true);
        return nullptr;
    }
    const std::optional<core::FBytes> sha1 = core::FCoreUtil::BytesFromHexString(sha1Text);
    if (!sha1) {
        core::FLog::Error(core::FLogText::Escape(sha1Text) + " was not a valid sha1", true);
        return nullptr;
    }
    std::int64_t size = -1;
    const std::string sizeText = bundle.attribute("Size").as_string();
    try {
        std::size_t used = 0;
        size = std::stoll(sizeText, &used);
        // The whole text must be a number: "12ab" stops after 2 of 4 characters and is refused.
        // Empty and overflowing texts throw and end up refused as well, while "0" is accepted.
        if (used != sizeText.size()) size = -1;
    } catch (const std::exception&) {
        size = -1;
    }
    if (size < 0) {
        core::FLog::Error("Asset bundle " + name + " did not have a valid size", true);
        return nullptr;
    }
    auto entry = std::make_shared<FAssetBundleEntry>();
    entry->Name = name;
    entry->Sha1 = *sha1;
    entry->FileSize = size;
    // A bundle without a phase gets -1, the phase that the background pass leaves for last.
    entry->Phase = bundle.attribute("Phase").as_int(-1);
    entry->AlwaysStream = bundle.attribute("AlwaysStream").as_bool(false);
    entry->LocalFilename = ui2d::FUtil::PersistentDataPath() + FAssetBundleEntry::cCacheFolder + name;
    // The root is joined without a slash, so it must bring its own. Having the hash in the address
    // gives changed contents a new address.
    entry->Url = state.rootURL + FAssetBundleManager::GetPlatformString() + "/" + entry->Sha1String() + "/" + name;
    // The prefixes must be in the catalogue before the list is read, as they are looked at only
    // here.
    for (const std::string& prefix : state.assetsToNotPreload)
        if (name.starts_with(prefix)) entry->DontPreload = true;
    return entry;
}

/// Maps each asset path that the bundle lists to its entry, and its scenes by their names.
void MapBundleAssets(const pugi::xml_node& bundle, FAssetBundleEntry* entry) {
    FAssetBundleManager::Catalogue& state = FAssetBundleManager::State();
    for (const pugi::xml_node& asset : bundle.children()) {
        const std::string path = asset.attribute("p").as_string();
        if (path.empty()) continue;
        const std::string lower = FAssetBundleManager::Lower(path);
        if (lower.ends_with(FAssetBundleManager::cSceneExtension)) {
            LogBoth("Scene '" + core::FLogText::Escape(path) + "' found in asset bundle " + entry->Name);
            // The stem keeps the letter case of the list, while the lookup keys are lower-cased:
            // "Assets/Scenes/Town" with the scene extension is reachable by its full path and by
            // "town", and both lead to "Town".
            const std::string canonical = std::filesystem::path(path).stem().string();
            state.sceneNameMap[lower] = canonical;
            state.sceneNameMap[FAssetBundleManager::NormaliseKey(lower)] = canonical;
            const std::string bare = FAssetBundleManager::Lower(canonical);
            const auto mapped = state.sceneNameMap.find(bare);
            // Names that differ only in case meet here: "Town" and "TOWN" both give "town", and
            // the first keeps it. The same name listed twice is no clash, and its bundle below
            // becomes the later one.
            if (mapped != state.sceneNameMap.end() && mapped->second != canonical)
                core::FLog::Warning("There's more than one scene named '" + core::FLogText::Escape(bare) + "', only '" +
                                    core::FLogText::Escape(mapped->second) + "' can be loaded that way, ignoring '" +
                                    core::FLogText::Escape(path) + "'.");
            else
                state.sceneNameMap[bare] = canonical;
            state.canonicalSceneToBundle[canonical] = entry;
        }
        // Scenes come through here too, so they are also found as ordinary assets.
        std::string key = lower;
        // Removes each occurrence, not just the first: "assets/ui/assets/icon.png" becomes
        // "ui/assets/icon.png" and then "ui/icon.png". Every pass shortens the key, so the loop
        // ends.
        for (std::size_t at = key.find("assets/"); at != std::string::npos; at = key.find("assets/"))
            key.erase(at, std::string_view("assets/").size());
        key = FAssetBundleManager::NormaliseKey(key);
        entry->AddStrippedName(key);
        // When two bundles list the same key, the later one gets it.
        state.assetPathToBundleEntry[key] = entry;
    }
}

/// Waits for a bundle's download to end, aborting it once it has made no progress for the configured number of
/// seconds.
engine::Task WaitForDownload(std::shared_ptr<FDownloadRequest> request, std::string name) {
    // Progress is sampled about once a second, though the loop runs every frame. The parameters
    // are taken by value because the coroutine outlives the call that made it.
    auto tickStart = Clock::now();
    int ticks = 0;
    int lastBytes = 0;
    int stalls = 0;
    while (!request->IsDone()) {
        if (request->WasAborted) {
            // Marks the request as failed, so that LoadOne does not take a half-finished transfer
            // for a good one.
            request->SetError("Request was aborted but didn't get marked as such");
            break;
        }
        if (Clock::now() - tickStart > std::chrono::seconds(1)) {
            // Moves on by exactly one second, not to the present, so after a long frame the missed
            // ticks are made up one per frame.
            tickStart += std::chrono::seconds(1);
            ++ticks;
            const int bytes = request->DownloadedBytes();
            // Any change in the count starts the stall anew. With a timeout of 30, thirty ticks in
            // a row at the same count abort the transfer; a download that has not begun stalls
            // from the first tick, since the last count starts at 0.
            stalls = bytes == lastBytes ? stalls + 1 : 0;
            lastBytes = bytes;
            if (ticks % cStillDownloadingEvery == cStillDownloadingAt)
                LogBoth("Still downloading asset bundle: " + name + " downloaded: " + std::to_string(bytes));
            if (stalls >= core::FConfigCore::BundleDownloadTimeout) {
                LogBoth("Hit timeout without download progress for bundle " + name);
                request->Abort();
                break;
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace

bool FAssetBundleManager::ReadBundleList(const std::string& filename) {
    Catalogue& state = State();
    auto list = engine::Resources::Load<engine::TextAsset>(filename, engine::ResourceKind::Text);
    pugi::xml_document document;
    // A missing list, broken XML and a document without a root element all give false. A single
    // refused bundle does not: it is skipped below and the rest are read.
    if (!list || !document.load_string(std::string(list->Text()).c_str()) || !document.document_element()) return false;
    const pugi::xml_node rootElement = document.document_element();
    state.useStreamingAssets =
        !core::FConfigCore::IgnoreStreamingAssetBundles && rootElement.attribute("UseStreamingAssets").as_bool(false);
    for (const pugi::xml_node& bundle : rootElement.children()) {
        if (bundle.type() != pugi::node_element) continue;
        std::shared_ptr<FAssetBundleEntry> entry = ReadBundleEntry(bundle);
        if (!entry) continue;
        // The list owns the entry, and the maps filled next hold plain pointers to it, so entries
        // must not leave the list while the maps are in use.
        state.bundleEntries.push_back(entry);
        MapBundleAssets(bundle, entry.get());
    }
    return true;
}

engine::Task FAssetBundleManager::Init(std::string filename, LogAssetBundleEventDelegate onLogAssetBundleEvent) {
    Catalogue& state = State();
    LogBoth("FAssetBundleManager.Init: " + filename);
    state.backgroundDownloadMode = false;
    // Must come before the list is read, since ReadBundleEntry marks the entries by these
    // prefixes.
    if (core::FConfigCore::AbDelayLoad)
        state.assetsToNotPreload = {"prefabs/units/", "phase02/prefabs/units/", "scenes", "fx"};
    state.filename = filename;
    state.onLogAssetBundleEvent = std::move(onLogAssetBundleEvent);

    // Each entry's address is built from the root while the list is read, so the root has to be
    // known first.
    state.rootURL = ReadRootURL();
    if (!ReadBundleList(filename)) {
        LogBoth("Asset bundle xml:  not found.");
        // This pair of values is what IsFinishedDownloading tests, so without a list the game goes
        // on as if everything had arrived.
        state.state = States::DownloadComplete;
        state.loadPhase = -1;
        co_return;
    }

    for (;;) {
        // Preload adds to the total, so both counts start from zero on every attempt. Bundles
        // opened by an earlier attempt are skipped, and only the remaining ones are counted again.
        state.bytesDownloaded = 0;
        state.bytesToDownload = 0;
        auto preload = Preload(0);
        co_await preload;
        auto load = Load(0);
        co_await load;
        if (state.state == States::DownloadComplete) break;
        // After a failure nothing happens until someone sets the flag; it is cleared below so that
        // the next failure waits for a fresh request.
        auto retry = engine::WaitUntil([] { return State().retryDownload; });
        co_await retry;
        FAssetBundleEvent retried;
        retried.clientActionName = "ABAutoRetry";
        RaiseEvent(retried);
        state.retryDownload = false;
    }
    state.retryDownload = false;
    if (core::FConfigCore::BackgroundDownloads) {
        // Started as a task of its own, so Init ends now and whoever waits for it can go on. In
        // the other branch Init ends only after the background pass.
        if (auto* owner = dynamic_cast<engine::Component*>(Instance())) owner->StartTask(BackgroundDownload());
    } else {
        auto background = BackgroundDownload();
        co_await background;
    }
}

engine::Task FAssetBundleManager::BackgroundDownload() {
    Catalogue& state = State();
    state.backgroundDownloadMode = true;
    // Phase 0 has left the state complete; this marks that there is more to do.
    state.state = States::NeedToDownload;
    state.backgroundDownloadBaseProgress = 0.0f;
    state.downloadRetryTimeout = 1.0f;
    state.bytesToDownloadPerPhase.clear();
    std::vector<int> phases;
    // Phase 0 is already done. Three maps give the phases 1, 2 and -1; with one map or none only
    // -1 is left.
    for (int phase = 1; phase < static_cast<int>(state.ftueMaps.size()); ++phase) phases.push_back(phase);
    phases.push_back(-1);
    // Every phase done leaves nothing to wait for, whatever the state says.
    while (!IsFinishedDownloading() && !phases.empty()) {
        // A copy, because finished phases are erased from the original during the loop.
        const std::vector<int> working = phases;
        state.bytesDownloaded = 0;
        // A total of zero would make DownloadPercent report 1 while the bundles are still being
        // checked. The extra byte keeps it at 0 and is taken off again after the check.
        state.bytesToDownload = 1;
        state.introspectingBundles = true;
        for (const int phase : working) {
            auto preload = Preload(phase);
            co_await preload;
        }
        state.introspectingBundles = false;
        state.bytesToDownload -= 1;
        for (const int phase : working) {
            state.state = States::NeedToDownload;
            auto load = Load(phase);
            co_await load;
            if (state.state == States::DownloadComplete) {
                if (state.onDownloadPhaseComplete) state.onDownloadPhaseComplete(phase);
                LogBoth("Download phase complete: " + std::to_string(phase));
                // The finished phase is the first one left, since phases run in order and the
                // round ends at the first failure: after phase 1, the list 1, 2, -1 becomes 2, -1.
                phases.erase(phases.begin());
                continue;
            }
            LogBoth("FAssetBundleManager.Load was done, but state is: " + std::string(StateName(state.state)));
            // Keeps the progress made so far as the new base, because the next round counts its
            // bytes from zero again.
            state.backgroundDownloadBaseProgress = BackgroundDownloadPercent();
            FAssetBundleEvent retry = BundleEvent("ABManualRetry", phase);
            retry.bytesDownloaded = state.bytesDownloaded;
            retry.phasePercentComplete = GetPhaseDownloadedPercent(phase);
            RaiseEvent(retry);
            const float wait = state.downloadRetryTimeout;
            co_await engine::WaitRealSeconds{wait};
            // The pauses go 1, 2, 4 seconds and so on. The limit is tested before doubling, so the
            // last pause can exceed it: with a limit of 30, 16 becomes 32 and stays there. A
            // verified download sets the pause back to 1.
            if (state.downloadRetryTimeout < cMaxRetryTimeout) state.downloadRetryTimeout *= 2.0f;
            break;
        }
    }
    LogBoth("Background download finished");
}

// ---- Progress ----

bool FAssetBundleManager::CanStartMap(std::string_view mapName) {
    if (IsFinishedDownloading()) return true;
    const auto& maps = State().ftueMaps;
    const int count = static_cast<int>(maps.size());
    // A map can start once its phase lies behind the one being loaded: while phase 2 loads, maps 0
    // and 1 are open. Phase -1 comes after all numbered phases and opens every map, and the
    // minimum keeps the index inside the list.
    const int n = State().loadPhase < 0 ? count : std::min(State().loadPhase, count);
    for (int i = 0; i < n; ++i)
        if (maps[static_cast<std::size_t>(i)] == mapName) return true;
    return false;
}

bool FAssetBundleManager::IsDownloading() {
    return State().state == States::Downloading && !State().backgroundDownloadMode;
}

bool FAssetBundleManager::IsBackgroundDownloading() {
    const States state = State().state;
    // An error state counts as not downloading, so this is false during the pause before a retry.
    return State().backgroundDownloadMode && (state == States::NeedToDownload || state == States::Downloading);
}

bool FAssetBundleManager::IsFinishedDownloading() {
    // The state is complete after each successful phase, so the phase must be tested too: -1 is
    // the last.
    return State().state == States::DownloadComplete && State().loadPhase == -1;
}

std::int64_t FAssetBundleManager::BytesDownloaded() {
    // The stored count covers whole bundles; the transfer under way adds what it has received so
    // far.
    std::int64_t bytes = State().bytesDownloaded;
    if (State().currentDownload && State().currentDownload->InstanceID >= 0)
        bytes += State().currentDownload->DownloadedBytes();
    return bytes;
}

float FAssetBundleManager::DownloadPercent() {
    // Nothing to download counts as done, which also avoids a division by zero.
    if (State().bytesToDownload == 0) return 1.0f;
    return static_cast<float>(static_cast<double>(BytesDownloaded()) / static_cast<double>(State().bytesToDownload));
}

float FAssetBundleManager::BackgroundDownloadPercent() {
    const float base = State().backgroundDownloadBaseProgress;
    // Maps this round's progress onto what the earlier rounds left. With a base of 0.4 and half of
    // this round done, the result is 0.4 + 0.6 * 0.5 = 0.7, so a retry does not throw the bar back
    // to zero.
    return base + (1.0f - base) * DownloadPercent();
}

std::int64_t FAssetBundleManager::GetPhaseBytesToDownload(int phase) {
    return phase < 0 ? State().bytesToDownload : RecordedPhaseBytes(phase);
}

float FAssetBundleManager::GetPhaseDownloadedPercent(int phase) {
    if (phase < 0) return BackgroundDownloadPercent();
    // A phase that loading has moved past is complete, as are all numbered phases once the last
    // one is running.
    if (State().loadPhase < 0 || State().loadPhase > phase) return 1.0f;
    std::int64_t sum = 0;
    // The downloaded count runs on across phases, so it is set against the sum up to this phase.
    // With 100 bytes recorded for phase 1, 300 for phase 2 and 200 downloaded, phase 2 stands at
    // 200 / 400 = 0.5.
    for (int earlier = 0; earlier <= phase; ++earlier) sum += GetPhaseBytesToDownload(earlier);
    if (sum == 0) return cPhasePercentCap;
    const float percent = static_cast<float>(State().bytesDownloaded) / static_cast<float>(sum);
    // The cap holds for the current phase even when all its bytes are in; the full value comes
    // only when loading moves on.
    return std::min(percent, cPhasePercentCap);
}

// ---- Events ----

void FAssetBundleManager::RaiseEvent(FAssetBundleEvent event) {
    if (State().onLogAssetBundleEvent) State().onLogAssetBundleEvent(event);
}

FAssetBundleManager::FAssetBundleEvent FAssetBundleManager::PhaseEvent(const char* name, int phase) {
    FAssetBundleEvent event;
    event.clientActionName = name;
    event.phase = phase;
    event.isBackground = State().backgroundDownloadMode;
    return event;
}

FAssetBundleManager::FAssetBundleEvent FAssetBundleManager::BundleEvent(const char* name, int phase) {
    FAssetBundleEvent event = PhaseEvent(name, phase);
    // For phase -1 this is the total of the whole round, unlike the events of Load, which carry
    // just the bytes recorded for the phase.
    event.phaseBytes = GetPhaseBytesToDownload(phase);
    return event;
}

std::int64_t FAssetBundleManager::RecordedPhaseBytes(int phase) {
    // The last phase too counts only what its own cache check found, not the whole background's total.
    const auto found = State().bytesToDownloadPerPhase.find(phase);
    // A phase that Preload has not yet checked counts as 0 bytes.
    return found == State().bytesToDownloadPerPhase.end() ? 0 : found->second;
}

// ---- The cache check ----

engine::Task FAssetBundleManager::GetExistingHashes(int phase) {
    // The worker gets its own shared pointers, so the entries stay alive while it fills in their
    // hashes, and this coroutine waits until it has finished.
    std::vector<std::shared_ptr<FAssetBundleEntry>> entries;
    for (const auto& entry : State().bundleEntries)
        if (entry->Phase == phase) entries.push_back(entry);
    auto wait = WaitForWorkQueue([entries] {
        for (const auto& entry : entries) LoadExistingHashIfPossible(*entry);
    });
    co_await wait;
}

engine::Task FAssetBundleManager::Preload(int phase) {
    Catalogue& state = State();
    const auto start = Clock::now();
    RaiseEvent(PhaseEvent("ABPreloadBegin", phase));
    auto hashes = GetExistingHashes(phase);
    co_await hashes;
    std::int64_t phaseBytes = 0;
    auto slice = std::chrono::steady_clock::now();
    // A copy, because the loop suspends and the catalogue's list could change in the meantime.
    const std::vector<std::shared_ptr<FAssetBundleEntry>> entries = state.bundleEntries;
    for (const auto& shared : entries) {
        FAssetBundleEntry* entry = shared.get();
        // With background downloads off no phase is left out, so the pass for phase 0 covers every
        // bundle.
        if (core::FConfigCore::BackgroundDownloads && entry->Phase != phase) continue;
        // Checked between bundles, so one long step can still overrun the budget; the slice then
        // starts afresh in the next frame.
        if (std::chrono::duration<float>(std::chrono::steady_clock::now() - slice).count() > cFrameBudgetSeconds) {
            LogBoth("Hit bundle introspection time limit, yielding until next frame");
            co_await engine::NextFrame();
            slice = std::chrono::steady_clock::now();
        }
        if (FAssetBundle::IsOpen(entry->Bundle.Get())) {
            LogBoth("Asset bundle '" + entry->Name + "' is already loaded.");
            continue;
        }
        bool cached = false;
        bool readOnly = false;
        if (state.useStreamingAssets || entry->AlwaysStream) {
            LogBoth("Checking for asset bundle '" + entry->Name +
                    "' in StreamingAssets.  An error here might be ok, but we can't suppress them from Kiln.");
            // The entry points at the read-only folder just for this attempt. If the bundle opens
            // there the new path stays, otherwise the cache path comes back, since the check below
            // and the download both use it.
            const std::string previous = entry->LocalFilename;
            entry->LocalFilename = (engine::Resources::AssetsFolder() / "AssetBundles" / entry->Name).string();
            readOnly =
                entry->LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, true, false, previous);
            if (!readOnly) entry->LocalFilename = previous;
            cached = readOnly;
        }
        if (!readOnly) {
            LogBoth("Checking for cached asset bundle " + entry->Name + " in " + entry->LocalFilename);
            std::optional<core::FBytes> existing = entry->ExistingFileSha1;
            // Entries of other phases have no hash yet when all phases are handled in one pass, as
            // GetExistingHashes fills in only the given phase. They are hashed here, on the spot.
            if (!existing) {
                const FileHash computed = HashFile(entry->LocalFilename);
                if (!computed.error.empty()) {
                    core::FAssert::Fail("Error getting existing hash for " + entry->LocalFilename + ": " +
                                        computed.error);
                    continue;
                }
                if (computed.missing) LogBoth("Asset bundle '" + entry->Name + "' did not exist in cache");
                existing = computed.hash;
            }
            if (existing) {
                cached = *existing == entry->Sha1;
                if (!cached)
                    LogBoth("Asset bundle '" + entry->Name + "' was in cache, but had sha1: " + Hex(existing) +
                            ", looking for: " + entry->Sha1String());
            }
        }
        LogBoth("bundle '" + entry->Name + "' at url: " + entry->Url + " sha1: " + entry->Sha1String() +
                " isCached: " + (cached ? "True" : "False") + ", haveStreaming: " + (readOnly ? "True" : "False"));
        if (!cached) {
            // Counts the bundle for both the round and the phase. The state changes with the first
            // missing bundle and stays so until Load settles it.
            state.bytesToDownload += entry->FileSize;
            phaseBytes += entry->FileSize;
            LogBoth("  need to download bundle at " + std::to_string(entry->FileSize) + " bytes");
            state.state = States::Downloading;
            // The old hash belongs to contents that are about to be replaced.
            DeleteHashFile(*entry);
            entry->ExistingFileSha1.reset();
            continue;
        }
        // A bundle from the read-only folder is already open; only those in the cache still need
        // opening.
        if (!readOnly) {
            auto open = OpenCached(entry, phase);
            co_await open;
        }
    }
    // Assigned rather than added, so checking a phase again in a later round replaces its old
    // figure.
    state.bytesToDownloadPerPhase[phase] = phaseBytes;
    LogBoth("Total bytes to download for phase " + std::to_string(phase) +
            " uncached asset bundles: " + std::to_string(phaseBytes));
    FAssetBundleEvent end = PhaseEvent("ABPreloadEnd", phase);
    end.phaseBytes = phaseBytes;
    end.elapsedSec = SecondsSince(start);
    RaiseEvent(end);
}

engine::Task FAssetBundleManager::OpenCached(FAssetBundleEntry* entry, int phase) {
    Catalogue& state = State();
    const std::string phaseText = std::to_string(phase);
    if (phase == -1 && !core::FConfigCore::PreloadAllBundles) {
        // Bundles of the last phase stay closed until needed; the mark tells Load that a closed
        // bundle here is no reason to download.
        entry->DelayLoading = true;
        LogBoth(" Preload skipped " + entry->Name + " t: " + std::to_string(engine::Time::Seconds()) +
                "  phase:" + phaseText);
        co_return;
    }
    // The preloader's queue stands still while on-demand loading is off, so the bundle is then opened here.
    if (core::FConfigCore::QueuePreloadAssetBundle && core::FConfigCore::AssetJITPreload) {
        LogBoth(" Preload queued " + entry->Name + "  phase:" + phaseText);
        FAssetPreloader::QueuePreloadAssetBundle(entry);
        // Drives the queue itself, one step every tenth of a second, and waits until the whole
        // queue is empty, not just this bundle's turn.
        while (FAssetPreloader::GetQueueLength() > 0) {
            co_await engine::WaitSeconds{cQueueStepSeconds};
            FAssetPreloader::UpdateQueue();
        }
        co_return;
    }
    LogBoth(" Preload " + entry->Name + "  phase:" + phaseText);
    entry->LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, false, false, "");
}

// ---- Downloads ----

engine::Task FAssetBundleManager::Load(int phase) {
    Catalogue& state = State();
    const auto start = Clock::now();
    FAssetBundleEvent begin = PhaseEvent("ABLoadBegin", phase);
    begin.phaseBytes = RecordedPhaseBytes(phase);
    begin.bytesDownloaded = state.bytesDownloaded;
    begin.phasePercentComplete = GetPhaseDownloadedPercent(phase);
    RaiseEvent(begin);
    // From here on the earlier phases count as complete in GetPhaseDownloadedPercent, and
    // CanStartMap admits their maps. The event above is raised first and so still sees the
    // previous phase.
    state.loadPhase = phase;
    LogBoth("FAssetBundleManager.Load: looking only at phase " + std::to_string(phase));
    const std::vector<std::shared_ptr<FAssetBundleEntry>> entries = state.bundleEntries;
    for (const auto& shared : entries) {
        FAssetBundleEntry* entry = shared.get();
        // Bundles that Preload opened or an earlier attempt fetched are passed over, so a retry
        // takes up where the last one stopped.
        if (FAssetBundle::IsOpen(entry->Bundle.Get()) || entry->FileDownloaded) continue;
        if (entry->DelayLoading && entry->ExistingHashFoundThisSession) {
            entry->FileDownloaded = true;
            continue;
        }
        if (core::FConfigCore::BackgroundDownloads && entry->Phase != phase) continue;
        if (entry->BundleRequest()) continue;
        // A task returns no value, so LoadOne reports through this shared flag. It starts false,
        // and each way out of LoadOne other than full success leaves it so.
        auto succeeded = std::make_shared<bool>(false);
        auto one = LoadOne(entry, phase, succeeded);
        co_await one;
        if (!*succeeded) {
            // The first failure ends the phase; the bundles after it wait for the next attempt.
            state.state = States::ErrorDownloading;
            co_return;
        }
    }
    // Also reached when there was nothing to download.
    state.state = States::DownloadComplete;
    LogBoth("FAssetBundleManager.Load: complete");
    FAssetBundleEvent end = PhaseEvent("ABLoadEnd", phase);
    end.phaseBytes = RecordedPhaseBytes(phase);
    end.elapsedSec = SecondsSince(start);
    end.bytesDownloaded = state.bytesDownloaded;
    end.transferRate = *end.elapsedSec > 0.0 ? static_cast<double>(state.bytesDownloaded) / *end.elapsedSec : 0.0;
    end.phasePercentComplete = GetPhaseDownloadedPercent(phase);
    RaiseEvent(end);
}

engine::Task FAssetBundleManager::LoadOne(FAssetBundleEntry* entry, int phase, std::shared_ptr<bool> succeeded) {
    Catalogue& state = State();
    // The folder must exist before the request starts writing the file into it.
    PrepareFolder(entry->LocalFilename);
    // An old hash file must not vouch for what this download leaves behind, whole or cut.
    DeleteHashFile(*entry);
    entry->ExistingFileSha1.reset();
    const auto bundleStart = Clock::now();
    auto request = std::make_shared<FDownloadRequest>(entry->Url, entry->LocalFilename);
    // Whatever comes past the listed size cannot be the bundle.
    request->MaxBytes = entry->FileSize;
    FAssetBundleEvent started = BundleEvent("ABDownloadRequestStart", phase);
    started.bundleName = entry->Name;
    started.bundleSha1String = entry->Sha1String();
    started.bundleBytes = entry->FileSize;
    started.phasePercentComplete = GetPhaseDownloadedPercent(phase);
    started.requestURL = entry->Url;
    RaiseEvent(started);
    request->Start();
    state.currentDownloadSize = entry->FileSize;
    // From now on BytesDownloaded includes what this transfer has received.
    state.currentDownload = request;
    LogBoth("Downloading asset bundle: " + entry->Url + ", size: " + std::to_string(entry->FileSize));

    auto transfer = WaitForDownload(request, entry->Name);
    co_await transfer;

    bool failed = false;
    // How much this bundle has added to the shared count, so that a later failure can take back
    // exactly that.
    std::int64_t counted = 0;
    std::optional<core::FBytes> hash;
    if (request->IsSuccess && !request->IsError) {
        LogBoth("Download complete for '" + entry->Name + "', downloaded " +
                std::to_string(request->DownloadedBytes()) + " bytes");
        // Adds the listed size, the same figure Preload put into the total. The running request is
        // dropped before the next suspension, so its bytes are not seen counted twice.
        state.bytesDownloaded += entry->FileSize;
        counted = entry->FileSize;
        state.currentDownload = nullptr;
        const std::string file = entry->LocalFilename;
        // Shared with the worker, which fills it in; it is read only after the wait is over.
        auto result = std::make_shared<FileHash>();
        auto wait = WaitForWorkQueue([file, result] { *result = HashFile(file); });
        co_await wait;
        hash = result->hash;
        if (result->missing) {
            LogBoth("Downloaded said it was complete but asset bundle '" + entry->LocalFilename + "' did not exist");
        } else if (!result->error.empty()) {
            // A file that cannot be hashed cannot be trusted: the phase fails rather than going on.
            core::FAssert::Fail("Error getting existing hash for " + entry->LocalFilename + ": " + result->error);
        }
        // A missing hash fails just like a wrong one, so a file that vanished or could not be read
        // is not opened.
        if (!hash || *hash != entry->Sha1) {
            core::FLog::Error("Finished downloading asset bundle '" + entry->Name + "' but hash of: " + Hex(hash) +
                                  ", did not match the expected: " + entry->Sha1String(),
                              true);
            failed = true;
        }
    } else {
        core::FLog::Error("Error downloading " + entry->Url +
                              ", response code: " + std::to_string(request->ResponseCode) +
                              ", error message: " + request->ErrorMessage.value_or(""),
                          true);
        failed = true;
    }
    state.currentDownload = nullptr;
    const double elapsed = SecondsSince(bundleStart);
    state.currentDownloadSize = 0;

    // Filled once for both outcomes; the failure path below reuses it under another name.
    FAssetBundleEvent done = BundleEvent("ABDownloadRequestIsDone", phase);
    done.elapsedSec = elapsed;
    done.bundleName = entry->Name;
    done.bundleSha1String = Hex(hash);
    done.bundleBytes = entry->FileSize;
    done.transferRate = elapsed > 0.0 ? static_cast<double>(entry->FileSize) / elapsed : 0.0;
    done.requestURL = entry->Url;
    done.requestResponseCode = request->ResponseCode;
    done.requestErrorMessage = request->ErrorMessage.value_or("");
    if (!failed) {
        LogBoth("Finished downloading asset bundle '" + entry->Name + "'");
        done.bytesDownloaded = state.bytesDownloaded;
        done.phasePercentComplete = GetPhaseDownloadedPercent(phase);
        // Raised before the bundle is opened. If the opening then fails, the listener hears of the
        // finished download first and of the error after it.
        RaiseEvent(done);
        state.downloadRetryTimeout = 1.0f;
        if (entry->LoadBundleFromLocalFile(state.assetPathToBundle, state.sceneNameMap, false, false, "")) {
            // Written last, once the contents have matched the listed hash and the bundle has
            // opened, so the next start can rely on it instead of hashing.
            WriteHashFile(*entry, entry->Sha1);
            *succeeded = true;
            co_return;
        }
    }
    // Reached by a failed transfer, which takes back 0, and by a wrong hash or a failed opening,
    // which take back the bundle's size: 500 bytes became 700 with a bundle of 200 and are 500
    // again.
    state.bytesDownloaded -= counted;
    // Whoever hears of the failure finds the manager already in error.
    state.state = States::ErrorDownloading;
    done.clientActionName = "ABDownloadError";
    done.bytesDownloaded = state.bytesDownloaded;
    done.phasePercentComplete = GetPhaseDownloadedPercent(phase);
    RaiseEvent(done);
}

}  // namespace game
