// The relay's screenshots and bug reports: a capture waits for the end of a frame, so both run as tasks on it.

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/FApp.h"
#include "app/FConfig.h"
#include "app/FVersionInfo.h"
#include "core/FDateTime.h"
#include "core/FLog.h"
#include "engine/platform/Host.h"
#include "engine/platform/Screen.h"
#include "engine/render/Display.h"
#include "engine/render/ImageCodec.h"
#include "hud/FHUD.h"
#include "hud/IPausableWorld.h"
#include "menus/pages/FPagePause.h"
#include "services/relay/FPluginRelay.h"
#include "services/reports/FEmail.h"
#include "services/reports/FPageBugReport.h"
#include "services/reports/FReportArchive.h"
#include "ui2d/FUtil.h"

namespace game {

namespace {

constexpr int cJpegQuality = 90;
constexpr float cMailJpegQuality = 0.9f;
constexpr int cRuleLength = 55;
constexpr const char* cUnknownReporter = "unknown";
constexpr const char* cCommentsTitle = "Bug Report -- Describe the Issue";

/// Hides (or shows again) the dialogs that must not be in a picture: the pause menu's box and the bug report's.
void HideDialogsForScreenshot(bool hide) {
    // CaptureScreenshot calls this once to hide and once to show, with frames in between, so the
    // HUD is looked up afresh each time: if it has gone, there is nothing to show again.
    FHUD* hud = FApp::HUD.Get();
    if (!hud) return;
    // The cast yields null both for a missing pause page and for a page of another type; either is
    // left alone.
    if (auto* pause = dynamic_cast<FPagePause*>(hud->PagePause.Get())) {
        if (hide)
            pause->ScreenShotOn();
        else
            pause->ScreenShotOff();
    }
    if (!hud->PageBugReport) return;
    if (hide)
        hud->PageBugReport->ScreenShotOn();
    else
        hud->PageBugReport->ScreenShotOff();
}

std::tm LocalNow(int& milliseconds) {
    using namespace std::chrono;
    constexpr int cMillisecondsPerSecond = 1000;
    // One clock reading serves both results, so the milliseconds belong to the same second. A
    // count of 1709647629042 ms leaves 42.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    milliseconds = static_cast<int>(duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
                                    cMillisecondsPerSecond);
    return local;
}

}  // namespace

std::string FPluginRelay::TimeStamp() {
    int milliseconds = 0;
    const std::tm local = LocalNow(milliseconds);
    return TimeStamp(local, milliseconds);
}

std::string FPluginRelay::TimeStamp(const std::tm& local, int milliseconds) {
    constexpr int cYearBase = 1900;
    // tm counts years from 1900 and months from 0, hence the two additions. The day stands before
    // the month, which is not padded: 5 March 2024, 14:07:09 and 42 ms gives
    // 2024-05-3.14-07-09.042.
    return fmt::format("{:04}-{:02}-{}.{:02}-{:02}-{:02}.{:03}", local.tm_year + cYearBase, local.tm_mday,
                       local.tm_mon + 1, local.tm_hour, local.tm_min, local.tm_sec, milliseconds);
}

std::string FPluginRelay::GetScreenshotName(bool jpg) {
    // Extension and encoding are chosen separately: whoever captures to this path must pass
    // CaptureScreenshot the same jpg value, or name and contents disagree.
    return ui2d::FUtil::PersistentDataPath() + "/Screenshot " + TimeStamp() + (jpg ? ".jpg" : ".png");
}

void FPluginRelay::TakeScreenshot(std::string path, bool jpg, bool showUI, bool showPause) {
    FPluginRelay* relay = Instance();
    if (!relay) {
        core::FLog::KilnError("A screenshot was asked for before the plugin relay exists");
        return;
    }
    // The relay runs the task, so this returns before the picture exists; a failed write shows up
    // in the log, not here.
    relay->StartTask(CaptureScreenshot(std::move(path), jpg, showUI, showPause));
}

// The path is held by value because the coroutine runs on for frames after the caller's string may
// be gone. Dialogs, dimming and anti-aliasing are changed before the waits and put back after the
// write.
engine::Task FPluginRelay::CaptureScreenshot(std::string path, bool jpg, bool showUI, bool showPause) {
    const bool hideDialogs = FApp::HUD && !showPause;
    if (hideDialogs) HideDialogsForScreenshot(true);
    // The HUD alone dims the world, and it records how; without one the world was not dimmed.
    const bool worldWasDimmed = FApp::HUD && FApp::HUD->WorldDimmed();
    if (IPausableWorld* world = CurrentPausableWorld()) world->DimWorld(false);
    const int antiAliasing = engine::Screen::AntiAliasing();
    if (antiAliasing != 0) engine::Screen::SetAntiAliasing(0);
    // WriteScreenshot clears this flag once it has the pixels, so it stays true through the waits
    // below.
    IsTakingScreenshot = true;
    ScreenshotShowUI = showUI;

    // The task may start partway through a frame: the first wait lets that one finish, the second
    // allows a frame drawn with the changes above. With showUI there is a third.
    co_await engine::WaitEndOfFrame{};
    co_await engine::WaitEndOfFrame{};
    if (showUI) co_await engine::WaitEndOfFrame{};

    // The pixels must be read before the dialogs and the dimming come back. A failed write is
    // logged and not returned, so the restoring below still runs.
    WriteScreenshot(path, jpg);

    if (hideDialogs) HideDialogsForScreenshot(false);
    // The world is looked up again because it may have changed during the waits. The HUD's present
    // state wins over the one noted earlier, which serves when the HUD has gone.
    if (IPausableWorld* world = CurrentPausableWorld())
        world->DimWorld(FApp::HUD ? FApp::HUD->WorldDimmed() : worldWasDimmed);
    engine::Screen::SetAntiAliasing(antiAliasing);
}

