#include "core/FConfigCore.h"

namespace core {

void FConfigCore::ResetDefaults() {
    sObfuscateAndCompressInEditor = false;
    sFailOnBadSignatureInEditor = false;
    sForceKilnLog = false;
    WinMouseHack = true;
    EventBasedMouse = true;
    LabelGeomCache = false;
    AssetBundleRootURL.reset();
    IgnoreStreamingAssetBundles = false;
    OldTouchManager = false;
    LowResSupport = true;
    AssetBundleUnloading = true;
    AbFX = AbSound = AbUnits = AbAtlas = AbAtlasStartOnly = true;
    AbDelayLoad = false;
    AssetJITPreload = JITUnits = JITSounds = true;
    JITLog = false;
    AbAsync = true;
    JITMaxCache = false;
    JITTimeout = 2.0f;
    JITImproved = LoadOnDemandFX = LoadOnDemandSound = true;
    LoadIfAvailable = false;
    AtlasUnloading = CompressedAtlases = true;
    LowMemTest = DisableConsoleSpew = false;
    BackgroundDownloads = true;
    BundleDownloadTimeout = 20;
    DynamicFonts = true;
    HybridDynamicFonts = DynamicFontsFallback = DynamicSuperSample = DynamicMaxFonts = false;
    SoundFix = true;
    SoundDataUnloading = TestDisable7330 = false;
    GCFix1 = LoadDelayFix = true;
    DisableDynamicIcons = PoolFLetterQuad = PreloadAllBundles = false;
    LoadDelayedBundles = SceneDelayLoad = true;
    QueuePreloadAssetBundle = false;
}

}  // namespace core
