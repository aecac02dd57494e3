/*
 * Builds a complete MIME mail as one string: headers, a base64 text part, one base64 part per
 * attachment and a closing boundary. Free text loses its line breaks and is then quoted or encoded
 * before it enters a header. Addresses are written as they stand, so callers need to pass them
 * through IsPlainAddress before Compose.
 */
#include "services/reports/FMailMessage.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/FCoreUtil.h"

namespace game {
namespace {

constexpr std::size_t cBase64LineLength = 76;
/// Bytes of text per encoded word, so that each word stays within 75 characters.
constexpr std::size_t cEncodedWordBytes = 45;
/// Plain header texts longer than this are encoded, so that no line grows past the limit of 998.
constexpr std::size_t cLongestPlainHeader = 900;
constexpr const char* cCrlf = "\r\n";

std::string Base64(std::string_view bytes) {
    return core::FCoreUtil::EncodeBase64({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

std::string Base64Lines(std::string_view bytes) {
    const std::string encoded = Base64(bytes);
    std::string lines;
    // Each line, the last included, ends in CRLF, so a boundary can follow directly. 100 bytes
    // encode to 136 characters: one line of 76 and one of 60.
    for (std::size_t at = 0; at < encoded.size(); at += cBase64LineLength)
        lines += encoded.substr(at, cBase64LineLength) + cCrlf;
    return lines;
}

bool IsPrintableAscii(std::string_view text) {
    // Bytes of UTF-8 sequences fail whether char is signed or not: as negative values they fall
    // below the space, as large ones above the tilde.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::string WithoutLineBreaks(std::string_view text) {
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The CR of a pair is dropped and its LF becomes the space, so "a\r\nb" gives "a b" with
        // one space. A break left in would end the header line early.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        flat += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return flat;
}

std::string EncodedWords(std::string_view text) {
    std::string words;
    std::size_t at = 0;
    while (at < text.size()) {
        // 45 bytes make 60 base64 characters, 72 with the 12 of the wrapping. If a two-byte
        // character fills bytes 44 and 45, the end moves from 45 to 44. Stopping at one byte past
        // the start keeps the loop advancing on malformed text.
        std::size_t end = std::min(text.size(), at + cEncodedWordBytes);
        // Never split a character: back off while the next byte continues the one before.
        while (end < text.size() && end > at + 1 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        // A CRLF and a space continue the header on a new line; mail readers drop the gap between
        // neighbouring encoded words, so the text joins up again.
        if (!words.empty()) words += "\r\n ";
        words += "=?UTF-8?B?" + Base64(text.substr(at, end - at)) + "?=";
        at = end;
    }
    return words;
}

/// A display name: quoted when plain, else encoded.
std::string Phrase(std::string_view name) {
    const std::string flat = WithoutLineBreaks(name);
    if (!IsPrintableAscii(flat) || flat.size() > cLongestPlainHeader) return EncodedWords(flat);
    std::string quoted = "\"";
    for (const char c : flat) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

/// A file name as a header parameter: quoted, without the characters that would end it.
std::string ParameterValue(std::string_view name) {
    std::string value;
    for (const char c : WithoutLineBreaks(name))
        if (c != '"' && c != '\\') value += c;
    return "\"" + value + "\"";
}

std::string NewBoundary() {
    const core::FGuid random = core::FCoreUtil::GenerateRandomGuid();
    // The parts are base64, which has no '-' or '_', so their contents cannot contain the
    // boundary.
    return "=_part_" + core::FCoreUtil::HexString(random);
}

}  // namespace

std::string FMailMessage::EncodeHeaderText(std::string_view text) {
    const std::string flat = WithoutLineBreaks(text);
    if (IsPrintableAscii(flat) && flat.size() <= cLongestPlainHeader) return flat;
    return EncodedWords(flat);
}

bool FMailMessage::IsPlainAddress(std::string_view address) {
    // An empty address stops here with a count of zero, which front() and back() below rely on.
    if (std::count(address.begin(), address.end(), '@') != 1) return false;
    if (address.front() == '@' || address.back() == '@') return false;
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return c <= ' ' || c == '<' || c == '>' || c == '"' || c == ',' || c == '\x7f'; });
}

std::string FMailMessage::ContentTypeOf(std::string_view fileName) {
    const std::string extension = std::filesystem::path(fileName).extension().string();
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".png") return "image/png";
    return "application/octet-stream";
}

// g++ 12 at -O2 wrongly warns that joining a literal's string with more text by + overruns the string's inline
// buffer; the join grows the buffer first.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
std::string FMailMessage::Compose() const {
    const std::string boundary = NewBoundary();
    // Cut to whole seconds so that the Date header's seconds carry no fraction. The system clock
    // counts in UTC, which is why the offset is written as a fixed +0000.
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const core::FGuid id = core::FCoreUtil::GenerateRandomGuid();
    const std::string domain = fromAddress.substr(fromAddress.find('@') + 1);

    std::string mail;
    mail += "From: " + Phrase(fromName) + " <" + fromAddress + ">" + cCrlf;
    mail += "To: " + to + cCrlf;
    mail += "Reply-To: " + replyTo + cCrlf;
    mail += "Subject: " + EncodeHeaderText(subject) + cCrlf;
    mail += fmt::format("Date: {:%a, %d %b %Y %H:%M:%S} +0000{}", now, cCrlf);
    mail += "Message-ID: <" + core::FCoreUtil::HexString(id) + "@" + domain + ">" + cCrlf;
    // The literal is made a std::string first because two character pointers cannot be joined with
    // +.
    mail += std::string("MIME-Version: 1.0") + cCrlf;
    // The second CRLF is the blank line that ends the headers; each part below closes its own
    // headers likewise.
    mail += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + cCrlf + cCrlf;

    mail += "--" + boundary + cCrlf;
    mail += std::string("Content-Type: text/plain; charset=utf-8") + cCrlf;
    mail += std::string("Content-Transfer-Encoding: base64") + cCrlf + cCrlf;
    mail += Base64Lines(body);
    for (const Attachment& attachment : attachments) {
        mail += "--" + boundary + cCrlf;
        mail += "Content-Type: " + attachment.contentType + "; name=" + ParameterValue(attachment.name) + cCrlf;
        mail += "Content-Disposition: attachment; filename=" + ParameterValue(attachment.name) + cCrlf;
        mail += std::string("Content-Transfer-Encoding: base64") + cCrlf + cCrlf;
        mail += Base64Lines(attachment.bytes);
    }
    // The trailing "--" marks the end of the last part and must follow all attachments.
    mail += "--" + boundary + "--" + cCrlf;
    return mail;
}
#pragma GCC diagnostic pop

}  // namespace game