void FPluginRelay::WriteScreenshot(const std::string& path, bool jpg) {
    std::error_code ignored;
    // DoShareToOS reuses one path and takes a file there as success, so an older picture left in
    // place would pass for the new one after a failed write.
    std::filesystem::remove(path, ignored);
    const engine::Vector2Int size = engine::Display::Size();
    const std::vector<engine::Color32> pixels = engine::Display::ReadPixels({0, 0, size.x, size.y});
    IsTakingScreenshot = false;
    // The picture has no alpha: what the screen holds there is not part of it.
    std::vector<std::uint8_t> rgba;
    // Four bytes a pixel: 1920 by 1080 gives 2,073,600 pixels and 8,294,400 bytes.
    rgba.reserve(pixels.size() * 4);
    for (const engine::Color32& pixel : pixels) rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, 255});
    const std::vector<std::uint8_t> bytes = jpg ? engine::ImageCodec::EncodeJpeg(size.x, size.y, rgba, cJpegQuality)
                                                : engine::ImageCodec::EncodePng(size.x, size.y, rgba);
    // Written beside its place and moved there whole, so that no half picture ever stands under the name.
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            core::FLog::KilnError("Could not write the screenshot " + path);
            out.close();
            std::filesystem::remove(partial, ignored);
            return;
        }
    }
    // The rename sets or clears the error code, so earlier results in it do not count. The message
    // is built before the partial file is removed, since that call overwrites the code.
    std::filesystem::rename(partial, path, ignored);
    if (ignored) {
        core::FLog::KilnError("Could not write the screenshot " + path + ": " + ignored.message());
        std::filesystem::remove(partial, ignored);
    }
}

void FPluginRelay::ReportBug() {
    FHUD* hud = FApp::HUD.Get();
    // Without a page to open, or with it already on, the report starts at once with empty texts,
    // which RunBugReport fills with a stock name and, when mailing, a prompt for comments.
    if (hud && hud->PageBugReport && !hud->PageBugReport->On) {
        hud->PushPage(hud->PageBugReport.Get(), true, false);
        return;
    }
    ReportBug("", "");
}

void FPluginRelay::ReportBug(std::string reporterName, std::string comments) {
    FPluginRelay* relay = Instance();
    if (!relay) {
        core::FLog::KilnError("A bug report was asked for before the plugin relay exists");
        return;
    }
    relay->StartTask(RunBugReport(std::move(reporterName), std::move(comments)));
}

std::string FPluginRelay::BugReportSubject() {
    int milliseconds = 0;
    const std::tm local = LocalNow(milliseconds);
    constexpr int cYearBase = 1900;
    const core::FDateTime now = core::FDateTime::FromCivil(local.tm_year + cYearBase, local.tm_mon + 1, local.tm_mday,
                                                           local.tm_hour, local.tm_min, local.tm_sec);
    return "Meridian Bug Report -- Version: " + FVersionInfo::GetVersionString() + " / " + FVersionInfo::Branch + " (" +
           now.ToGeneralString() + ")";
}

std::string FPluginRelay::BugReportBody(const std::string& name, const std::string& comments,
                                        const std::string& subject) {
    const std::string rule(cRuleLength, '-');
    return "From: " + name + "\n\nComments: \n\n" + comments + "\n\n" + rule + "\nDetails: " + subject + "\n" + rule +
           "\n\n";
}

engine::Task FPluginRelay::RunBugReport(std::string reporterName, std::string comments) {
    // Both are read before the first wait, so a setting changed during the capture cannot switch
    // the report midway. The forum course skips the prompt and the mail but still builds the
    // archive.
    const bool shouldEmail = !FConfig::BugButtonOpensForum;
    const bool shouldGoToForum = FConfig::BugButtonOpensForum;

    const std::string screenshot = GetScreenshotName(true);
    // The picture is finished before comments are asked for, so that prompt is not in it.
    auto capture = CaptureScreenshot(screenshot, true, true, false);
    co_await capture;

    std::string name = reporterName.empty() ? std::string(cUnknownReporter) : reporterName;
    // A false answer ends the report: nothing is archived or sent, though the screenshot stays on
    // disk.
    if (comments.empty() && shouldEmail && !FApp::GetComments(cCommentsTitle, true, name, comments)) co_return;

    // The same string becomes the mail's title and the body's Details line, so both show one time.
    const std::string subject = BugReportSubject();
    const std::string body = BugReportBody(name, comments, subject);
    core::FLog::Log(body);

    std::vector<std::string> files;
    FApp::AddDefaultBugReportFiles(files);

    const std::string archivePath = ui2d::FUtil::PersistentDataPath() + "/BugReport-" + TimeStamp() + ".zip";
    {
        FReportArchive archive(archivePath);
        archive.AddFileWithItsTime(screenshot);
        const std::time_t now = std::time(nullptr);
        for (const std::string& file : files) archive.AddFile(file, now);
        archive.Close();
    }

    if (shouldEmail) {
        std::error_code error;
        // An archive is attached alone, as the screenshot and files went into it. Without one, the
        // screenshot goes as the image and the files one by one, so the report is still mailed.
        const bool haveArchive = std::filesystem::is_regular_file(archivePath, error);
        const std::string image = haveArchive ? std::string() : screenshot;
        const std::vector<std::string> attachments = haveArchive ? std::vector<std::string>{archivePath} : files;
        FEmail::APISendWithImageAndFiles(FConfig::BugReportEmail, FConfig::BugReportBCC, subject, body, image,
                                         cMailJpegQuality, attachments, "", "", true);
    }
    if (shouldGoToForum) engine::Host::Current().OpenAddress(FConfig::BugReportForumURL);
}

}  // namespace game
