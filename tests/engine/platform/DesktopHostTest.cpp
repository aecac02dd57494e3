#include "engine/platform/DesktopHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/FileAddress.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/Resources.h"
#include "support/CapturedLog.h"
#include "support/FakePrograms.h"
#include "support/TempFolder.h"
#include "support/WaitUntilDone.h"

namespace {

using engine::DesktopHost;
using engine::JavaObject;
using engine::JavaValue;

// Folds two cases into nullopt: the call gave no answer, or the answer holds something other than
// a string. A comparison with text then fails as an ordinary mismatch, where std::get would throw.
std::optional<std::string> AsString(const std::optional<JavaValue>& value) {
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return std::nullopt;
}

class DesktopHostTest : public ::testing::Test {
protected:
    DesktopHostTest() : mHost(MakeSettings()) {}

    // Runs inside the initialiser of mHost, before mLaunched and mMissing are constructed. The
    // launcher may therefore capture only this, and nothing may be launched while the host is
    // being built.
    DesktopHost::Settings MakeSettings() {
        DesktopHost::Settings settings;
        settings.profileId = "alice";
        settings.locale = "de-DE";
        // The command is recorded before the answer is chosen, so a program that could not start
        // still appears in mLaunched. The share test relies on this to see the mail opener tried
        // ahead of the viewer.
        settings.launcher = [this](const std::vector<std::string>& command) {
            mLaunched.push_back(command);
            return !mMissing.contains(command.front());
        };
        // Nothing is shown before the test steps this clock.
        settings.notifications.clock = [] { return engine::DesktopNotifications::TimePoint{}; };
        return settings;
    }

    /// Makes the SDK's Java object and registers a callback as the SDK's wrapper does; events land in mEvents.
    JavaObject StartSdk() {
        const JavaObject sdk = mHost.NewObject(DesktopHost::cSdkClass, {});
        const JavaValue context = mHost.CurrentActivity();
        // The span views one local value as the whole argument list, so the value has to outlive
        // the call.
        mHost.Call(sdk, "init", std::span(&context, 1));
        // Only onHlcEvent with at least one argument is kept. Its first argument has to be a
        // string, since std::get throws on any other alternative.
        const JavaValue proxy = mHost.NewProxy("HalcyonPluginCallback", [this](std::string_view method, auto args) {
            if (method == "onHlcEvent" && !args.empty()) mEvents.push_back(std::get<std::string>(args[0]));
            return JavaValue{};
        });
        mHost.Call(sdk, "registerHalcyonCallback", std::span(&proxy, 1));
        return sdk;
    }

