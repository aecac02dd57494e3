#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A mail as it goes on the wire: headers with their texts encoded, a plain-text body and attachments, all in
/// one MIME message.
class FMailMessage {
public:
    struct Attachment {
        std::string name;
        std::string contentType;
        std::string bytes;
    };

    std::string fromAddress;
    std::string fromName;
    std::string to;
    std::string replyTo;
    std::string subject;
    std::string body;
    std::vector<Attachment> attachments;

    /// Headers and parts, lines ended by CRLF. A blind copy never appears in it.
    std::string Compose() const;

    /// Line breaks become blanks, and a text that is not plain printable ASCII becomes encoded words.
    static std::string EncodeHeaderText(std::string_view text);
    /// A plain address: one "@", no blanks, line breaks or angle brackets.
    static bool IsPlainAddress(std::string_view address);
    static std::string ContentTypeOf(std::string_view fileName);
};

}  // namespace game
