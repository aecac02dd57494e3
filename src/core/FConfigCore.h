#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

struct FConfigMember;

/// The switches of the framework layers beneath the game: logging, touch, labels and fonts, atlases, asset bundles
/// and preloading, garbage collection. The game's configuration class derives from it, so that every switch is a
/// configuration key of the same name; readers consult a switch each time they act.
class FConfigCore {
public:
    FConfigCore() = default;

    static bool ObfuscateAndCompressInEditor() { return sObfuscateAndCompressInEditor; }
    static void ObfuscateAndCompressInEditor(bool value) { sObfuscateAndCompressInEditor = value; }
    static bool FailOnBadSignatureInEditor() { return sFailOnBadSignatureInEditor; }
    static void FailOnBadSignatureInEditor(bool value) { sFailOnBadSignatureInEditor = value; }
    /// Every log line is also shown on the engine console. Read by every thread that logs.
    static bool ForceKilnLog() { return sForceKilnLog.load(std::memory_order_relaxed); }
    static void ForceKilnLog(bool value) { sForceKilnLog.store(value, std::memory_order_relaxed); }
    /// The most bytes a web reply kept in memory may have (news, the download cache, item grants); a longer reply
    /// fails its request. Negative: no bound.
    static std::int64_t WebReplyMaxBytes();
    static void WebReplyMaxBytes(std::int64_t bytes);
    /// Every web request and mail fails once it has run this many seconds, however steadily its bytes come.
    static float WebRequestDeadlineSeconds();
    static void WebRequestDeadlineSeconds(float seconds);

    static inline bool WinMouseHack = true;
    static inline bool EventBasedMouse = true;
    static inline bool LabelGeomCache = false;
    static inline std::optional<std::string> AssetBundleRootURL;
    static inline bool IgnoreStreamingAssetBundles = false;
    static inline bool OldTouchManager = false;
    static inline bool LowResSupport = true;
    static inline bool AssetBundleUnloading = true;
    static inline bool AbFX = true;
    static inline bool AbSound = true;
    static inline bool AbUnits = true;
    static inline bool AbAtlas = true;
    static inline bool AbAtlasStartOnly = true;
    static inline bool AbDelayLoad = false;
    static inline bool AssetJITPreload = true;
    static inline bool JITUnits = true;
    static inline bool JITSounds = true;
    static inline bool JITLog = false;
    static inline bool AbAsync = true;
    static inline bool JITMaxCache = false;
    static inline float JITTimeout = 2.0f;
    static inline bool JITImproved = true;
    static inline bool LoadOnDemandFX = true;
    static inline bool LoadOnDemandSound = true;
    static inline bool LoadIfAvailable = false;
    static inline bool AtlasUnloading = true;
    static inline bool CompressedAtlases = true;
    static inline bool LowMemTest = false;
    static inline bool DisableConsoleSpew = false;
    static inline bool BackgroundDownloads = true;
    static inline std::int32_t BundleDownloadTimeout = 20;
    static inline bool DynamicFonts = true;
    static inline bool HybridDynamicFonts = false;
    static inline bool DynamicFontsFallback = false;
    static inline bool DynamicSuperSample = false;
    static inline bool DynamicMaxFonts = false;
    static inline bool SoundFix = true;
    static inline bool SoundDataUnloading = false;
    static inline bool TestDisable7330 = false;
    static inline bool GCFix1 = true;
    static inline bool LoadDelayFix = true;
    static inline bool DisableDynamicIcons = false;
    static inline bool PoolFLetterQuad = false;
    static inline bool PreloadAllBundles = false;
    static inline bool LoadDelayedBundles = true;
    static inline bool SceneDelayLoad = true;
    static inline bool QueuePreloadAssetBundle = false;

    /// Every switch as a configuration member, in declaration order; the game's class appends its own.
    static std::vector<FConfigMember> ConfigMembers();

    /// Puts every switch back to its built-in default; for tests.
    static void ResetDefaults();

private:
    static inline bool sObfuscateAndCompressInEditor = false;
    static inline bool sFailOnBadSignatureInEditor = false;
    static inline std::atomic<bool> sForceKilnLog = false;
};

}  // namespace core