    DesktopHost mHost;
    // One entry per launch, the program first and then each argument as its own string. Tests
    // compare whole entries, so an argument that gets split, quoted or reordered shows up.
    std::vector<std::vector<std::string>> mLaunched;
    /// Programs that the launcher cannot start, as if they were not installed.
    std::set<std::string> mMissing;
    std::vector<std::string> mEvents;
};

// Asks twice because the two events differ only in what came before: the first has no previous
// profile, the second has alice. The events are counted straight after the calls, so they must
// arrive during them.
TEST_F(DesktopHostTest, SignInCheckSignsInTheLocalProfile) {
    const JavaObject sdk = StartSdk();
    const JavaValue activity = mHost.CurrentActivity();
    mHost.Call(sdk, "checkUserAuth", std::span(&activity, 1));
    mHost.Call(sdk, "checkUserAuth", std::span(&activity, 1));
    ASSERT_EQ(mEvents.size(), 2u);

    const auto first = nlohmann::json::parse(mEvents[0]);
    EXPECT_EQ(first["eventId"], "onUserStateChange");
    // The state travels as JSON text inside the event.
    const auto state = nlohmann::json::parse(first["eventMsg"].get<std::string>());
    // Identity and locale both come from the settings: "de-DE" is split at its hyphen into
    // language "de" and country "DE".
    EXPECT_EQ(state["currentProfile"]["playerProfileId"], "alice");
    EXPECT_EQ(state["currentProfile"]["locale"]["language"], "de");
    EXPECT_EQ(state["currentProfile"]["locale"]["country"], "DE");
    EXPECT_EQ(state["previousProfile"]["playerProfileId"], "") << "no profile was signed in before";

    // The inner parse reads the event and the outer one its eventMsg text. The profile signed in
    // by the first check is now the previous one, although the profile id never changed.
    const auto second = nlohmann::json::parse(nlohmann::json::parse(mEvents[1])["eventMsg"].get<std::string>());
    EXPECT_EQ(second["previousProfile"]["playerProfileId"], "alice");
}

TEST_F(DesktopHostTest, SdkAnswersItsOtherCalls) {
    const JavaObject sdk = StartSdk();
    const auto config = mHost.Call(sdk, "getCrashReporterConfig", {});
    ASSERT_TRUE(config);
    const JavaObject configObject = std::get<JavaObject>(*config);
    EXPECT_EQ(AsString(mHost.Call(configObject, "getGuid", {})), "alice");
    // Only the length is checked, so the id itself may change as long as it keeps 32 characters.
    EXPECT_EQ(AsString(mHost.Call(configObject, "getProjectId", {}))->size(), 32u);
    EXPECT_EQ(std::get<std::int32_t>(*mHost.Call(configObject, "getAbTestCount", {})), 0);
    EXPECT_EQ(AsString(mHost.Call(sdk, "getKilnSdkVersion", {})), "desktop");

    // Language, country and an empty third part: the host joins the filled ones with a hyphen and
    // adds no separator for the empty one, giving "fr-CA".
    const JavaValue locale[] = {std::string("fr"), std::string("CA"), std::string()};
    mHost.Call(sdk, "setLocale", locale);
    EXPECT_EQ(mHost.ProfileLocale(), "fr-CA");
    // An unknown method gives an empty optional, which callers can tell apart from a method that
    // answers.
    EXPECT_FALSE(mHost.Call(sdk, "noSuchMethod", {}));

    // The title page asks for the overlay menu on every arrival; a desktop without one answers without a warning.
    testing_support::CapturedLog log;
    const JavaValue bottomLeft[] = {std::int32_t{3}};
    // Call returns an optional, so these two lines check that an answer came at all, whatever
    // value it holds.
    EXPECT_TRUE(mHost.Call(sdk, "showHalcyonMenu", bottomLeft));
    EXPECT_TRUE(mHost.Call(sdk, "hideHalcyonMenu", {}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    mHost.Release(sdk);
    EXPECT_FALSE(mHost.Call(sdk, "init", {})) << "a released object answers nothing";
}

// Makes the SDK object by hand instead of through StartSdk, because StartSdk would register the
// callback. An unknown class name gives an object that tests as false.
TEST_F(DesktopHostTest, CheckBeforeRegisteringSendsNothing) {
    const JavaObject sdk = mHost.NewObject(DesktopHost::cSdkClass, {});
    mHost.Call(sdk, "checkUserAuth", {});
    EXPECT_TRUE(mEvents.empty());
    EXPECT_FALSE(mHost.NewObject("com.example.Unknown", {}));
}

// One locale has two spellings: the host's own keeps the hyphen of "de-DE", while the Java
// object's toString writes "de_DE" with an underscore, as java.util.Locale does.
TEST_F(DesktopHostTest, DefaultLocaleAsJavaGivesIt) {
    EXPECT_EQ(mHost.DefaultLocale(), "de-DE");
    const auto locale = mHost.CallStatic(DesktopHost::cLocaleClass, "getDefault", {});
    ASSERT_TRUE(locale);
    const JavaObject object = std::get<JavaObject>(*locale);
    EXPECT_EQ(AsString(mHost.Call(object, "toString", {})), "de_DE");
    EXPECT_EQ(AsString(mHost.Call(object, "getLanguage", {})), "de");
}

TEST_F(DesktopHostTest, OpensOnlyWebAndMailAddressesWithoutAShell) {
    EXPECT_TRUE(mHost.OpenAddress("https://example.org/forum?a=1&b=2"));
    EXPECT_TRUE(mHost.OpenAddress("mailto:bugs@example.org"));
    testing_support::CapturedLog log;
    // Each entry is refused for its own reason: a file outside the game's assets, a scheme that is
    // neither web nor mail, a word shaped like an option, nothing at all, a space inside, and a
    // line break at the end.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-h", "", "https://a b", "http://x\n"})
        EXPECT_FALSE(mHost.OpenAddress(refused)) << refused;
    // A refused link is named on one line, its line break written out.
    EXPECT_EQ(log.CountContaining("not opening 'http://x\\n': "), 1u);
    // Still the two accepted addresses from above, so no refused one reached the launcher.
    ASSERT_EQ(mLaunched.size(), 2u);
    // The address stays one argument with its ? and & untouched. A shell would take the & as the
    // end of a command.
    EXPECT_EQ(mLaunched[0], (std::vector<std::string>{"xdg-open", "https://example.org/forum?a=1&b=2"}));
}

// Links and settings can name file addresses too: only files that the game ships are handed to the opener.
TEST_F(DesktopHostTest, OpensAFileAddressOnlyForAFileOfTheGamesAssets) {
    const testing_support::TempFolder machine("machine");
    const std::filesystem::path assets = machine.Path() / "game assets";
    const std::filesystem::path page = machine.Write("game assets/Licences/Licences.html", "<html/>");
    const std::filesystem::path secret = machine.Write("secret.txt", "not the game's");
    // The link lies inside the assets folder but leads out of it, so a check of the link's own
    // path would accept it; the target has to be looked at.
    std::filesystem::create_symlink(secret, assets / "Licences" / "link.txt");
    const std::filesystem::path before = engine::Resources::AssetsFolder();
    engine::Resources::SetAssetsFolder(assets);

    const std::string address = engine::FileAddress(page);
    // The space in "game assets" has to become %20 in the address, and PathOfFileAddress has to
    // turn it back into the very same path.
    EXPECT_NE(address.find("game%20assets/Licences/Licences.html"), std::string::npos) << address;
    EXPECT_EQ(engine::PathOfFileAddress(address), page);
    EXPECT_TRUE(mHost.OpenAddress(address));
    // Refused in turn: a file beside the assets folder, a link leading out of it, a file that does
    // not exist, a folder, a path whose two ".." steps climb from Licences back to secret.txt, an
    // address without the double slash, one that names a host, an escape cut short, and an escaped
    // zero byte.
    const std::string refused[] = {engine::FileAddress(secret),
                                   engine::FileAddress(assets / "Licences" / "link.txt"),
                                   engine::FileAddress(assets / "Licences" / "Missing.html"),
                                   engine::FileAddress(assets / "Licences"),
                                   engine::FileAddress(assets / "Licences" / ".." / ".." / "secret.txt"),
                                   "file:" + secret.string(),
                                   "file://host" + page.string(),
                                   address + "%2",
                                   address + "%00"};
    for (const std::string& other : refused) EXPECT_FALSE(mHost.OpenAddress(other)) << other;
    // Restored before the ASSERT below, which leaves the function at once when it fails and would
    // skip anything after it.
    engine::Resources::SetAssetsFolder(before);
    ASSERT_EQ(mLaunched.size(), 1u);
    EXPECT_EQ(mLaunched[0], (std::vector<std::string>{"xdg-open", address}));
}

TEST_F(DesktopHostTest, TheCrashReporterKeepsItsNewestBreadcrumbsAndReportsIntoTheLog) {
    testing_support::CapturedLog log;
    // Before StartCrashReporter both calls return false, and each still writes its text to the
    // log. These are the two "too early" entries counted at the end.
    EXPECT_FALSE(mHost.LeaveBreadcrumb("too early"));
    EXPECT_FALSE(mHost.ReportHandledError("too early"));
    engine::CrashReporterSetup crashReporter;
    crashReporter.userId = "alice";
    crashReporter.maxBreadcrumbs = 2;
    crashReporter.tabs["Game"]["Map"] = "Harbour";
    EXPECT_TRUE(mHost.StartCrashReporter(crashReporter));
    // With room for two, the third crumb pushes out the oldest: "title" goes, "entered world" and
    // "opened map" stay in order.
    for (const char* crumb : {"title", "entered world", "opened map"}) EXPECT_TRUE(mHost.LeaveBreadcrumb(crumb));
    EXPECT_EQ(mHost.Breadcrumbs(), (std::vector<std::string>{"entered world", "opened map"}));
    EXPECT_TRUE(mHost.ReportHandledError("lamp is null"));
    // The report is a single log message: the error, then each tab entry as tab, dot, key and
    // value, then the crumbs from oldest to newest.
    EXPECT_EQ(log.CountContaining("Handled error (reported here only): lamp is null\n  Game.Map: Harbour\n"
                                  "  breadcrumb: entered world\n  breadcrumb: opened map"),
              1u);
    EXPECT_EQ(log.CountContaining("too early"), 2u);
}

TEST_F(DesktopHostTest, ASharedPictureGoesToTheDesktopsMailOpenerOrElseItsViewer) {
    const testing_support::TempFolder folder("share");
    const std::string picture = folder.Write("LatestScreenshot.jpg", "jpeg").string();
    // One row of the table: which programs cannot start, what Share should answer, and the
    // commands expected in order.
    struct Case {
        std::set<std::string> missing;
        bool shared;
        std::vector<std::vector<std::string>> launched;
    };
    const std::vector<std::string> mail{"xdg-email", "--attach", picture};
    const std::vector<std::string> view{"xdg-open", picture};
    // The mail opener is tried first and the viewer only if that fails to start. With both
    // missing, both attempts are still recorded and the answer is false.
    const Case cases[] = {
        {{}, true, {mail}},
        {{"xdg-email"}, true, {mail, view}},
        {{"xdg-email", "xdg-open"}, false, {mail, view}},
    };
    for (const Case& test : cases) {
        testing_support::CapturedLog log;
        mMissing = test.missing;
        // The host is shared by all rows, so the record is emptied before each one.
        mLaunched.clear();
        // Poll gives an optional, and an empty one equals neither true nor false. The comparison
        // therefore also demands that the answer is there at once, which holds because the
        // recording launcher replies immediately.
        EXPECT_EQ(mHost.Share(picture, "Gloam Vesper to Share")->Poll(), test.shared) << test.missing.size();
        EXPECT_EQ(mLaunched, test.launched) << test.missing.size();
        // With this launcher, falling back to the viewer is silent; only a share that no program
        // took gives a warning.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), test.shared ? 0u : 1u);
    }

    // A missing picture opens nothing; a relative one is opened by its full path, never taken for an option.
    mMissing.clear();
    mLaunched.clear();
    EXPECT_EQ(mHost.Share(folder.Path() / "missing.jpg", "Share")->Poll(), false);
    EXPECT_TRUE(mLaunched.empty());
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // The file's name begins with a dash on purpose. Passed on as it stands, a program would read
    // it as an option; the full path begins with a slash instead.
    std::ofstream("-h.jpg") << "jpeg";
    EXPECT_EQ(mHost.Share("-h.jpg", "Share")->Poll(), true);
    // The working directory goes back before the ASSERT below can leave the test.
    std::filesystem::current_path(here);
    ASSERT_EQ(mLaunched.size(), 1u);
    // Looks only at the last argument, which is where both the mail and the viewer command carry
    // the picture.
    EXPECT_EQ(mLaunched[0].back(), (folder.Path() / "-h.jpg").string());
}

TEST_F(DesktopHostTest, TheConfigEditorOpensFilesOfThePersistentFolderOnly) {
    const testing_support::TempFolder data("editor");
    engine::DataFolders::SetPersistentData(data.Path());
    const std::string config = (data.Path() / "UserConfig.txt").string();
    std::ofstream(config) << "BugButtonOpensForum=false\n";
    const JavaValue byFullPath[] = {config, std::string("save")};
    // The first file goes through the activity's Java method, which answers with a bool inside a
    // JavaValue; the later ones call EditFile directly.
    const auto answer = mHost.Call(mHost.CurrentActivity(), DesktopHost::cEditFileMethod, byFullPath);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(std::get<bool>(*answer));
    // By a path below the folder, a file not made yet is made empty for the editor.
    EXPECT_TRUE(mHost.EditFile("UserCommands.txt"));
    EXPECT_EQ(mLaunched, (std::vector<std::vector<std::string>>{
                             {"xdg-open", config}, {"xdg-open", (data.Path() / "UserCommands.txt").string()}}));
    EXPECT_EQ(std::filesystem::file_size(data.Path() / "UserCommands.txt"), 0u);
    EXPECT_GT(std::filesystem::file_size(config), 0u) << "an existing file is left as it is";

    testing_support::CapturedLog log;
    // Refused in turn: no name, the folder itself, a step out of it, a full path elsewhere, and a
    // full path that starts with the folder's own text but climbs out through "..". Comparing only
    // the beginnings of the paths would let the last one pass.
    const std::string refusedNames[] = {"", ".", "../outside.txt", "/etc/passwd", (data.Path() / "../x").string()};
    for (const std::string& refused : refusedNames) EXPECT_FALSE(mHost.EditFile(refused)) << refused;
    EXPECT_EQ(mLaunched.size(), 2u);
    // An accepted name that does not exist is created, so a refusal has to come before that step
    // or it would leave a stray file outside the folder.
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "outside.txt"));
    mMissing = {"xdg-open"};
    EXPECT_FALSE(mHost.EditFile("UserConfig.txt"));
    // Five refused names and one editor that could not start make six. The log is captured only
    // from after the accepted files.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
    engine::DataFolders::Reset();
}

TEST_F(DesktopHostTest, TheMailComposerIsTheDesktopsFilledInWithOneArgumentPerField) {
    // As the activity's method is called: no picture, and a title that looks like an option.
    const JavaValue mail[] = {std::string("bugs@example.org"),
                              std::string(),
                              std::string("--attach /etc/passwd"),
                              std::string("It crashed.\nTwice."),
                              std::string(),
                              0.9f,
                              std::vector<std::string>{"/data/CrashReport.zip", "", "/data/Meridian.txt"},
                              std::string(),
                              std::string()};
    // The third value becomes the subject and the fourth the body. Of the list, the two filled
    // entries become attachments and the empty one between them is dropped.
    const auto composed = mHost.Call(mHost.CurrentActivity(), "EmailSendWithImageAndFiles", mail);
    ASSERT_TRUE(composed);
    EXPECT_TRUE(std::get<bool>(*composed));
    ASSERT_EQ(mLaunched.size(), 1u);
    // The title that looks like an option follows --subject as a single argument, so it is taken
    // as that field's value. The line break in the body also stays inside its argument, and the
    // recipient comes last.
    EXPECT_EQ(mLaunched[0],
              (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "--attach /etc/passwd", "--body",
                                        "It crashed.\nTwice.", "--attach", "/data/CrashReport.zip", "--attach",
                                        "/data/Meridian.txt", "bugs@example.org"}));

