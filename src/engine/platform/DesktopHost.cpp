/*
 * Answers on a desktop the calls that the game would make to Java objects and to the phone's
 * services. Each Java object is a handle into a table of class names and functions; Call finds the
 * function under the lock and runs it outside. The SDK's sign-in check is answered with a local
 * profile, sent as an event to the callback registered earlier. Sharing, mail, editing and opening
 * addresses check their input and then start the desktop's own programs. One mutex guards the
 * table, the callback, the profile's locale and the crash reporter's state.
 */
#include "engine/platform/DesktopHost.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/LogText.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileAddress.h"
#include "engine/resources/DataFolders.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Matched letter for letter against the start of the address, so the scheme must be in lower case.
constexpr std::string_view cAllowedSchemes[] = {"http://", "https://", "mailto:"};
constexpr std::size_t cMaxAddressLength = 2048;

// Null both for a missing argument and for one of another type, so callers need a single check.
// The pointer leads into args and is good only as long as they are.
const std::string* StringArg(JavaArgs args, std::size_t index) {
    return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

// A missing or differently typed argument gives the empty object, the same value that NewObject
// gives for an unknown class.
JavaObject ObjectArg(JavaArgs args, std::size_t index) {
    if (index >= args.size()) return {};
    if (const auto* value = std::get_if<JavaObject>(&args[index])) return *value;
    return {};
}

struct LocaleParts {
    std::string language;
    std::string country;
};

// Splits at the first dash only: "en-US" gives "en" and "US", "en" gives "en" and no country, and
// "zh-Hans-CN" gives "zh" and "Hans-CN".
LocaleParts SplitLocale(std::string_view locale) {
    const auto dash = locale.find('-');
    if (dash == std::string_view::npos) return {std::string(locale), ""};
    return {std::string(locale.substr(0, dash)), std::string(locale.substr(dash + 1))};
}

Json ProfileJson(const std::string* profileId, std::string_view locale) {
    // The SDK writes an absent profile as one whose strings are all empty.
    const LocaleParts parts = SplitLocale(profileId ? locale : std::string_view());
    // The ordered JSON type writes the keys in the order they are set here.
    Json profile;
    profile["playerProfileId"] = profileId ? *profileId : "";
    profile["loggingId"] = profileId ? *profileId : "";
    profile["halcyonAccessToken"] = "";
    // The library reads a list made up of pairs that begin with a string as an object, so this
    // becomes an object of three keys and not an array.
    profile["locale"] = {{"language", parts.language}, {"country", parts.country}, {"variant", ""}};
    return profile;
}

/// Not empty, not too long, and no space or control character anywhere.
bool IsPrintableAddress(std::string_view address) {
    if (address.empty() || address.size() > cMaxAddressLength) return false;
    return std::all_of(address.begin(), address.end(), [](char c) {
        // Read as unsigned, because a plain char may be signed: the bytes of a non-ASCII UTF-8
        // letter would then be negative, fall below the space and be refused.
        const auto byte = static_cast<unsigned char>(c);
        constexpr unsigned char cDelete = 0x7F;
        return byte > ' ' && byte != cDelete;
    });
}

bool IsOpenableAddress(std::string_view address) {
    if (!IsPrintableAddress(address)) return false;
    return std::any_of(std::begin(cAllowedSchemes), std::end(cAllowedSchemes),
                       [address](std::string_view scheme) { return address.starts_with(scheme); });
}

// A file address is opened only for a file that the game ships, so that an address from a link or a setting
// cannot hand the desktop's opener anything else on the machine.
bool IsShippedFileAddress(std::string_view address) {
    const std::optional<std::filesystem::path> path = PathOfFileAddress(address);
    if (!path) return false;
    std::error_code error;
    // Canonical paths have their links and ".." steps resolved, so the comparison below is about
    // where the file really lies. It fails for a file that does not exist, which refuses the
    // address.
    const std::filesystem::path file = std::filesystem::canonical(*path, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return false;
    const std::filesystem::path assets = std::filesystem::canonical(Resources::AssetsFolder(), error);
    if (error) return false;
    // Compared name by name and not as text, so "/g/assets2/a" does not count as inside
    // "/g/assets". The file must have at least one name beyond the folder's.
    const auto [inAssets, inFile] = std::mismatch(assets.begin(), assets.end(), file.begin(), file.end());
    return inAssets == assets.end() && inFile != file.end();
}

/// A mail address that the composer's command line takes as an address: printable, and not an option.
bool IsPlainMailAddress(std::string_view address) {
    // The first test also rules out an empty address, without which front() would not be allowed.
    return IsPrintableAddress(address) && address.front() != '-';
}

/// The desktop's mail composer, filled in: each field one argument of its own, so no text is read as an option.
std::vector<std::string> MailComposerCommand(const MailDraft& draft) {
    // With only a recipient r, title t and body b this gives: xdg-email --utf8 --subject t --body
    // b r. Title, body and paths each follow an option as its value, while the recipient stands
    // bare at the end, which is why ComposeMail refuses one that begins with a dash.
    std::vector<std::string> command{"xdg-email", "--utf8"};
    if (!draft.bcc.empty()) command.insert(command.end(), {"--bcc", draft.bcc});
    command.insert(command.end(), {"--subject", draft.title, "--body", draft.body});
    if (!draft.imagePath.empty()) command.insert(command.end(), {"--attach", draft.imagePath});
    for (const std::string& file : draft.files)
        if (!file.empty()) command.insert(command.end(), {"--attach", file});
    command.push_back(draft.recipient);
    return command;
}

/// A picture on its way to the desktop's mail opener, or else its viewer; the answer once one has taken it or both
/// have failed, which is logged.
class SharedPicture final : public PendingAnswer {
public:
    SharedPicture(const std::filesystem::path& picture, DesktopOpener::Launcher launcher,
                  std::chrono::milliseconds settle)
        : mPicture(picture.string()),
          mOpeners({{"xdg-email", "--attach", mPicture}, {"xdg-open", mPicture}}, "the shared picture " + mPicture,
                   std::move(launcher), settle) {}

    std::optional<bool> Poll() override {
        const std::optional<bool> shared = mOpeners.Poll();
        // No answer yet is passed on as none; the flag keeps further polls after a failure from
        // logging it again.
        if (shared && !*shared && !mToldFailure) {
            mToldFailure = true;
            Log::Warning("Neither xdg-email nor xdg-open could share {}", mPicture);
        }
        return shared;
    }

private:
    // Must stay declared before mOpeners, whose initializer reads it: members are built in the
    // order of their declaration.
    std::string mPicture;
    DesktopOpener mOpeners;
    bool mToldFailure = false;
};

/// The full path of a file inside the folder, from a path below it or a full path; none for anything that would
/// leave the folder.
std::optional<std::filesystem::path> FileInFolder(std::string_view filename, const std::filesystem::path& folder) {
    if (filename.empty()) return std::nullopt;
    // Works on the text of the paths alone, so the file need not exist yet; EditFile relies on
    // this to make a new one.
    const std::filesystem::path base = std::filesystem::absolute(folder).lexically_normal();
    const std::filesystem::path given(filename);
    const std::filesystem::path full = (given.is_absolute() ? given : base / given).lexically_normal();
    const std::filesystem::path inside = full.lexically_relative(base);
    // With the folder "/d/save", "a/../b.txt" comes to "b.txt" and is taken, "../x" still begins
    // with ".." and is refused, and "." is the folder itself. The empty test must come first, as
    // begin() is read after it.
    if (inside.empty() || inside == "." || *inside.begin() == "..") return std::nullopt;
    return full;
}

}  // namespace

DesktopHost::DesktopHost(Settings settings)
    : mSettings(std::move(settings)), mNotifications(std::make_unique<DesktopNotifications>(mSettings.notifications)) {
    // Starts as the configured locale; setLocale changes this copy and leaves the settings as they
    // were.
    mProfileLocale = mSettings.locale;
    // The function holds a pointer to this host, as the SDK object's does, so neither may be
    // called once the host is gone.
    mActivity = Register("android.app.Activity",
                         [this](std::string_view method, JavaArgs args) { return CallActivity(method, args); });
}

JavaObject DesktopHost::Register(std::string className, Method method) {
    std::lock_guard lock(mMutex);
    // Handles count upwards, so one that was released does not come to mean a newer object.
    const JavaObject object{mNextHandle++};
    mObjects.emplace(object.handle, Entry{std::move(className), std::move(method)});
    return object;
}

JavaObject DesktopHost::NewObject(std::string_view className, JavaArgs /*args*/) {
    // The SDK is the one class that can be constructed; anything else gives an empty object and a
    // warning.
    if (className == cSdkClass) return MakeSdk();
    Log::Warning("no Java class {} on this desktop", className);
    return {};
}

std::optional<JavaValue> DesktopHost::Call(JavaObject object, std::string_view method, JavaArgs args) {
    Method call;
    std::string className;
    {
        std::lock_guard lock(mMutex);
        const auto found = mObjects.find(object.handle);
        if (found == mObjects.end()) {
            Log::Warning("Java call {} on an object that does not exist", method);
            return std::nullopt;
        }
        // Both are copied out, so the call goes on undisturbed if the object is released
        // meanwhile, even by its own method.
        call = found->second.method;
        className = found->second.className;
    }
    // Called outside the lock: a proxy's handler may well call back into the host.
    auto result = call(method, args);
    // An empty optional means that there is no such method; a method without a result gives an
    // empty JavaValue instead, which is no failure.
    if (!result) Log::Warning("Java class {} has no method {} on this desktop", className, method);
    return result;
}

std::optional<JavaValue> DesktopHost::CallStatic(std::string_view className, std::string_view method,
                                                 JavaArgs /*args*/) {
    // Each call registers a new object, which stays in the table until it is released. It carries
    // the configured locale, not one chosen later through setLocale.
    if (className == cLocaleClass && method == "getDefault") return MakeLocale(DefaultLocale());
    Log::Warning("no static Java method {}.{} on this desktop", className, method);
    return std::nullopt;
}

JavaObject DesktopHost::CurrentActivity() {
    return mActivity;
}

JavaObject DesktopHost::NewProxy(std::string_view interfaceName, JavaProxyHandler handler) {
    // The handler lives in the table like any other method, so the host reaches the game's
    // callback through the same Call that the game uses. It is destroyed once the proxy is
    // released and no call is still running it.
    return Register(std::string(interfaceName),
                    [handler = std::move(handler)](std::string_view method, JavaArgs args) -> std::optional<JavaValue> {
                        return handler(method, args);
                    });
}

void DesktopHost::Release(JavaObject object) {
    std::lock_guard lock(mMutex);
    // The activity is handed out again and again under one handle, so a caller's release must not
    // remove it. Releasing an unknown handle does nothing.
    if (object != mActivity) mObjects.erase(object.handle);
}

JavaObject DesktopHost::MakeSdk() {
    // Several SDK objects may exist, but they share the host's one callback and profile locale.
    return Register(std::string(cSdkClass),
                    [this](std::string_view method, JavaArgs args) { return CallSdk(method, args); });
}

JavaObject DesktopHost::MakeLocale(std::string locale) {
    // The locale is held by value, so an object already given out keeps its answer. For "en-US",
    // toString gives "en_US"; without a country it gives the language alone.
    return Register(std::string(cLocaleClass),
                    [locale = std::move(locale)](std::string_view method, JavaArgs) -> std::optional<JavaValue> {
                        const LocaleParts parts = SplitLocale(locale);
                        if (method == "toString")
                            return parts.country.empty() ? parts.language : parts.language + "_" + parts.country;
                        if (method == "getLanguage") return parts.language;
                        if (method == "getCountry") return parts.country;
                        if (method == "getVariant") return std::string();
                        return std::nullopt;
                    });
}

JavaObject DesktopHost::MakeCrashReporterConfig() {
    return Register("CrashReporterConfig",
                    [key = mSettings.crashReporterKey, guid = mSettings.profileId](
                        std::string_view method, JavaArgs) -> std::optional<JavaValue> {
                        if (method == "getProjectId") return key;
                        if (method == "getGuid") return guid;
                        if (method == "getAbTestCount") return std::int32_t{0};
                        return std::nullopt;
                    });
}

std::optional<JavaValue> DesktopHost::CallSdk(std::string_view method, JavaArgs args) {
    if (method == "init") return JavaValue{};
    if (method == "registerHalcyonCallback") {
        std::lock_guard lock(mMutex);
        // A call without an object clears the callback, and later sign-in checks then find nobody
        // to answer.
        mSdkCallback = ObjectArg(args, 0);
        return JavaValue{};
    }
    if (method == "getCrashReporterConfig") return MakeCrashReporterConfig();
    if (method == "getHcgSdkVersion" || method == "getKilnSdkVersion") return std::string(cVersion);
    if (method == "checkUserAuth") {
        // Called without the lock, since it takes the lock itself and then runs the callback. The
        // event arrives before checkUserAuth returns.
        SendUserState();
        return JavaValue{};
    }
    if (method == "showHalcyonMenu" || method == "hideHalcyonMenu") {
        // A desktop has no overlay menu: the title page asks for it on every arrival, which is no fault.
        Log::Info("The platform's overlay menu has no place on this desktop; {} does nothing", method);
        return JavaValue{};
    }
    if (method == "setLocale") {
        const std::string* language = StringArg(args, 0);
        const std::string* country = StringArg(args, 1);
        // The language is required and the country is not: "fr" with "CA" gives "fr-CA", "fr" with
        // an empty country gives "fr". The next sign-in event carries the new value.
        if (!language) return std::nullopt;
        std::lock_guard lock(mMutex);
        mProfileLocale = country && !country->empty() ? *language + "-" + *country : *language;
        return JavaValue{};
    }
    return std::nullopt;
}

std::optional<JavaValue> DesktopHost::CallActivity(std::string_view method, JavaArgs args) {
    if (method == "getApplicationContext") return mActivity;
    if (method == DesktopNotifications::cClearAllMethod) {
        ClearNotifications();
        return JavaValue{};
    }
    if (method == DesktopNotifications::cCreateMethod) {
        const std::string* message = StringArg(args, 0);
        // The variant is not converted: seconds given as an integer count as missing, and the call
        // is then answered as an unknown method.
        const float* seconds = args.size() > 1 ? std::get_if<float>(&args[1]) : nullptr;
        if (!message || !seconds) return std::nullopt;
        ScheduleNotification(*message, *seconds);
        return JavaValue{};
    }
    if (method == "EmailSendWithImageAndFiles") {
        MailDraft draft;
        // The order here is the order of the method's first five arguments; the quality is the
        // sixth and the file list the seventh. Any that is missing or of another type leaves the
        // draft's default, so the call still goes through to ComposeMail's checks.
        std::string* fields[] = {&draft.recipient, &draft.bcc, &draft.title, &draft.body, &draft.imagePath};
        for (std::size_t i = 0; i < std::size(fields); ++i)
            if (const std::string* value = StringArg(args, i)) *fields[i] = *value;
        if (const float* quality = args.size() > 5 ? std::get_if<float>(&args[5]) : nullptr)
            draft.jpegQuality = *quality;
        if (const auto* files = args.size() > 6 ? std::get_if<std::vector<std::string>>(&args[6]) : nullptr)
            draft.files = *files;
        return ComposeMail(draft);
    }
    if (method == cEditFileMethod) {
        const std::string* filename = StringArg(args, 0);
        if (!filename) return std::nullopt;
        return EditFile(*filename);
    }
    return std::nullopt;
}

void DesktopHost::SendUserState() {
    JavaObject callback;
    std::string locale;
    bool sentBefore = false;
    {
        // Everything needed is taken in one hold of the lock, which is let go before the callback
        // runs, as the callback may call the host again.
        std::lock_guard lock(mMutex);
        callback = mSdkCallback;
        locale = mProfileLocale;
        sentBefore = mSentProfile;
        mSentProfile = true;
    }
    if (!callback) {
        Log::Warning("a sign-in check before the SDK's callback was registered has nobody to answer");
        return;
    }
    Log::Info("Signing in the local profile {} ({})", mSettings.profileId, locale);
    // The first event has no previous profile, which is written with empty strings; later ones
    // name the same local profile as both previous and current.
    const std::string event = UserStateEvent(&mSettings.profileId, sentBefore ? &mSettings.profileId : nullptr, locale);
    const JavaValue argument = event;
    // The span covers the single local value, which outlives the call because the callback runs
    // right here.
    Call(callback, "onHlcEvent", std::span(&argument, 1));
}

std::string DesktopHost::UserStateEvent(const std::string* currentProfileId, const std::string* previousProfileId,
                                        std::string_view locale) {
    Json state;
    state["currentProfile"] = ProfileJson(currentProfileId, locale);
    state["previousProfile"] = ProfileJson(previousProfileId, locale);
    Json event;
    event["eventId"] = "onUserStateChange";
    // The state goes in as text, JSON within JSON, so the receiver parses the event first and then
    // its eventMsg.
    event["eventMsg"] = state.dump();
    return event.dump();
}

std::unique_ptr<PendingAnswer> DesktopHost::Share(const std::filesystem::path& picture, std::string_view chooserText) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(picture, error);
    if (error || !std::filesystem::is_regular_file(full, error)) {
        Log::Warning("There is no picture to share at {}", picture.string());
        // Callers get an answer object on every path; here it already holds the refusal.
        return PendingAnswer::Known(false);
    }
    // A desktop has no share sheet: a new mail with the picture attached comes nearest, and without a mail opener
    // the picture opens in the desktop's viewer, from which it can be passed on. The path is a full one, so that
    // neither opener can take it for an option.
    Log::Info("{}: {}", chooserText, full.string());
    // Nothing is decided yet: the answer comes from polling the returned object, which tries the
    // mail opener and then the viewer.
    return std::make_unique<SharedPicture>(full, mSettings.launcher, mSettings.openerSettleTime);
}

