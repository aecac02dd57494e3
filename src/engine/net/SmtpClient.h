#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// One mail to hand to a relay: where to deliver it, as whom, and the whole message as it goes on the wire.
struct MailDelivery {
    std::string host;
    int port = 0;
    std::string userName;
    std::string password;
    std::string from;
    /// Every address the relay delivers to, blind copies included.
    std::vector<std::string> recipients;
    /// Headers and body, lines ended by CRLF.
    std::string message;
};

/// Delivers mail through a relay that must offer TLS: the connection is upgraded before the login, and the
/// relay's certificate and host name are verified against the trusted roots (`Net::TrustedRoots`).
class SmtpClient {
public:
    /// Called once with an empty text on success, else with what went wrong.
    using Completion = std::function<void(const std::string& error)>;

    /// Delivers now, holding the calling thread; empty on success, else what went wrong.
    static std::string SendBlocking(const MailDelivery& mail);
    /// Delivers on the network thread, which then calls `done`.
    static void SendAsync(MailDelivery mail, Completion done);
};

}  // namespace engine