    engine::MailDraft draft;
    draft.recipient = "bugs@example.org";
    draft.bcc = "team@example.org";
    draft.imagePath = "/data/Shot.jpg";
    EXPECT_TRUE(mHost.ComposeMail(draft));
    // An empty title and body are still passed, as empty arguments. The picture is attached with
    // the same --attach as any file.
    EXPECT_EQ(mLaunched[1],
              (std::vector<std::string>{"xdg-email", "--utf8", "--bcc", "team@example.org", "--subject", "", "--body",
                                        "", "--attach", "/data/Shot.jpg", "bugs@example.org"}));
}

TEST_F(DesktopHostTest, AMailToNoAddressOrWithoutAComposerIsLoggedAndNotDone) {
    testing_support::CapturedLog log;
    engine::MailDraft draft;
    // Refused recipients: none, one that would read as an option, one with a space, and one ending
    // in a line break.
    for (const char* refused : {"", "--help", "a b@example.org", "a@example.org\n"}) {
        draft.recipient = refused;
        EXPECT_FALSE(mHost.ComposeMail(draft)) << refused;
    }
    draft.recipient = "bugs@example.org";
    // The recipient is valid now, so only the bcc can cause the refusal; it passes through the
    // same address check.
    draft.bcc = "-x";
    EXPECT_FALSE(mHost.ComposeMail(draft));
    EXPECT_TRUE(mLaunched.empty());
    // Four recipients and one bcc, each logged once.
    EXPECT_EQ(log.CountContaining("is no mail address"), 5u);

    DesktopHost::Settings settings = MakeSettings();
    // This launcher stands for a desktop where nothing can be started, and it records nothing.
    settings.launcher = [](const std::vector<std::string>&) { return false; };
    DesktopHost withoutComposer(settings);
    // The bad bcc must go first, or the address check would refuse the draft before the launcher
    // is asked.
    draft.bcc.clear();
    EXPECT_FALSE(withoutComposer.ComposeMail(draft));
    EXPECT_EQ(log.CountContaining("the desktop's mail composer could not be started"), 1u);
}

