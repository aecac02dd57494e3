#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FConfigSystem.h"

namespace game {

/// Sends the bug-report mails: composed in the game and delivered through the SMTP relay over TLS with a login,
/// or handed to the phone's mail composer.
class FEmail {
public:
    /// The relay's port; only tests reach another (`UsePortForTests`).
    static constexpr int cSmtpPort = 587;
    /// Where the relay account's password comes from. It is never a setting: settings are mailed with reports.
    static constexpr const char* cPasswordVariable = "MERIDIAN_SMTP_PASSWORD";
    static constexpr const char* cDefaultDisplayName = "Meridian BugReport";
    static constexpr const char* cDisplayNameSuffix = " (MeridianBugReport)";

    // Settings. The defaults name nobody, so that a game as shipped mails nobody.
    static inline std::string SenderEmail = "bugreports@example.invalid";
    static inline std::string SmtpUserName = "bugreports@example.invalid";
    static inline std::string SmtpHost = "smtp.example.invalid";
    /// The settings above, for the configuration system; the password is not among them.
    static std::vector<core::FConfigMember> ConfigMembers();
    static std::string SmtpPassword();

    /// The reporter's name from the player data, empty when there is none; the shell fills it in.
    static inline std::function<std::string()> ReporterName;

    /// Composes and sends; true when sent (blocking) or handed to the background send.
    static bool APISendWithImageAndFiles(const std::string& recipient, const std::string& bccRecipient,
                                         const std::string& title, const std::string& body,
                                         const std::string& imageFilename, float jpgCompressionQuality,
                                         const std::vector<std::string>& additionalFiles, const std::string& sendMethod,
                                         const std::string& cancelMethod, bool allowAsync);
    /// Logs how a background send ended; `userToken` is the mail's title.
    static void SendCompleted(bool cancelled, const std::optional<std::string>& error, const std::string& userToken);

    static bool CanShowComposer() { return true; }
    static bool ShowComposerWithImageAndFiles(const std::string& recipient, const std::string& bccRecipient,
                                              const std::string& title, const std::string& body,
                                              const std::string& imageFilename, float jpgCompressionQuality,
                                              const std::vector<std::string>& additionalFiles,
                                              const std::string& sendMethod, const std::string& cancelMethod,
                                              bool allowAsync);

    static void UsePortForTests(int port) { sPort = port; }
    static int Port() { return sPort; }
    /// Background sends not yet ended.
    static int SendsInFlight() { return sInFlight.load(std::memory_order_acquire); }

private:
    static inline int sPort = cSmtpPort;
    static inline std::atomic<int> sInFlight = 0;
};

}  // namespace game
