// The shell's share of reports: the comments prompt, the files every report carries, and the report offered when
// an assertion fails or an exception is caught.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/FApp.h"
#include "app/FConfig.h"
#include "app/FPlayerData.h"
#include "app/FVersionInfo.h"
#include "core/FAssert.h"
#include "core/FDateTime.h"
#include "core/FLog.h"
#include "engine/platform/Host.h"
#include "services/relay/FPluginRelay.h"
#include "services/reports/FEmail.h"
#include "services/reports/FReportArchive.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

// Gathers what a crash or assertion report needs and sends it off. The player is asked for a name
// and comments first; then logs, settings, exported player data and recent automatic recordings
// are listed and packed into one archive. The report then either opens the forum page or goes out
// as mail, through the composer if it can be shown and directly otherwise. Player data may be
// absent at any point, so each use of it is guarded.
constexpr const char* cRecordingMark = "_AutoRecord";
constexpr const char* cRecordingExtension = ".QuillRecord";
constexpr int cRuleLength = 55;
constexpr float cMailJpegQuality = 0.9f;

// The mark may stand anywhere in the name. The extension must match exactly, case and dot
// included, because extension() returns the leading dot.
bool IsAutomaticRecording(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return file.extension() == cRecordingExtension && name.find(cRecordingMark) != std::string::npos;
}

/// The newest first, at most `count`.
std::vector<std::filesystem::path> NewestRecordings(const std::filesystem::path& folder, std::size_t count) {
    struct Found {
        std::filesystem::path path;
        std::filesystem::file_time_type written;
    };
    std::vector<Found> found;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // An entry that cannot be examined is passed over without ending the scan: continue still
        // runs increment, which sets the error code afresh for the loop's test.
        if (!it->is_regular_file(error) || !IsAutomaticRecording(it->path())) continue;
        const auto written = it->last_write_time(error);
        if (!error) found.push_back({it->path(), written});
    }
    // Files with equal times keep the order in which the folder listed them.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.written > b.written; });
    std::vector<std::filesystem::path> newest;
    for (std::size_t i = 0; i < found.size() && i < count; ++i) newest.push_back(found[i].path);
    return newest;
}

std::string LocalGeneralNow() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    constexpr int cYearBase = 1900;
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return core::FDateTime::FromCivil(local.tm_year + cYearBase, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec)
        .ToGeneralString();
}

}  // namespace

std::string FApp::SavegamePath() {
    return ui2d::FUtil::PersistentDataPath() + "/Savegames/";
}

std::string FApp::GetFullSavegamePath(std::string_view name) {
    return SavegamePath() + std::string(name) + ".QuillSave";
}

std::string FApp::GetFullRecordGamePath(std::string_view name) {
    return SavegamePath() + std::string(name) + cRecordingExtension;
}

// Offers the stored name to the dialog. When the dialog returns false nothing is saved; otherwise
// the name is kept for next time, even if no report is sent afterwards. The comments are handed
// back but not stored.
bool FApp::GetComments(std::string_view title, bool canCancel, std::string& name, std::string& comments) {
    const std::string storedName = PlayerData ? PlayerData->BugReportName : std::string();
    if (!core::FAssert::ShowCommentsDialog(title, storedName, canCancel, name, comments)) return false;
    if (PlayerData) {
        PlayerData->BugReportName = name;
        PlayerData->Save();
    }
    return true;
}

bool FApp::GetAssertExceptionComments(bool isException, std::string& name, std::string& comments) {
    // The false makes the prompt one that cannot be cancelled.
    return GetComments(isException ? "Crash -- Additional Info" : "Assert -- Additional Info", false, name, comments);
}

// Appends to the list without clearing it. With player data loaded, this also writes a fresh
// export to disk, so the call is more than a listing.
void FApp::AddDefaultBugReportFiles(std::vector<std::string>& list) {
    core::FLog::AddFilenameList(list);
    list.push_back(UserConfigFilename());
    if (PlayerData) {
        const std::string exportPath =
            ui2d::FUtil::PersistentDataPath() + "/PlayerData_export" + FPluginRelay::TimeStamp() + ".xml";
        // The export has to be written before its path is listed, because the archive step reads
        // the files afterwards.
        PlayerData->RealSave(&exportPath, true);
        list.push_back(exportPath);
    }
    for (const auto& recording : NewestRecordings(SavegamePath(), cMaxReportRecordings))
        list.push_back(recording.string());
}

std::string FApp::AssertExceptionReportTitle(bool isException) {
    return "Quill " + std::string(isException ? "Crash" : "Assert") +
           " Report -- Map: <none> version: " + FVersionInfo::GetVersionString() + " / " + FVersionInfo::Branch + " (" +
           LocalGeneralNow() + ")";
}

std::string FApp::AssertExceptionReportBody(std::string_view name, std::string_view comments, std::string_view message,
                                            std::string_view callstack) {
    const std::string rule(cRuleLength, '-');
    return "From: " + std::string(name) + "\n\nComments:\n\n" + std::string(comments) + "\n\n" + rule + "\n\n" +
           std::string(message) + "\n\n" + std::string(callstack) + "\n" + rule + "\n\n";
}

void FApp::SendAssertExceptionReport(std::string_view message, std::string_view callstack, bool isException) {
    std::string name;
    std::string comments;
    // A false answer ends here, before any export or archive is written.
    if (!GetAssertExceptionComments(isException, name, comments)) return;
    const std::string title = AssertExceptionReportTitle(isException);

    std::vector<std::string> files;
    AddDefaultBugReportFiles(files);
    const std::string archivePath = ui2d::FUtil::PersistentDataPath() +
                                    (isException ? "/CrashReport-" : "/AssertReport-") + FPluginRelay::TimeStamp() +
                                    ".zip";
    {
        // The inner block ends the archive object's life before the file is looked for below. All
        // entries carry the same time, read once.
        FReportArchive archive(archivePath);
        const std::time_t now = std::time(nullptr);
        for (const std::string& file : files) archive.AddFile(file, now);
        archive.Close();
    }

    // The archive is already on disk here, but the forum route passes on only the address, and no
    // mail is sent.
    if (FConfig::BugButtonOpensForum) {
        engine::Host::Current().OpenAddress(FConfig::BugReportForumURL);
        return;
    }
    const std::string body = AssertExceptionReportBody(name, comments, message, callstack);
    std::error_code error;
    // The archive stands in for the loose files when it exists. If it does not, or the check
    // fails, the files are attached one by one, so the mail still carries them.
    const std::vector<std::string> attachments =
        std::filesystem::is_regular_file(archivePath, error) ? std::vector<std::string>{archivePath} : files;
    // Only an assertion's mail may go in the background: after an exception the game may not last that long.
    const bool allowAsync = !isException;
    if (FEmail::CanShowComposer())
        FEmail::ShowComposerWithImageAndFiles(FConfig::BugReportEmail, FConfig::BugReportBCC, title, body, "",
                                              cMailJpegQuality, attachments, "", "", allowAsync);
    else
        FEmail::APISendWithImageAndFiles(FConfig::BugReportEmail, FConfig::BugReportBCC, title, body, "",
                                         cMailJpegQuality, attachments, "", "", allowAsync);
}

}  // namespace game