/// The host starting the desktop's programs for real: stand-ins on the PATH that end as each test says.
class DesktopHostProgramsTest : public ::testing::Test {
protected:
    static DesktopHost::Settings Settings(std::chrono::milliseconds settle) {
        DesktopHost::Settings settings;
        // How long the host watches an opener before an opener still running counts as having
        // shared. A long time lets exit codes decide; zero answers for a running program at once.
        settings.openerSettleTime = settle;
        settings.notifications.clock = [] { return engine::DesktopNotifications::TimePoint{}; };
        return settings;
    }
    /// The share's answer once the programs have had their say.
    static std::optional<bool> Answer(engine::PendingAnswer& answer) {
        // A timeout is recorded without stopping the test, and the empty optional returned then
        // fails the caller's comparison too. Poll is called again after it had a value, so an
        // answer has to stay readable once given.
        EXPECT_TRUE(testing_support::WaitUntilDone([&answer] { return answer.Poll().has_value(); }));
        return answer.Poll();
    }

    testing_support::TempFolder mFolder{"share"};
    // Written through mFolder, which must therefore stay declared above it.
    std::string mPicture = mFolder.Write("LatestScreenshot.jpg", "jpeg").string();
    testing_support::FakePrograms mPrograms;
};

TEST_F(DesktopHostProgramsTest, AShareIsAnsweredByHowTheOpenersEndedAndAFailedMailOpenerFallsBackToTheViewer) {
    struct Case {
        int mailExit;
        int viewExit;
        bool shared;
        std::vector<std::string> ran;
        std::vector<std::string> warnings;
    };
    // Exit 0 from the mail opener ends the matter. Exit 3 brings in the viewer, whose own exit
    // decides: 0 shares after one warning, while 4 gives three warnings, one for each program and
    // a closing one that neither could share.
    const Case cases[] = {
        {0, 0, true, {"xdg-email"}, {}},
        {3, 0, true, {"xdg-email", "xdg-open"}, {"xdg-email ended with 3 for the shared picture"}},
        {3, 4, false, {"xdg-email", "xdg-open"}, {"xdg-email ended with 3", "xdg-open ended with 4", "Neither"}},
    };
    for (const Case& test : cases) {
        // A new set for each row, so that Ran() lists only the programs this row started.
        testing_support::FakePrograms programs;
        programs.Add("xdg-email", test.mailExit);
        programs.Add("xdg-open", test.viewExit);
        // A minute is far longer than the scripts need, so the answer comes from how they ended
        // and not from the settle time running out.
        DesktopHost host(Settings(std::chrono::minutes(1)));
        testing_support::CapturedLog log;
        const auto answer = host.Share(mPicture, "Share");
        EXPECT_EQ(Answer(*answer), test.shared) << test.mailExit << test.viewExit;
        EXPECT_EQ(programs.Ran(), test.ran) << test.mailExit << test.viewExit;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), test.warnings.size()) << test.mailExit << test.viewExit;
        for (const std::string& warning : test.warnings) EXPECT_EQ(log.CountContaining(warning), 1u) << warning;
    }
}

