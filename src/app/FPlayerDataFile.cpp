/*
 * Carries one profile's data between memory and its XML save file. Loading has two stages: PreLoad
 * looks for a copy that reads and keeps its parsed document in mLoadedXmlDoc, then Load resets the
 * settings, applies that document and drops it. Saving goes the other way: RealSave builds a whole
 * new document from the members and the shared player statistics and hands it to the save-file
 * layer. PreInit or SetFilename has to run before either, since they create the save file, and
 * RealSave does nothing until Load has finished.
 */
#include <chrono>
#include <thread>

#include "app/FApp.h"
#include "app/FGameHooks.h"
#include "app/FPlayerData.h"
#include "app/FPlayerStateXml.h"
#include "app/FPlayerStats.h"
#include "app/FTextPieces.h"
#include "core/FLog.h"
#include "core/FParse.h"
#include "core/FSaveFile.h"
#include "core/FXmlElementExtensions.h"

namespace game {

using core::FXmlElementExtensions;

namespace {

// Loading takes whatever the root element is and does not compare its name with this one.
constexpr const char* cRootName = "MeridianSave";
// Nothing escapes this character, so an unlock name must not contain it: "a|b" would come back as
// two names.
constexpr char cUnlockSeparator = '|';
// The pause between two looks at a running write while a blocking RealSave waits for it.
constexpr auto cSaveWaitStep = std::chrono::milliseconds(1);

// {"A", "B"} becomes "A|B". An empty list gives an empty text, which LoadXml takes as no unlocks.
std::string JoinUnlocks(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? std::string(1, cUnlockSeparator) : "") + names[i];
    return text;
}

/// A child's text as a value, or the default when it is missing or does not parse.
template <class T>
T Child(const core::FXmlElement& root, std::string_view name, T defaultValue) {
    // The type of the default decides how the text is read: a default of 0 reads an int, a float
    // constant reads a float.
    return FXmlElementExtensions::GetChildValue<T>(root, name, defaultValue);
}

}  // namespace

// Files.

void FPlayerData::SetFilename(std::string name) {
    mFilename = std::move(name);
    // PreferKeychain is read here, so it has to be set before this call; a later change takes
    // effect only when the name is set again. The previous save file object is replaced along with
    // its place in the rotation.
    mSaveFile = std::make_unique<core::FSaveFile>(mFilename, true, true, PreferKeychain, true, true);
}

// ProfileId must be set first, as the file name is made from it. The minimum date and the zero
// GUID are the marks by which HandleInstall knows that a value is missing.
void FPlayerData::PreInit() {
    InstalledDateTime = core::FDateTime::MinValue();
    PlayerGuid = {};
    SetFilename(MakeFilename(ProfileId));
}

// Loading.

int FPlayerData::PreLoad(bool dumpData, bool shouldPreInit) {
    // A caller that has chosen its own file with SetFilename passes false, because PreInit would
    // put the profile's file in its place.
    if (shouldPreInit) PreInit();
    if (!mSaveFile) return -1;
    // The dump tries every place and the preferences, even after one has read well. The result and
    // the document left in mLoadedXmlDoc are both those of the preferences, the last source tried.
    if (dumpData) {
        int result = -1;
        for (int place = 0; place < cPlaces; ++place) {
            const std::string position = std::to_string(mSaveFile->CyclePosition());
            core::FLog::Warning("SAVEDATALOGGING: START Player data dump for cycle position : " + position);
            result = TryLoad(false);
            DebugLogLoadedXmlDoc();
            core::FLog::Warning("SAVEDATALOGGING: END Player data dump for cycle position : " + position);
            mSaveFile->RewindCyclePosition();
        }
        core::FLog::Warning("SAVEDATALOGGING: START Player data dump from Preferences");
        result = TryLoad(true);
        DebugLogLoadedXmlDoc();
        core::FLog::Warning("SAVEDATALOGGING: END Player data dump from Preferences");
        return result;
    }
    // The first copy that reads ends the search, with the save file still at that place of the
    // rotation. A version of 0 counts as read.
    for (int place = 0; place < cPlaces; ++place) {
        // Asked before the rewind below, so that the answer is about the same place that TryLoad
        // reads.
        const bool fileExists = mSaveFile->DoesSaveFileExist();
        const int version = TryLoad(false);
        if (version >= 0) return version;
        mSaveFile->RewindCyclePosition();
        core::FLog::Error("SAVEDATALOGGING: PlayerData invalid! Trying cycle position: " +
                          std::to_string(mSaveFile->CyclePosition()));
        // Only the first place tried can raise the flag. If that file is there but damaged and the
        // next one reads, the call returns a valid version with HadCorruptedSaveData set.
        if (place == 0 && fileExists) {
            HadCorruptedSaveData = true;
            core::FLog::Error("SAVEDATALOGGING: Data invalid but file does exist!");
        }
    }
    core::FLog::Log("SAVEDATALOGGING: No valid PlayerData found. Trying preferences backup.");
    const int version = TryLoad(true);
    if (version == -1) {
        core::FLog::Log("SAVEDATALOGGING: No valid PlayerData found. Starting fresh.");
        HandleInstall();
        return -1;
    }
    core::FLog::Log("SAVEDATALOGGING: Preferences backup valid.");
    return version;
}

