#include "core/FConfigCore.h"

#include "core/FConfigSystem.h"
#include "engine/net/WebRequest.h"

namespace core {

std::vector<FConfigMember> FConfigCore::ConfigMembers() {
    // Properties first, then fields, each in declaration order, as the configuration system registers them.
    return {
        FConfigMember::Property<bool>("ObfuscateAndCompressInEditor", &FConfigCore::ObfuscateAndCompressInEditor,
                                      &FConfigCore::ObfuscateAndCompressInEditor),
        FConfigMember::Property<bool>("FailOnBadSignatureInEditor", &FConfigCore::FailOnBadSignatureInEditor,
                                      &FConfigCore::FailOnBadSignatureInEditor),
        FConfigMember::Property<bool>("ForceKilnLog", &FConfigCore::ForceKilnLog, &FConfigCore::ForceKilnLog),
        FConfigMember::Property<std::int64_t>("WebReplyMaxBytes", &FConfigCore::WebReplyMaxBytes,
                                              &FConfigCore::WebReplyMaxBytes),
        FConfigMember::Property<float>("WebRequestDeadlineSeconds", &FConfigCore::WebRequestDeadlineSeconds,
                                       &FConfigCore::WebRequestDeadlineSeconds),
        FConfigMember::Field("WinMouseHack", &WinMouseHack),
        FConfigMember::Field("EventBasedMouse", &EventBasedMouse),
        FConfigMember::Field("LabelGeomCache", &LabelGeomCache),
        FConfigMember::Field("AssetBundleRootURL", &AssetBundleRootURL),
        FConfigMember::Field("IgnoreStreamingAssetBundles", &IgnoreStreamingAssetBundles),
        FConfigMember::Field("OldTouchManager", &OldTouchManager),
        FConfigMember::Field("LowResSupport", &LowResSupport),
        FConfigMember::Field("AssetBundleUnloading", &AssetBundleUnloading),
        FConfigMember::Field("AbFX", &AbFX),
        FConfigMember::Field("AbSound", &AbSound),
        FConfigMember::Field("AbUnits", &AbUnits),
        FConfigMember::Field("AbAtlas", &AbAtlas),
        FConfigMember::Field("AbAtlasStartOnly", &AbAtlasStartOnly),
        FConfigMember::Field("AbDelayLoad", &AbDelayLoad),
        FConfigMember::Field("AssetJITPreload", &AssetJITPreload),
        FConfigMember::Field("JITUnits", &JITUnits),
        FConfigMember::Field("JITSounds", &JITSounds),
        FConfigMember::Field("JITLog", &JITLog),
        FConfigMember::Field("AbAsync", &AbAsync),
        FConfigMember::Field("JITMaxCache", &JITMaxCache),
        FConfigMember::Field("JITTimeout", &JITTimeout),
        FConfigMember::Field("JITImproved", &JITImproved),
        FConfigMember::Field("LoadOnDemandFX", &LoadOnDemandFX),
        FConfigMember::Field("LoadOnDemandSound", &LoadOnDemandSound),
        FConfigMember::Field("LoadIfAvailable", &LoadIfAvailable),
        FConfigMember::Field("AtlasUnloading", &AtlasUnloading),
        FConfigMember::Field("CompressedAtlases", &CompressedAtlases),
        FConfigMember::Field("LowMemTest", &LowMemTest),
        FConfigMember::Field("DisableConsoleSpew", &DisableConsoleSpew),
        FConfigMember::Field("BackgroundDownloads", &BackgroundDownloads),
        FConfigMember::Field("BundleDownloadTimeout", &BundleDownloadTimeout),
        FConfigMember::Field("DynamicFonts", &DynamicFonts),
        FConfigMember::Field("HybridDynamicFonts", &HybridDynamicFonts),
        FConfigMember::Field("DynamicFontsFallback", &DynamicFontsFallback),
        FConfigMember::Field("DynamicSuperSample", &DynamicSuperSample),
        FConfigMember::Field("DynamicMaxFonts", &DynamicMaxFonts),
        FConfigMember::Field("SoundFix", &SoundFix),
        FConfigMember::Field("SoundDataUnloading", &SoundDataUnloading),
        FConfigMember::Field("TestDisable7330", &TestDisable7330),
        FConfigMember::Field("GCFix1", &GCFix1),
        FConfigMember::Field("LoadDelayFix", &LoadDelayFix),
        FConfigMember::Field("DisableDynamicIcons", &DisableDynamicIcons),
        FConfigMember::Field("PoolFLetterQuad", &PoolFLetterQuad),
        FConfigMember::Field("PreloadAllBundles", &PreloadAllBundles),
        FConfigMember::Field("LoadDelayedBundles", &LoadDelayedBundles),
        FConfigMember::Field("SceneDelayLoad", &SceneDelayLoad),
        FConfigMember::Field("QueuePreloadAssetBundle", &QueuePreloadAssetBundle),
    };
}

// The network layer holds these two, so that its thread reads them under its own lock.
std::int64_t FConfigCore::WebReplyMaxBytes() {
    return engine::Net::MaxReplyBytes();
}

void FConfigCore::WebReplyMaxBytes(std::int64_t bytes) {
    engine::Net::SetMaxReplyBytes(bytes);
}

float FConfigCore::WebRequestDeadlineSeconds() {
    return static_cast<float>(engine::Net::DeadlineSeconds());
}

void FConfigCore::WebRequestDeadlineSeconds(float seconds) {
    engine::Net::SetDeadlineSeconds(seconds);
}

void FConfigCore::ResetDefaults() {
    sObfuscateAndCompressInEditor = false;
    sFailOnBadSignatureInEditor = false;
    sForceKilnLog = false;
    engine::Net::SetMaxReplyBytes(engine::Net::cDefaultMaxReplyBytes);
    engine::Net::SetDeadlineSeconds(engine::Net::cDefaultDeadlineSeconds);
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
