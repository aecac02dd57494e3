#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace testing_support {

/// A certificate and its key made by openssl for 127.0.0.1 and localhost, self-signed, so that it is its own
/// root: trust `cert` and it verifies, trust another and it does not.
struct TestCertificate {
    std::filesystem::path cert;
    std::filesystem::path key;

    static TestCertificate Make(const std::filesystem::path& folder, const std::string& name);
};

/// A real server on loopback, run by the loopback script as a child process and stopped when this goes. See
/// tests/support/loopback_servers.py for what each kind serves.
class LoopbackServer {
public:
    /// Files from `root` over HTTPS with the certificate (plain HTTP without one); each request is appended to
    /// `requestLog` when given.
    static LoopbackServer Http(const std::filesystem::path& root, const TestCertificate* certificate = nullptr,
                               const std::filesystem::path& requestLog = {});
    /// A relay demanding STARTTLS and the login, writing what it accepts into `mailFolder`.
    static LoopbackServer Smtp(const TestCertificate& certificate, const std::string& user, const std::string& password,
                               const std::filesystem::path& mailFolder);
    /// A relay whose greeting drips on for half a minute, a line at a time, faster than any stall check.
    static LoopbackServer SmtpDrip();

    LoopbackServer(LoopbackServer&& other) noexcept;
    LoopbackServer& operator=(LoopbackServer&&) = delete;
    ~LoopbackServer();

    int Port() const { return mPort; }
    /// "https://127.0.0.1:port" or "http://...".
    std::string Root() const;

private:
    explicit LoopbackServer(const std::vector<std::string>& arguments, bool tls);

    int mPid = -1;
    int mPort = 0;
    bool mTls = false;
};

/// The mails a loopback relay has accepted, in order: each as sent on the wire, with its envelope.
struct ReceivedMail {
    std::string content;
    std::string from;
    std::vector<std::string> to;
};
std::vector<ReceivedMail> ReadMails(const std::filesystem::path& mailFolder);

}  // namespace testing_support