// True means that the composer was started, not that the mail was sent; the player may still close
// it.
bool DesktopHost::ComposeMail(const MailDraft& draft) {
    if (!IsPlainMailAddress(draft.recipient) || (!draft.bcc.empty() && !IsPlainMailAddress(draft.bcc))) {
        // The message names the address at fault: when the recipient passes the test, it can only
        // be the bcc.
        Log::Warning("not composing the mail \"{}\": '{}' is no mail address", draft.title,
                     IsPlainMailAddress(draft.recipient) ? draft.bcc : draft.recipient);
        return false;
    }
    // The picture goes as it is: a desktop composer attaches files and does not re-encode them.
    if (DesktopOpener::StartAndLetGo(MailComposerCommand(draft), "the mail \"" + draft.title + "\"",
                                     mSettings.launcher))
        return true;
    Log::Warning("the desktop's mail composer could not be started for \"{}\"", draft.title);
    return false;
}

bool DesktopHost::ScheduleNotification(std::string_view message, float secondsFromNow) {
    // Copied into a string, since the view may not outlast this call.
    mNotifications->Schedule(std::string(message), secondsFromNow);
    return true;
}

bool DesktopHost::ClearNotifications() {
    mNotifications->ClearAll();
    return true;
}

bool DesktopHost::EditFile(std::string_view filename) {
    // The name comes from the game's call, so it is first held to the persistent-data folder; both
    // a path relative to it and a full path inside it are taken.
    const auto file = FileInFolder(filename, DataFolders::PersistentData());
    if (!file) {
        Log::Warning("not editing '{}': only files of the persistent-data folder are opened for editing", filename);
        return false;
    }
    std::error_code error;
    // Its error is not looked at: if the folder could not be made, opening the file just below
    // fails and is reported there.
    std::filesystem::create_directories(file->parent_path(), error);
    // Opened for appending: a missing file is made empty, an existing one is left as it is.
    if (!std::ofstream(*file, std::ios::app)) {
        Log::Warning("{} could not be made for editing", file->string());
        return false;
    }
    // The path is absolute and so starts with a slash, which keeps the opener from reading it as
    // an option.
    if (DesktopOpener::StartAndLetGo({"xdg-open", file->string()}, file->string(), mSettings.launcher)) return true;
    Log::Warning("the desktop's opener could not be started to edit {}", file->string());
    return false;
}