// On success the parsed document stays in mLoadedXmlDoc, so that Load can apply it later without
// reading the file again.
int FPlayerData::TryLoad(bool fromPreferences) {
    const bool loaded = mSaveFile && mSaveFile->Load(fromPreferences);
    const std::optional<std::string> text = loaded ? mSaveFile->DataAsUTF8String() : std::nullopt;
    if (!text || text->empty()) {
        // Load tests this document to choose between applying a file and starting from defaults,
        // so nothing of an earlier attempt may stay in it.
        mLoadedXmlDoc = {};
        return -1;
    }
    mLoadedXmlDoc = core::FXmlElement::NewDocument();
    // load_buffer parses a copy of its own, so the document outlives the local text.
    const pugi::xml_parse_result parsed =
        mLoadedXmlDoc.Document().load_buffer(text->data(), text->size(), core::FXmlElement::cParseOptions);
    if (!parsed) {
        core::FLog::Error(std::string("SAVEDATALOGGING: Failed to load/parse player data: ") + parsed.description());
        return -1;
    }
    const core::FXmlElement root = mLoadedXmlDoc.Wrap(mLoadedXmlDoc.Document().document_element());
    if (!root) {
        core::FLog::Error("SAVEDATALOGGING: Failed to load/parse player data");
        return -1;
    }
    // Save slots that do not read would be lost with the next saves, which overwrite the older copies; such a
    // copy counts as damaged. A missing or empty text, and slots of older versions, read fine.
    const std::string slots = FXmlElementExtensions::GetChildValue(root, "SavedState", "");
    // The slots are read here only as a test and the result is thrown away; LoadXml hands the same
    // text to the statistics later.
    if (!slots.empty()) {
        const FPlayerStateXml::ReadResult read = FPlayerStateXml::Read(slots);
        if (!read.slots) {
            core::FLog::Error("SAVEDATALOGGING: Failed to load/parse player data: the save slots do not read: " +
                              read.error);
            return -1;
        }
    }
    // Reached only by a copy that passed every check, so a rejected one does not change the
    // install time or the player id.
    return PreLoadXml(root);
}

// Takes just the version, the install time and the player id; the settings wait for LoadXml. A
// missing Version reads as 0, which PreLoad still accepts.
int FPlayerData::PreLoadXml(const core::FXmlElement& root) {
    const int version = FXmlElementExtensions::GetAttrib(root, "Version", 0);
    InstalledDateTime = FXmlElementExtensions::GetChildValue(root, "InstalledDateTime", core::FDateTime::MinValue(),
                                                             core::FDateTimeKind::Utc);
    // A GUID text that does not parse becomes the zero GUID, which makes the test below create a
    // new id.
    if (const core::FXmlElement guid = FXmlElementExtensions::GetChild(root, "PlayerGuid"))
        PlayerGuid = ParseGuid(FXmlElementExtensions::InnerText(guid)).value_or(core::FGuid{});
    if (InstalledDateTime.Ticks == core::FDateTime::MinValue().Ticks || PlayerGuid == core::FGuid{}) HandleInstall();
    return version;
}

// Each value is filled in on its own, so a file with an id but no install time keeps its id.
// Calling it again changes nothing once both are set.
void FPlayerData::HandleInstall() {
    if (PlayerGuid == core::FGuid{}) PlayerGuid = core::FCoreUtil::GenerateRandomGuid();
    if (InstalledDateTime.Ticks == core::FDateTime::MinValue().Ticks) InstalledDateTime = core::FDateTime::UtcNow();
}

