#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FCoreUtil.h"
#include "core/FDateTime.h"
#include "core/FXmlElement.h"
#include "engine/Signal.h"

namespace core {
class FSaveFile;
}

namespace game {

/// The current profile's persistent data: settings (volumes, video mode, touch and scroll timings, bug-report
/// name), the unlocks that hold across save slots, the console history, a little bookkeeping and, as text, every
/// save slot of the player statistics. One file per profile, written through the save-file layer in three
/// rotating copies with a backup in the preference store.
///
/// Saving is deferred: the game marks the data (`Save`) and the next frame writes it; going to the background
/// writes at once and blocks.
class FPlayerData {
public:
    static constexpr std::string_view cDefaultFilenameFormat = "PlayerData_{0}.xml";
    static constexpr std::string_view cDefaultFilenameSuffix = "Online";
    static constexpr int CurrentVersion = 18;
    /// Files older than this stored their push-scroll area in another unit; it is not read from them.
    static constexpr int cFirstPushScrollAreaVersion = 6;
    static constexpr float DefaultEffectVolume = 0.5f;
    static constexpr float DefaultMusicVolume = 0.2f;
    static constexpr float DefaultDoubleTapTimeout = 0.5f;
    static constexpr float DefaultPopupTimeout = 0.4f;
    static constexpr float DefaultPopupDistanceLimit = 40;
    static constexpr float DefaultPushScrollAreaSize = 2;
    static constexpr bool DefaultPushScroll = true;
    static constexpr bool DefaultPushScrollDuringDragSelect = false;
    static constexpr float DefaultKeyScrollSpeed = 0.5f;
    static constexpr float DefaultKeyScrollAcceleration = 0.5f;
    static constexpr float DefaultMouseScrollSpeed = 0.5f;
    static constexpr float DefaultMouseScrollAcceleration = 0.5f;
    static constexpr bool DefaultForceDrag = true;
    static constexpr bool DefaultAllowZoom = false;
    static constexpr int DefaultShadowQuality = 4;
    static constexpr int DefaultResolutionWidth = 1080;
    static constexpr int DefaultResolutionHeight = 1920;
    static constexpr int DefaultRefreshRate = 60;
    static constexpr std::size_t cConsoleCommandLimit = 25;
    static constexpr std::size_t cBugReportNameMaxLength = 32;
    static constexpr std::string_view cDefaultBugReportName = "[Enter Name Please]";

    FPlayerData();
    virtual ~FPlayerData();
    FPlayerData(const FPlayerData&) = delete;
    FPlayerData& operator=(const FPlayerData&) = delete;

    /// "PlayerData_<suffix>.xml", with path separators and escapes in the suffix escaped, so that a profile id
    /// can only ever name a file of the data folder.
    static std::string MakeFilename(std::string_view suffix);
    /// The shared file of the time before names carried profile ids.
    static std::string DefaultFilename() { return MakeFilename(cDefaultFilenameSuffix); }

    // Loading.

    /// No install stamp, no player id, and the profile's save file.
    void PreInit();
    const std::string& Filename() const { return mFilename; }
    /// Stores the name and makes the profile's save file for it.
    void SetFilename(std::string name);
    /// Finds and parses the newest valid copy, stepping back through the rotation and then to the preference
    /// backup; its version, or -1 when none was found.
    int PreLoad(bool dumpData, bool shouldPreInit);
    /// One place of the rotation, or the preference backup; the version, or -1 when it does not read. A file
    /// whose save slots do not read counts as not readable, so that an older copy is used.
    int TryLoad(bool fromPreferences);
    int PreLoadXml(const core::FXmlElement& root);
    /// A random player id and the install time, where missing.
    void HandleInstall();
    /// Applies what `PreLoad` found (`split`: it has run already), or the defaults.
    void Load(bool split);
    void Init(bool fromLoad);
    int LoadXml(const core::FXmlElement& root);
    void LoadConsoleCommands(const core::FXmlElement& root);

    // Saving.

    /// Marks the data for saving on the next frame.
    void Save() { NeedSave = true; }
    /// Writes the file. While the previous write runs, a save is queued for a later frame, but a blocking one
    /// waits for it and then writes. With a backup name, writes a plain export there instead.
    void RealSave(const std::string* toBackupFilename, bool blockUntilDone);
    void SaveConsoleCommands(const core::FXmlElement& root) const;
    /// The document a save writes.
    core::FXmlElement BuildDocument() const;

    // Settings.