bool DesktopHost::StartCrashReporter(const CrashReporterSetup& setup) {
    std::lock_guard lock(mMutex);
    mCrashReporter = setup;
    // Starting again begins afresh: the new setup replaces the old one and earlier breadcrumbs are
    // dropped.
    mBreadcrumbs.clear();
    Log::Info("The crash reporter keeps {} breadcrumbs for user {}; its reports stay in this log", setup.maxBreadcrumbs,
              setup.userId);
    return true;
}

bool DesktopHost::ReportHandledError(std::string_view description) {
    std::lock_guard lock(mMutex);
    if (!mCrashReporter) {
        Log::Warning("A handled error before the crash reporter started is not reported ({})", description);
        return false;
    }
    // Built up as one text and logged in one go, so that other threads' messages cannot fall
    // between its lines. Facts come first, as "tab.key: value", then the breadcrumbs from oldest
    // to newest.
    std::string report = fmt::format("Handled error (reported here only): {}", description);
    for (const auto& [tab, facts] : mCrashReporter->tabs)
        for (const auto& [key, value] : facts) report += fmt::format("\n  {}.{}: {}", tab, key, value);
    for (const std::string& crumb : mBreadcrumbs) report += "\n  breadcrumb: " + crumb;
    Log::Warning("{}", report);
    return true;
}