// With `split` true, PreLoad must have run since the last Load, because the document is dropped at
// the end.
void FPlayerData::Load(bool split) {
    if (!split) PreLoad(false, true);
    // Must come before LoadXml, which keeps the current value of some fields when their element is
    // missing and appends console commands to the list as it stands.
    Init(static_cast<bool>(mLoadedXmlDoc));
    // Opens the way for RealSave, which until now returns at once and so cannot write unloaded
    // defaults over a good file.
    HasLoaded = true;
    const pugi::xml_node rootNode = mLoadedXmlDoc ? mLoadedXmlDoc.Document().document_element() : pugi::xml_node();
    if (rootNode) LoadXml(mLoadedXmlDoc.Wrap(rootNode));
    // After LoadXml, so that the volumes from the file are the ones applied.
    ApplyVolumes();
    mLoadedXmlDoc = {};
    UpdateResolutionFromCurrent();
    ApplyQualitySettings();
}

// With a loaded file, the install time, player id and save file found by PreLoad stay as they are.
// Without one, PreInit sets them up anew and the data is marked for a first save.
void FPlayerData::Init(bool fromLoad) {
    mVersion = CurrentVersion;
    if (!fromLoad) PreInit();
    ResetToDefaults();
    if (!fromLoad) NeedSave = true;
}

// Leaves the install time, the player id and the save file alone. A new setting needs its default
// here as well as its line in LoadXml, or a value from before the load could survive it.
void FPlayerData::ResetToDefaults() {
    EffectVolume = DefaultEffectVolume;
    MusicVolume = DefaultMusicVolume;
    BugReportName = cDefaultBugReportName;
    DoubleTapTimeout = DefaultDoubleTapTimeout;
    PopupTimeout = DefaultPopupTimeout;
    TipIndex = 0;
    LastNewsItemSeen = -1;
    HighestBuildNumberSeen = -1;
    PushScrollAreaSize = DefaultPushScrollAreaSize;
    PushScroll = DefaultPushScroll;
    KeyScrollSpeed = DefaultKeyScrollSpeed;
    KeyScrollAcceleration = DefaultKeyScrollAcceleration;
    MouseScrollSpeed = DefaultMouseScrollSpeed;
    MouseScrollAcceleration = DefaultMouseScrollAcceleration;
    mShadowQuality = DefaultShadowQuality;
    mResolutionWidth = DefaultResolutionWidth;
    mResolutionHeight = DefaultResolutionHeight;
    mRefreshRate = DefaultRefreshRate;
    mFullScreen = true;
    mConstrainCursor = false;
    mEnableAA = true;
    mEnableBloom = true;
    mEnableSSAO = true;
    mEnableGibs = true;
    ForceDrag = DefaultForceDrag;
    AllowZoom = DefaultAllowZoom;
    PermanentUnlocks.clear();
    HasCheckedForLostSaves = false;
    EmailAddress.clear();
    mNewThings.clear();
    mConsoleCommands.clear();
}