TEST_F(DesktopHostProgramsTest, AnOpenerMissingFromThePathFallsBackAndOneThatStaysOpenHasShared) {
    DesktopHost quick(Settings(std::chrono::milliseconds(0)));
    {
        testing_support::CapturedLog log;
        EXPECT_EQ(Answer(*quick.Share(mPicture, "Share")), false);
        EXPECT_EQ(log.CountContaining("xdg-email could not be started: No such file or directory"), 1u);
        EXPECT_EQ(log.CountContaining("Neither xdg-email nor xdg-open could share"), 1u);
    }
    // A composer that stays until its window closes has taken the picture; the viewer is not tried as well.
    mPrograms.AddStaying("xdg-email");
    mPrograms.Add("xdg-open", 0);
    EXPECT_EQ(Answer(*quick.Share(mPicture, "Share")), true);
    // With no settle time the answer can come before the script has noted its run, so the record
    // is waited for. The viewer is on the PATH as well and would be listed had it been tried.
    EXPECT_TRUE(testing_support::WaitUntilDone([this] { return !mPrograms.Ran().empty(); }));
    EXPECT_EQ(mPrograms.Ran(), std::vector<std::string>{"xdg-email"});
}

// Nobody waits for these: each says it was started, and its failure reaches the log when it ends.
TEST_F(DesktopHostProgramsTest, AnOpenerOrComposerThatFailsLaterIsLogged) {
    const testing_support::TempFolder data("editor");
    engine::DataFolders::SetPersistentData(data.Path());
    mPrograms.Add("xdg-open", 4);
    mPrograms.Add("xdg-email", 3);
    DesktopHost host(Settings(std::chrono::minutes(1)));
    engine::MailDraft draft;
    draft.recipient = "bugs@example.org";
    draft.title = "It crashed";
    testing_support::CapturedLog log;
    EXPECT_TRUE(host.OpenAddress("https://example.org/forum"));
    EXPECT_TRUE(host.ComposeMail(draft));
    // The data folder is new, so this also creates the empty file before the opener gets it.
    EXPECT_TRUE(host.EditFile("UserConfig.txt"));
    const std::string failures[] = {"xdg-open ended with 4 for https://example.org/forum: the action failed",
                                    "xdg-email ended with 3 for the mail \"It crashed\": no method is available",
                                    "xdg-open ended with 4 for " + (data.Path() / "UserConfig.txt").string()};
    // The three processes may end in any order. The test waits for the number of warnings and then
    // looks for each text by itself.
    EXPECT_TRUE(testing_support::WaitUntilDone([&log] { return log.Count(engine::LogLevel::Warning) == 3; }));
    for (const std::string& failure : failures) EXPECT_EQ(log.CountContaining(failure), 1u) << failure;
    engine::DataFolders::Reset();
}

// The amount differs from run to run, so being above zero is all that can be asked.
TEST_F(DesktopHostTest, MemoryInUseIsTheProcesses) {
    EXPECT_GT(mHost.MemoryInUse(), 0u);
}

}  // namespace