bool DesktopHost::LeaveBreadcrumb(std::string_view message) {
    std::lock_guard lock(mMutex);
    if (!mCrashReporter) {
        Log::Warning("A breadcrumb before the crash reporter started is dropped ({})", message);
        return false;
    }
    // Raised to zero before the cast, because a negative number would turn into a huge size and
    // nothing would ever be dropped. With a limit of 2, the crumbs a, b, c leave b and c; with 0
    // the new one goes again at once.
    const std::size_t keep = static_cast<std::size_t>(std::max(mCrashReporter->maxBreadcrumbs, 0));
    mBreadcrumbs.emplace_back(message);
    while (mBreadcrumbs.size() > keep) mBreadcrumbs.pop_front();
    return true;
}

std::vector<std::string> DesktopHost::Breadcrumbs() const {
    // A copy is made under the lock, so the caller can go through it while new breadcrumbs come
    // in.
    std::lock_guard lock(mMutex);
    return {mBreadcrumbs.begin(), mBreadcrumbs.end()};
}

bool DesktopHost::OpenAddress(std::string_view address) {
    // Web and mail addresses pass on their form alone; the check that touches the disk runs only
    // when that fails.
    if (!IsOpenableAddress(address) && !IsShippedFileAddress(address)) {
        Log::Warning("not opening '{}': only http, https and mailto addresses and the game's own files are opened",
                     LogText::Escape(address));
        return false;
    }
    if (DesktopOpener::StartAndLetGo({"xdg-open", std::string(address)}, std::string(address), mSettings.launcher))
        return true;
    Log::Warning("the desktop's opener could not be started for {}", LogText::Escape(address));
    return false;
}

// Reads the settings and takes no lock; the locale that setLocale changes is the one ProfileLocale
// gives.
std::string DesktopHost::DefaultLocale() {
    return mSettings.locale;
}

std::uint64_t DesktopHost::MemoryInUse() const {
    return Device::MemoryInUse();
}

std::string DesktopHost::ProfileLocale() const {
    std::lock_guard lock(mMutex);
    return mProfileLocale;
}

}  // namespace engine