int FPlayerData::LoadXml(const core::FXmlElement& root) {
    mVersion = FXmlElementExtensions::GetAttrib(root, "Version", CurrentVersion);
    EffectVolume = Child(root, "EffectVolume", DefaultEffectVolume);
    MusicVolume = Child(root, "MusicVolume", DefaultMusicVolume);
    InstalledDateTime = FXmlElementExtensions::GetChildValue(root, "InstalledDateTime", core::FDateTime::MinValue(),
                                                             core::FDateTimeKind::Utc);
    // Unlike in PreLoadXml, a text that does not parse keeps the current id, so the one created
    // during PreLoad is not replaced by another.
    if (const core::FXmlElement guid = FXmlElementExtensions::GetChild(root, "PlayerGuid"))
        PlayerGuid = ParseGuid(FXmlElementExtensions::InnerText(guid)).value_or(PlayerGuid);
    if (InstalledDateTime.Ticks == core::FDateTime::MinValue().Ticks || PlayerGuid == core::FGuid{}) HandleInstall();

    EmailAddress = FXmlElementExtensions::GetChildValue(root, "EmailAddress", EmailAddress);
    BugReportName = FXmlElementExtensions::GetChildValue(root, "BugReportName", BugReportName);
    mNewThings.clear();
    // An entry without a Thing attribute is skipped, a missing New reads as false, and of two
    // entries with the same name the later one wins.
    if (const core::FXmlElement things = FXmlElementExtensions::GetChild(root, "NewThings"))
        for (const core::FXmlElement& thing : FXmlElementExtensions::Elements(things))
            if (const auto name = FXmlElementExtensions::GetAttrib(thing, "Thing"))
                mNewThings[*name] = FXmlElementExtensions::GetAttrib(thing, "New", false);
    DoubleTapTimeout = Child(root, "DoubleTapTimeout", DefaultDoubleTapTimeout);
    PopupTimeout = Child(root, "PopupTimeout", DefaultPopupTimeout);
    TipIndex = Child(root, "TipIndex", 0);
    LastNewsItemSeen = Child(root, "LastNewsItemSeen", -1);
    HighestBuildNumberSeen = Child(root, "HighestBuildNumberSeen", -1);
    PushScroll = Child(root, "PushScroll", DefaultPushScroll);
    // A version 5 file gets the default of 2 whatever it holds; from version 6 on the stored value
    // is used.
    PushScrollAreaSize = mVersion >= cFirstPushScrollAreaVersion
                             ? Child(root, "PushScrollAreaSize", DefaultPushScrollAreaSize)
                             : DefaultPushScrollAreaSize;
    KeyScrollSpeed = Child(root, "KeyScrollSpeed", DefaultKeyScrollSpeed);
    KeyScrollAcceleration = Child(root, "KeyScrollAcceleration", DefaultKeyScrollAcceleration);
    MouseScrollSpeed = Child(root, "MouseScrollSpeed", DefaultMouseScrollSpeed);
    MouseScrollAcceleration = Child(root, "MouseScrollAcceleration", DefaultMouseScrollAcceleration);
    mShadowQuality = Child(root, "ShadowQuality", DefaultShadowQuality);
    mResolutionWidth = Child(root, "ResolutionWidth", DefaultResolutionWidth);
    mResolutionHeight = Child(root, "ResolutionHeight", DefaultResolutionHeight);
    mRefreshRate = Child(root, "RefreshRate", DefaultRefreshRate);
    mFullScreen = Child(root, "FullScreen", false);
    mConstrainCursor = Child(root, "ConstrainCursor", false);
    mEnableAA = Child(root, "EnableAA", true);
    mEnableBloom = Child(root, "EnableBloom", true);
    mEnableSSAO = Child(root, "EnableSSAO", true);
    mEnableGibs = Child(root, "EnableGibs", true);
    ForceDrag = Child(root, "ForceDrag", DefaultForceDrag);
    AllowZoom = Child(root, "AllowZoom", DefaultAllowZoom);
    const std::string unlocks = FXmlElementExtensions::GetChildValue(root, "PermanentUnlocks", "");
    // An empty or missing element leaves the list untouched; in Load it has already been cleared
    // by Init.
    if (!unlocks.empty()) {
        PermanentUnlocks.clear();
        for (const std::string_view name : FTextPieces::Split(unlocks, cUnlockSeparator))
            PermanentUnlocks.emplace_back(name);
    }
    HasCheckedForLostSaves = Child(root, "HasCheckedForLostSaves", HasCheckedForLostSaves);
    LoadConsoleCommands(root);
    // The slots go to the shared statistics object, which has to exist by now for them to be taken
    // over.
    if (FApp::PlayerStats) FApp::PlayerStats->Deserialize(FXmlElementExtensions::GetChildValue(root, "SavedState", ""));
    return mVersion;
}

// Appends in file order without clearing first, so the list must be empty beforehand, as Init
// leaves it.
void FPlayerData::LoadConsoleCommands(const core::FXmlElement& root) {
    const core::FXmlElement commands = FXmlElementExtensions::GetChild(root, "ConsoleCommands");
    if (!commands) return;
    for (const core::FXmlElement& command : FXmlElementExtensions::Elements(commands))
        if (const auto name = FXmlElementExtensions::GetAttrib(command, "Name")) mConsoleCommands.push_back(*name);
}

// Saving.