    void ApplyVolumes() const;
    void ForceOptions() const { ApplyVolumes(); }
    void UpdateResolutionFromCurrent();
    void SetResolution(int width, int height, int refreshRate, bool fullScreen, bool apply);
    void SetFullScreen(bool fullScreen, bool apply);
    void SetConstrainCursor(bool constrain, bool apply);
    bool DoesDesiredVideoModeDiffer() const;
    int ShadowQuality() const { return mShadowQuality; }
    void SetShadowQuality(int quality, bool apply = true);
    void SetEnableAA(bool aa, bool apply);
    void SetEnableBloom(bool bloom, bool apply);
    void SetEnableSSAO(bool ssao, bool apply);
    bool EnableGibs() const { return mEnableGibs; }
    void SetEnableGibs(bool gibs) { mEnableGibs = gibs; }
    int ResolutionWidth() const { return mResolutionWidth; }
    int ResolutionHeight() const { return mResolutionHeight; }
    int RefreshRate() const { return mRefreshRate; }
    bool FullScreen() const { return mFullScreen; }
    bool ConstrainCursor() const { return mConstrainCursor; }
    bool EnableAA() const { return mEnableAA; }
    bool EnableBloom() const { return mEnableBloom; }
    bool EnableSSAO() const { return mEnableSSAO; }
    int Version() const { return mVersion; }

    // Lists and marks.

    void AddConsoleCommand(const std::string& command);
    const std::vector<std::string>& ConsoleCommands() const { return mConsoleCommands; }
    void AddPermanentUnlock(const std::string& name);
    bool IsNewThing(const std::string* thingName) const;
    void SetNewThing(const std::string& name, bool isNew);
    int GetNumberNewThings(std::string_view subString) const;
    void ResetNewThings(bool clear);
    const std::map<std::string, bool>& NewThings() const { return mNewThings; }
    /// Raised when the new-things marks change; a handler is held once.
    engine::LockedSignal<> NewThingsChangedEvent;
    static std::string BuildJSONUnlockSnippet(const std::map<std::string, bool>& things);

    // Other.

    /// A score in [0, 1) from the player id, mixed with `randomizer` through SHA-1 when given.
    float GetRandomSubsetScore(const core::FBytes* randomizer) const;
    bool IsInRandomSubset(float percent, const core::FBytes* randomizer) const;
    static void SaveGenericKey(std::string_view name, std::string_view value);
    static std::string LoadGenericKey(std::string_view name, std::string_view defaultValue);
    void PDLog(std::string_view text) const;
    /// The player data of "PlayerData.xml" and, with `includeDefault`, the shared file, each that loads.
    static std::vector<std::unique_ptr<FPlayerData>> DebugLoadAllSavedPlayerData(bool includeDefault);
    void DebugLogLoadedXmlDoc() const;
    /// Settings back to their defaults, keeping the install stamp and the player id, and marked for saving.
    void ResetSettings();
    const core::FXmlElement& LoadedXmlDoc() const { return mLoadedXmlDoc; }
    core::FSaveFile* SaveFile() const { return mSaveFile.get(); }

    std::string ProfileId;
    bool PreferKeychain = false;
    bool HadCorruptedSaveData = false;
    float EffectVolume = DefaultEffectVolume;
    float MusicVolume = DefaultMusicVolume;
    float DoubleTapTimeout = DefaultDoubleTapTimeout;
    float PopupTimeout = DefaultPopupTimeout;
    core::FDateTime InstalledDateTime;
    core::FGuid PlayerGuid{};
    /// Where the loading screen's tip rotation stands.
    int TipIndex = 0;
    int LastNewsItemSeen = -1;
    int HighestBuildNumberSeen = -1;
    float PushScrollAreaSize = DefaultPushScrollAreaSize;
    bool PushScroll = DefaultPushScroll;
    float KeyScrollSpeed = DefaultKeyScrollSpeed;
    float KeyScrollAcceleration = DefaultKeyScrollAcceleration;
    float MouseScrollSpeed = DefaultMouseScrollSpeed;
    float MouseScrollAcceleration = DefaultMouseScrollAcceleration;
    bool ForceDrag = DefaultForceDrag;
    bool AllowZoom = DefaultAllowZoom;
    /// Collectible names kept across the slots.
    std::vector<std::string> PermanentUnlocks;
    bool HasCheckedForLostSaves = false;
    bool BlockSaves = false;
    bool HasLoaded = false;
    bool NeedSave = false;
    bool QueuedSave = false;
    std::string BugReportName{cDefaultBugReportName};
    std::string EmailAddress;

    /// The GUID in its 8-4-4-4-12 hexadecimal form, and back; none for other text.
    static std::string GuidToString(const core::FGuid& guid);
    static std::optional<core::FGuid> ParseGuid(std::string_view text);

private:
    static constexpr int cPlaces = 3;

    void ResetToDefaults();
    /// The application applies the stored video mode, or the quality settings.
    static void ApplyVideoMode();
    static void ApplyQualitySettings();

    int mVersion = CurrentVersion;
    std::unique_ptr<core::FSaveFile> mSaveFile;
    std::string mFilename;
    int mShadowQuality = DefaultShadowQuality;
    int mResolutionWidth = DefaultResolutionWidth;
    int mResolutionHeight = DefaultResolutionHeight;
    int mRefreshRate = DefaultRefreshRate;
    bool mFullScreen = true;
    bool mConstrainCursor = false;
    bool mEnableAA = true;
    bool mEnableBloom = true;
    bool mEnableSSAO = true;
    bool mEnableGibs = true;
    std::map<std::string, bool> mNewThings;
    std::vector<std::string> mConsoleCommands;
    core::FXmlElement mLoadedXmlDoc;
};

}  // namespace game