core::FXmlElement FPlayerData::BuildDocument() const {
    const core::FXmlElement document = core::FXmlElement::NewDocument();
    // Writes CurrentVersion and not mVersion: whatever version was loaded, the values in memory
    // are now in the current form. A file read as version 5 is therefore saved as 18, and its
    // push-scroll area is read from then on.
    const core::FXmlElement root =
        FXmlElementExtensions::AddChild(document, cRootName, std::nullopt, {"Version", CurrentVersion});
    FXmlElementExtensions::AddChildValue(root, "EffectVolume", EffectVolume);
    FXmlElementExtensions::AddChildValue(root, "MusicVolume", MusicVolume);
    FXmlElementExtensions::AddChildValue(root, "BugReportName", BugReportName);
    FXmlElementExtensions::AddChildValue(root, "EmailAddress", EmailAddress);
    FXmlElementExtensions::AddChildValue(root, "ResolutionWidth", mResolutionWidth);
    FXmlElementExtensions::AddChildValue(root, "ResolutionHeight", mResolutionHeight);
    FXmlElementExtensions::AddChildValue(root, "RefreshRate", mRefreshRate);
    FXmlElementExtensions::AddChildValue(root, "FullScreen", mFullScreen);
    FXmlElementExtensions::AddChildValue(root, "ConstrainCursor", mConstrainCursor);
    FXmlElementExtensions::AddChildValue(root, "InstalledDateTime", InstalledDateTime);
    FXmlElementExtensions::AddChildValue(root, "DoubleTapTimeout", DoubleTapTimeout);
    FXmlElementExtensions::AddChildValue(root, "PopupTimeout", PopupTimeout);
    FXmlElementExtensions::AddChildValue(root, "HighestBuildNumberSeen", HighestBuildNumberSeen);
    FXmlElementExtensions::AddChildValue(root, "PushScroll", PushScroll);
    FXmlElementExtensions::AddChildValue(root, "PushScrollAreaSize", PushScrollAreaSize);
    FXmlElementExtensions::AddChildValue(root, "KeyScrollSpeed", KeyScrollSpeed);
    FXmlElementExtensions::AddChildValue(root, "KeyScrollAcceleration", KeyScrollAcceleration);
    FXmlElementExtensions::AddChildValue(root, "MouseScrollSpeed", MouseScrollSpeed);
    FXmlElementExtensions::AddChildValue(root, "MouseScrollAcceleration", MouseScrollAcceleration);
    // Without statistics the element is written empty, which TryLoad accepts as a file without
    // slots.
    FXmlElementExtensions::AddChild(root, "SavedState", FApp::PlayerStats ? FApp::PlayerStats->Serialize() : "");
    FXmlElementExtensions::AddChild(root, "PermanentUnlocks", JoinUnlocks(PermanentUnlocks));
    FXmlElementExtensions::AddChildValue(root, "HasCheckedForLostSaves", HasCheckedForLostSaves);
    SaveConsoleCommands(root);
    return document;
}

void FPlayerData::SaveConsoleCommands(const core::FXmlElement& root) const {
    const core::FXmlElement commands = FXmlElementExtensions::AddChild(root, "ConsoleCommands");
    for (const std::string& command : mConsoleCommands)
        FXmlElementExtensions::AddChild(commands, "Command", std::nullopt, {"Name", command});
}

// When saving is not allowed, this returns without touching NeedSave, so the mark remains.
void FPlayerData::RealSave(const std::string* toBackupFilename, bool blockUntilDone) {
    if (!HasLoaded || BlockSaves || !mSaveFile) return;
    // An export skips this test, since it writes through a save file of its own.
    if (!toBackupFilename && mSaveFile->SaveInProgess()) {
        if (!blockUntilDone) {
            QueuedSave = true;
            return;
        }
        // A blocking save comes when the game goes away: it cannot be left for a later frame. Waiting for the
        // running write keeps the order of the copies.
        while (mSaveFile->SaveInProgess()) std::this_thread::sleep_for(cSaveWaitStep);
    }
    QueuedSave = false;
    core::FLog::Log("SAVEDATALOGGING: Starting RealSave.");
    // Built only after any waiting, so the file holds the state as it is now and not as it was
    // when the wait began.
    const core::FXmlElement document = BuildDocument();
    const core::FXmlElement root = document.Wrap(document.Document().document_element());
    if (toBackupFilename) {
        // The export's own save file waits for its write as it goes.
        core::FSaveFile exportFile(*toBackupFilename, false, false, false, false, false);
        exportFile.Save(root, blockUntilDone);
    } else {
        mSaveFile->Save(root, blockUntilDone);
    }
    mSaveFile->SavePreferencesBackup();
    core::FLog::Log("SAVEDATALOGGING: RealSave complete.");
    // An export leaves the mark set, because the profile's own file still lacks the changes.
    if (!toBackupFilename) NeedSave = false;
}

// The objects returned are only pre-loaded: they hold the version check's results, install time,
// player id and document, while their settings are still the defaults. HasLoaded is false, so
// RealSave on them does nothing.
std::vector<std::unique_ptr<FPlayerData>> FPlayerData::DebugLoadAllSavedPlayerData(bool includeDefault) {
    std::vector<std::string> names = {"PlayerData.xml"};
    if (includeDefault) names.push_back(DefaultFilename());
    std::vector<std::unique_ptr<FPlayerData>> found;
    for (const std::string& name : names) {
        auto data = std::make_unique<FPlayerData>();
        data->InstalledDateTime = core::FDateTime::MinValue();
        data->PlayerGuid = {};
        // Before SetFilename, which passes this choice on to the save file.
        data->PreferKeychain = false;
        data->SetFilename(name);
        // No PreInit here, as it would swap the name just set for the one made from the empty
        // ProfileId.
        if (data->PreLoad(false, false) >= 0) found.push_back(std::move(data));
    }
    return found;
}

}  // namespace game
