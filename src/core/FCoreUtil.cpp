/*
 * Gathers stateless helpers for text, hashes, byte encodings, XML, files, time spans and checked
 * method calls. The public hash functions are thin wrappers over the two Digest overloads, and the
 * dated listings and the purge build on GetFiles through DatedFiles. Failure is reported in
 * different ways: hashing a stream or file throws, the decoders and file listings return no value,
 * and SafeInvoke logs and returns an empty result. Text is handled as UTF-8 bytes, with utf8proc
 * used where character classes or case matter.
 */
#include "core/FCoreUtil.h"

#include <netdb.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utf8proc.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <system_error>

#include "core/FXmlElementExtensions.h"
#include "math/FRandom.h"

namespace core {

namespace {

constexpr std::size_t cCopyBlockBytes = 16384;
constexpr std::size_t cHashBlockBytes = 16384;

// Hashes a block of memory in one call. The buffer starts at the digest's size and is cut to the
// length the library reports.
FBytes Digest(const EVP_MD* md, std::span<const std::uint8_t> bytes) {
    FBytes out(EVP_MD_size(md));
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, md, nullptr);
    out.resize(length);
    return out;
}

// Hashes from the stream's current position to its end, one block at a time, so a large file never
// has to fit in memory.
FBytes Digest(const EVP_MD* md, std::istream& stream) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), md, nullptr);
    std::vector<char> block(cHashBlockBytes);
    while (stream) {
        stream.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = stream.gcount();
        // The last read usually falls short and sets the fail state, yet gcount still holds its
        // bytes. They are hashed before the loop condition ends the loop.
        if (got <= 0) break;
        EVP_DigestUpdate(context.get(), block.data(), static_cast<std::size_t>(got));
    }
    // Reaching the end also stops the loop, so only the bad state tells a real read error from a
    // normal finish. Without this test a partial hash would pass for a whole one.
    if (stream.bad()) throw std::runtime_error("read failure while hashing");
    FBytes out(EVP_MD_size(md));
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), out.data(), &length);
    out.resize(length);
    return out;
}

FBytes DigestFile(const EVP_MD* md, const std::string& filename) {
    // Binary mode, so that the bytes hashed are exactly those on disk.
    std::ifstream file(filename, std::ios::binary);
    if (!file) throw std::runtime_error("could not open " + filename);
    return Digest(md, file);
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Replaces from left to right in one pass. The search text must not be empty, since an empty one
// is found at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Steps over the inserted text so that it is not searched again. Replacing "\n" by "\r\n"
        // would otherwise find its own line feed for ever.
        pos += to.size();
    }
    return text;
}

// Length of the UTF-8 sequence that starts with this byte; 1 for a stray continuation byte.
int Utf8SequenceLength(unsigned char lead) {
    // Tested from the highest lead byte down, because each lower limit also holds for the longer
    // sequences.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

constexpr std::string_view cBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The place in the alphabet is the six-bit value: 'A' is 0, 'a' is 26 and '/' is 63. The padding
// sign is not in the alphabet and gives -1.
int Base64Value(char c) {
    const auto pos = cBase64Alphabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

std::string Padded(long long value, int digits) {
    // The width is a minimum: 7 in two digits gives "07", while 123 stays "123". A negative width
    // counts as 0, as the formatter would refuse it.
    return fmt::format("{:0{}}", value, std::max(digits, 0));
}

struct DatedFile {
    std::string path;
    // Nanoseconds since the Unix epoch.
    std::int64_t created;
};

// Creation time where the file system records it, else the last change.
std::int64_t CreationTime(const std::string& path) {
    struct statx info {};
    // A file whose times cannot be read gets 0, the epoch itself, and so sorts as the oldest.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) return 0;
    // The mask says which fields the kernel filled in; asking for the birth time does not
    // guarantee getting it.
    const auto& stamp = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    return static_cast<std::int64_t>(stamp.tv_sec) * 1000000000 + stamp.tv_nsec;
}

// Looks only in the folder itself, not below it. No value means that the folder could not be
// listed, while an empty list means that nothing matched.
std::optional<std::vector<DatedFile>> DatedFiles(const std::string& path, std::string_view pattern) {
    auto files = FCoreUtil::GetFiles(path, pattern, false);
    if (!files) return std::nullopt;
    std::vector<DatedFile> dated;
    for (auto& file : *files) dated.push_back({file, CreationTime(file)});
    return dated;
}

}  // namespace

// Removes the prefix once at most: "aab" without "a" is "ab". Text that does not start with it
// comes back unchanged.
std::string FCoreUtil::RemovePrefix(std::string_view s, std::string_view prefix) {
    return std::string(s.starts_with(prefix) ? s.substr(prefix.size()) : s);
}

std::string FCoreUtil::RemoveSuffix(std::string_view s, std::string_view suffix) {
    return std::string(s.ends_with(suffix) ? s.substr(0, s.size() - suffix.size()) : s);
}

// Unlike RemovePrefix, this looks for the first occurrence anywhere and drops all text up to its
// end: "a=b=c" with "=" gives "b=c". Text without it gives an empty string, not the input.
std::string FCoreUtil::TrimPrefix(std::string_view sourceString, std::string_view prefix) {
    const auto pos = sourceString.find(prefix);
    if (pos == std::string_view::npos) return {};
    return std::string(sourceString.substr(pos + prefix.size()));
}

// The byte offset just past the first occurrence, or -1 when there is none: "=" in "key=val" gives
// 4.
int FCoreUtil::EndIndexOf(std::string_view s, std::string_view val) {
    const auto pos = s.find(val);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos + val.size());
}

std::string FCoreUtil::EnsureWindowsLineEndings(std::string_view str) {
    // Existing pairs are first reduced to a bare line feed; otherwise "\r\n" would turn into
    // "\r\r\n".
    return ReplaceAll(ReplaceAll(std::string(str), "\r\n", "\n"), "\n", "\r\n");
}

std::optional<std::string> FCoreUtil::StripEmoji(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return StripEmoji(std::string_view(*text));
}

// Drops every character that takes four bytes, whether or not it is an emoji. Symbols within the
// Basic Multilingual Plane, such as U+2600, are kept.
std::string FCoreUtil::StripEmoji(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const int length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        // Four-byte sequences are exactly the characters beyond the Basic Multilingual Plane.
        if (length < 4) out.append(text.substr(i, length));
        // The length comes from the lead byte alone, so a cut-off sequence may carry the index
        // past the end. The loop then stops, and substr limits the copy to the bytes there are.
        i += length;
    }
    return out;
}

// True for text made up of letters, decimal digits and white space in any script, and so for empty
// text too. Combining marks are in none of the accepted categories, so a letter written with a
// separate accent fails.
bool FCoreUtil::IsAlphanumericOrWhitespace(std::string_view text) {
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t pos = 0;
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    while (pos < size) {
        utf8proc_int32_t codepoint = 0;
        const auto read = utf8proc_iterate(bytes + pos, size - pos, &codepoint);
        // Bytes that are not valid UTF-8 make the whole text fail.
        if (read <= 0) return false;
        pos += read;
        switch (utf8proc_category(codepoint)) {
            case UTF8PROC_CATEGORY_LU:
            case UTF8PROC_CATEGORY_LL:
            case UTF8PROC_CATEGORY_LT:
            case UTF8PROC_CATEGORY_LM:
            case UTF8PROC_CATEGORY_LO:
            case UTF8PROC_CATEGORY_ND:
            case UTF8PROC_CATEGORY_ZS:
            case UTF8PROC_CATEGORY_ZL:
            // This continue goes on with the outer loop at the next character. Only the categories
            // not listed reach the control character test below.
            case UTF8PROC_CATEGORY_ZP: continue;
            default: break;
        }
        // Tab, line feed and the other control white space.
        const bool controlSpace = (codepoint >= 0x09 && codepoint <= 0x0D) || codepoint == 0x85;
        if (!controlSpace) return false;
    }
    return true;
}

// Lowers one code point at a time without regard to the locale. The byte length can change, so
// offsets into the input need not fit the result.
std::string FCoreUtil::ToLowerInvariant(std::string_view text) {
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    std::string out;
    out.reserve(text.size());
    utf8proc_ssize_t pos = 0;
    while (pos < size) {
        utf8proc_int32_t codepoint = 0;
        const auto read = utf8proc_iterate(bytes + pos, size - pos, &codepoint);
        if (read <= 0) {
            // A byte that does not decode is copied unchanged and stepped over alone, so bad input
            // neither stops the loop nor loses data.
            out += text[static_cast<std::size_t>(pos++)];
            continue;
        }
        utf8proc_uint8_t encoded[4];
        const auto written = utf8proc_encode_char(utf8proc_tolower(codepoint), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        pos += read;
    }
    return out;
}

std::string FCoreUtil::EscapeXML(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (char c : input) {
        switch (c) {
            // Each input character is looked at once, so the ampersands written here are not
            // escaped a second time.
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string FCoreUtil::UnEscapeXML(std::string_view input) {
    std::string out(input);
    out = ReplaceAll(std::move(out), "&apos;", "'");
    out = ReplaceAll(std::move(out), "&quot;", "\"");
    out = ReplaceAll(std::move(out), "&gt;", ">");
    out = ReplaceAll(std::move(out), "&lt;", "<");
    // The ampersand must come last. Undone first, "&amp;lt;" would become "&lt;" and then "<",
    // although it stands for the text "&lt;".
    return ReplaceAll(std::move(out), "&amp;", "&");
}

FBytes FCoreUtil::MD5Hash(std::istream& stream) {
    return Digest(EVP_md5(), stream);
}
FBytes FCoreUtil::SHA1Hash(std::string_view str) {
    return Digest(EVP_sha1(), AsBytes(str));
}
FBytes FCoreUtil::SHA1Hash(std::span<const std::uint8_t> bytes) {
    return Digest(EVP_sha1(), bytes);
}
FBytes FCoreUtil::SHA1Hash(std::istream& stream) {
    return Digest(EVP_sha1(), stream);
}
FBytes FCoreUtil::SHA1HashFile(const std::string& filename) {
    return DigestFile(EVP_sha1(), filename);
}
std::string FCoreUtil::SHA1HashToString(std::string_view str) {
    return HexString(SHA1Hash(str));
}
std::string FCoreUtil::SHA1HashToString(std::span<const std::uint8_t> bytes) {
    return HexString(SHA1Hash(bytes));
}
FBytes FCoreUtil::SHA256Hash(std::string_view str) {
    return Digest(EVP_sha256(), AsBytes(str));
}
FBytes FCoreUtil::SHA256Hash(std::span<const std::uint8_t> bytes) {
    return Digest(EVP_sha256(), bytes);
}
FBytes FCoreUtil::SHA256Hash(std::istream& stream) {
    return Digest(EVP_sha256(), stream);
}
FBytes FCoreUtil::SHA256HashFile(const std::string& filename) {
    return DigestFile(EVP_sha256(), filename);
}

FBytes FCoreUtil::HMAC256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> dataToSign) {
    // Sized for the largest digest the library knows, then cut to the 32 bytes that SHA-256
    // yields.
    FBytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), dataToSign.data(), dataToSign.size(), out.data(),
         &length);
    out.resize(length);
    return out;
}

FBytes FCoreUtil::HMAC256(std::string_view keyString, std::string_view stringToSign) {
    return HMAC256(AsBytes(keyString), AsBytes(stringToSign));
}

FBytes FCoreUtil::HMAC256(std::span<const std::uint8_t> key, std::string_view stringToSign) {
    return HMAC256(key, AsBytes(stringToSign));
}

// Two lower-case digits for each byte of the range. A negative length means up to the end, and a
// range that passes the end is cut: for bytes 0a ff 10, offset 1 and length 1 give "ff".
std::string FCoreUtil::HexString(std::span<const std::uint8_t> bytes, int offset, int length) {
    // A negative offset counts as 0 and one past the end as the end, so the start never exceeds
    // the size and the subtraction below cannot wrap.
    const std::size_t start = std::min<std::size_t>(std::max(offset, 0), bytes.size());
    std::size_t end = length < 0 ? bytes.size() : std::min(bytes.size(), start + static_cast<std::size_t>(length));
    std::string out;
    out.reserve((end - start) * 2);
    for (std::size_t i = start; i < end; ++i) out += fmt::format("{:02x}", bytes[i]);
    return out;
}

std::string FCoreUtil::HexString(const FBytes* bytes, int offset, int length) {
    // A missing array prints as "(null)", which keeps it apart from an empty one.
    return bytes ? HexString(std::span<const std::uint8_t>(*bytes), offset, length) : std::string("(null)");
}

// Accepts digits of either case, without a prefix or separators. Empty text gives an empty array;
// only an odd length is logged, while a character that is not a hex digit gives no value silently.
std::optional<FBytes> FCoreUtil::BytesFromHexString(std::string_view hexString) {
    if (hexString.size() % 2 != 0) {
        Error("Invalid hex string, must be a multiple of 2 in length");
        return std::nullopt;
    }
    FBytes out;
    out.reserve(hexString.size() / 2);
    for (std::size_t i = 0; i < hexString.size(); i += 2) {
        const int high = HexNybbleForChar(hexString[i]);
        const int low = HexNybbleForChar(hexString[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "1a" is 1 << 4 | 10, which is 26.
        out.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return out;
}

int FCoreUtil::HexNybbleForChar(char hexChar) {
    if (hexChar >= '0' && hexChar <= '9') return hexChar - '0';
    if (hexChar >= 'a' && hexChar <= 'f') return hexChar - 'a' + 10;
    if (hexChar >= 'A' && hexChar <= 'F') return hexChar - 'A' + 10;
    return -1;
}

bool FCoreUtil::CompareByteArrays(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // The form with both ends compares the lengths too, so a shorter array is unequal rather than
    // read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Reads four bytes with the lowest first, whatever the byte order of the machine: 01 02 00 00 is 1
// + 2 * 256 = 513, and four bytes of ff are -1.
std::int32_t FCoreUtil::ToInt32(std::span<const std::uint8_t> bytes, std::size_t startIndex) {
    if (startIndex + 4 > bytes.size()) throw std::out_of_range("ToInt32: fewer than four bytes");
    // Widened to unsigned before the shifts, so that a high byte of 80 or more does not shift into
    // the sign of an int.
    const std::uint32_t value = std::uint32_t(bytes[startIndex]) | std::uint32_t(bytes[startIndex + 1]) << 8 |
                                std::uint32_t(bytes[startIndex + 2]) << 16 | std::uint32_t(bytes[startIndex + 3]) << 24;
    return static_cast<std::int32_t>(value);
}

// Turns each group of four characters into up to three bytes. Empty text decodes to an empty
// array, while a bad character, length or padding gives no value.
std::optional<FBytes> FCoreUtil::DecodeBase64(std::string_view str) {
    std::string clean;
    for (char c : str)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') clean += c;
    // Counted after white space is removed, so text broken into lines is accepted. Padding is
    // required, not optional.
    if (clean.size() % 4 != 0) return std::nullopt;
    FBytes out;
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + k];
            const bool lastQuad = i + 4 == clean.size();
            // The padding sign may stand only in the last two places of the last group. Elsewhere
            // it falls through to the checks below and fails.
            if (c == '=' && lastQuad && k >= 2) {
                values[k] = 0;
                ++padding;
                continue;
            }
            // Nothing but more padding may follow padding, so "TQ=A" is refused.
            if (padding > 0) return std::nullopt;
            values[k] = Base64Value(c);
            if (values[k] < 0) return std::nullopt;
        }
        // Four values of six bits make 24 bits. "TWE=" has the values 19, 22, 4 and 0, which make
        // 4d6100 in hex; with one padding sign the bytes 4d and 61 are kept, the text "Ma".
        const std::uint32_t triple = values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3];
        out.push_back(static_cast<std::uint8_t>(triple >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(triple >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(triple));
    }
    return out;
}

std::optional<std::string> FCoreUtil::DecodeBase64Utf8(std::string_view str) {
    auto bytes = DecodeBase64(str);
    if (!bytes) return std::nullopt;
    // The bytes are taken as they are, without a check that they form valid UTF-8.
    return std::string(bytes->begin(), bytes->end());
}

std::string FCoreUtil::EncodeBase64(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Every group of three bytes, even an incomplete one, takes four characters: four bytes give
    // (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Missing bytes count as zero bits. The characters that would hold nothing but those bits
        // are written as padding below.
        const std::uint32_t triple = std::uint32_t(bytes[i]) << 16 | (left > 1 ? std::uint32_t(bytes[i + 1]) << 8 : 0) |
                                     (left > 2 ? std::uint32_t(bytes[i + 2]) : 0);
        out += cBase64Alphabet[triple >> 18 & 63];
        out += cBase64Alphabet[triple >> 12 & 63];
        out += left > 1 ? cBase64Alphabet[triple >> 6 & 63] : '=';
        out += left > 2 ? cBase64Alphabet[triple & 63] : '=';
    }
    return out;
}

std::optional<std::string> FCoreUtil::MarshalIntPtrToUTF8(const char* stringPtr) {
    // A null pointer becomes no value, so the caller can tell it from an empty string.
    if (!stringPtr) return std::nullopt;
    return std::string(stringPtr);
}

FGuid FCoreUtil::GenerateRandomGuid() {
    FGuid guid{};
    // Each byte is random; no version or variant bits are set afterwards. The call returns 1 only
    // on success, and its failure must not pass for an identifier.
    if (RAND_bytes(guid.data(), static_cast<int>(guid.size())) != 1)
        throw std::runtime_error("the cryptographic random source failed");
    return guid;
}

FXmlElement FCoreUtil::LoadXmlString(std::string_view xmlString) {
    std::optional<FBytes> unused;
    return LoadXmlString(xmlString, unused, false);
}

// Parses the text and returns its root element, or an empty element after logging why. The hash is
// taken from the text as given, so a change in white space alone alters it.
FXmlElement FCoreUtil::LoadXmlString(std::string_view xmlString, std::optional<FBytes>& hash, bool computeHash) {
    // Cleared first, so that a failed load or one without hashing leaves no hash from an earlier
    // call.
    hash.reset();
    auto document = std::make_shared<pugi::xml_document>();
    const auto result = document->load_buffer(xmlString.data(), xmlString.size(), FXmlElement::cParseOptions);
    if (!result) {
        Error("Failed to load/parse xml string: {}", result.description());
        return {};
    }
    const pugi::xml_node root = document->document_element();
    if (!root) {
        Error("Failed to load/parse xml string");
        return {};
    }
    if (computeHash) hash = SHA1Hash(xmlString);
    // The node points into the document's memory, so the element takes shared ownership of the
    // document along with it.
    return FXmlElement(std::move(document), root);
}

// Upper-case letters and digits only, drawn from math::FRandom and not from the source
// GenerateRandomGuid uses. A count of zero or less gives an empty string.
std::string FCoreUtil::GetRandomAlphanumericString(int count) {
    constexpr int cDigits = 10;
    constexpr int cLastSymbol = 35;
    std::string out;
    for (int i = 0; i < count; ++i) {
        const int a = math::FRandom::Generic().RangeInt(0, cLastSymbol);
        // 0 to 9 give the digits, 10 gives 'A' and 35 gives 'Z'.
        out += a < cDigits ? static_cast<char>('0' + a) : static_cast<char>('A' + (a - cDigits));
    }
    return out;
}

FXmlElement FCoreUtil::CreateXmlDoc(std::string_view rootName,
                                    const std::vector<FXmlAttributeValue>& rootAttributePairs) {
    FXmlElement document = FXmlElement::NewDocument();
    // Checked before the root exists, so that a bad list leaves no half-made document behind.
    FXmlElementExtensions::CheckAttributePairs(rootAttributePairs.size());
    // The copy supplies the terminating zero that pugixml needs and a string_view does not
    // promise.
    FXmlElement root = document.Wrap(document.Node().append_child(std::string(rootName).c_str()));
    FXmlElementExtensions::AddAttributes(root, rootAttributePairs);
    return root;
}

bool FCoreUtil::MoveFileWithOverwrite(const std::string& source, const std::string& dest) {
    std::error_code error;
    // A destination that does not exist is no error here, so a first move works like a later one.
    std::filesystem::remove(dest, error);
    if (error) return false;
    // A rename cannot cross file systems; such a move returns false.
    std::filesystem::rename(source, dest, error);
    return !error;
}

// Copies from the current position of the input to its end, and neither rewinds nor closes the
// streams.
void FCoreUtil::CopyTo(std::istream& input, std::ostream& output) {
    std::vector<char> block(cCopyBlockBytes);
    while (true) {
        input.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = input.gcount();
        // Tests the count and not the stream's state, because the final short block sets the fail
        // state while still holding data to write.
        if (got <= 0) break;
        output.write(block.data(), got);
    }
}

bool FCoreUtil::IsFileLockedForWrite(const std::string& name) {
    // Opened without the flags to create or truncate, so the probe neither makes a file nor
    // changes its contents.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    // Being refused is not a matter of the file being in use: the caller hears of it.
    if (errno == EACCES || errno == EPERM)
        throw std::system_error(errno, std::generic_category(), "cannot open " + name + " for writing");
    return true;
}

std::int64_t FCoreUtil::GetFileSize(const std::string& filePath) {
    std::error_code error;
    const auto size = std::filesystem::file_size(filePath, error);
    // -1 stands for a size that cannot be read, so an empty file, with 0, stays distinct from a
    // missing one.
    return error ? -1 : static_cast<std::int64_t>(size);
}

// '?' takes exactly one byte and '*' any number, including none. The whole name must match, and
// case counts.
bool FCoreUtil::WildcardMatch(std::string_view name, std::string_view pattern) {
    // Greedy matching with one backtrack point for the latest star.
    std::size_t n = 0, p = 0, starPattern = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::string_view::npos) {
            // On a mismatch the latest star takes one more byte and matching resumes after it. For
            // "abcb" with "*b", the first 'b' matches too early, so the star grows until it holds
            // "abc" and the last 'b' fits.
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so whatever is left of the pattern after its trailing stars would
    // need more text.
    return p == pattern.size();
}

// Lists regular files whose name, not path, matches the pattern. The order is whatever the file
// system gives, so a caller that needs an order must sort.
std::optional<std::vector<std::string>> FCoreUtil::GetFiles(const std::string& path, std::string_view pattern,
                                                            bool recursive) {
    std::vector<std::string> files;
    std::error_code error;
    auto consider = [&](const std::filesystem::directory_entry& entry) {
        // Kept apart from the walk's own error: an entry whose type cannot be read is skipped and
        // does not end the listing.
        std::error_code typeError;
        if (entry.is_regular_file(typeError) && WildcardMatch(entry.path().filename().string(), pattern))
            files.push_back(entry.path().string());
    };
    if (recursive) {
        // Stepping with increment and an error code keeps a folder that cannot be read from
        // throwing; the loop ends instead.
        for (std::filesystem::recursive_directory_iterator it(path, error), end; !error && it != end;
             it.increment(error))
            consider(*it);
    } else {
        for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            consider(*it);
    }
    // A walk that broke off part way returns no value rather than a list that looks complete.
    if (error) return std::nullopt;
    return files;
}

std::optional<std::vector<std::string>> FCoreUtil::GetFilesSortedByDate(const std::string& path,
                                                                        std::string_view pattern) {
    auto dated = DatedFiles(path, pattern);
    if (!dated) return std::nullopt;
    // Oldest first. The stable sort keeps files of equal time in the order in which they were
    // listed.
    std::stable_sort(dated->begin(), dated->end(), [](auto& a, auto& b) { return a.created < b.created; });
    std::vector<std::string> out;
    for (auto& file : *dated) out.push_back(std::move(file.path));
    return out;
}

std::optional<std::vector<std::string>> FCoreUtil::GetFilesSortedByDateDescending(const std::string& path,
                                                                                  std::string_view pattern) {
    auto dated = DatedFiles(path, pattern);
    if (!dated) return std::nullopt;
    // Sorted with the opposite test rather than by reversing the ascending list, so files of equal
    // time keep their listed order here too.
    std::stable_sort(dated->begin(), dated->end(), [](auto& a, auto& b) { return a.created > b.created; });
    std::vector<std::string> out;
    for (auto& file : *dated) out.push_back(std::move(file.path));
    return out;
}

// Deletes the matching files directly in the folder whose age has reached the given number of
// whole days. A negative number, or a folder that cannot be listed, does nothing.
void FCoreUtil::PurgeFilesOlderThanDays(const std::string& path, std::string_view pattern, int days) {
    if (days < 0) return;
    auto dated = DatedFiles(path, pattern);
    if (!dated) return;
    constexpr std::int64_t cNanosPerDay = std::int64_t(cSecondsPerDay) * 1000000000;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (const auto& file : *dated) {
        // The division drops the part of a day: with a limit of 7, a file aged 6 days and 23 hours
        // counts as 6 and stays, and one aged exactly 7 days goes.
        const std::int64_t ageDays = (now - file.created) / cNanosPerDay;
        if (ageDays < days) continue;
        Log("Purging {} which is more than {} days old.", file.path, days);
        std::error_code error;
        // remove also returns false, without an error, when the file is already gone; that case
        // has no message of its own, hence the fixed text.
        if (!std::filesystem::remove(file.path, error) || error)
            Error("Could not delete: {} -- {}", file.path, error ? error.message() : std::string("not removed"));
    }
}

// Resolves the machine's own host name and returns the first IPv4 address found, or an empty
// string. The answer depends on the name configuration and may be a loopback address.
std::string FCoreUtil::GetLocalIPAddress() {
    char host[256] = {};
    // One byte is held back so that the zeroed buffer stays terminated even if the name is cut.
    if (gethostname(host, sizeof(host) - 1) != 0) {
        Log("could not get local IP address.  Exception: {}", std::strerror(errno));
        return {};
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host, nullptr, &hints, &found);
    if (status != 0) {
        // getaddrinfo returns its own error codes, which need gai_strerror and not the errno text.
        Log("could not get local IP address.  Exception: {}", gai_strerror(status));
        return {};
    }
    std::string address;
    for (addrinfo* info = found; info && address.empty(); info = info->ai_next) {
        if (info->ai_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(info->ai_addr);
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof(text))) address = text;
    }
    // The list belongs to the caller of getaddrinfo and is freed once the address has been copied
    // out.
    freeaddrinfo(found);
    return address;
}

// Spells out a duration in full words and leaves out units that are zero: 90 gives "1 minute 30
// seconds", and 0 gives an empty string.
std::string FCoreUtil::TimeIntervalToString(float timeInSeconds) {
    double t = timeInSeconds;
    std::string out;
    auto part = [&](long long count, const char* plural, const char* singular) {
        if (count > 1) out += fmt::format("{}{}", count, plural);
        if (count == 1) out += fmt::format("{}{}", count, singular);
    };
    const auto days = static_cast<long long>(std::floor(t / cSecondsPerDay));
    part(days, " days ", " day ");
    t -= static_cast<double>(days) * cSecondsPerDay;
    const auto hours = static_cast<long long>(std::floor(t / cSecondsPerHour));
    part(hours, " hours ", " hour ");
    t -= static_cast<double>(hours) * cSecondsPerHour;
    const auto minutes = static_cast<long long>(std::floor(t / cSecondsPerMinute));
    part(minutes, " minutes ", " minute ");
    // Seconds are rounded while the larger units are cut down, so 89.7 also reads "1 minute 30
    // seconds".
    const auto seconds = static_cast<long long>(std::nearbyint(t - static_cast<double>(minutes) * cSecondsPerMinute));
    part(seconds, " seconds", " second");
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Writes at most numIntervals units, largest first, each padded with zeros to its own width. Units
// that are zero are skipped and do not use up the allowance: with widths of 1, 90061 seconds give
// "1d:1h" for two units and "1d:1h:1m" for three.
std::string FCoreUtil::TimeIntervalToShortString(float timeInSeconds, int numIntervals, bool showSubSecondInterval,
                                                 int dayLength, int hourLength, int minuteLength, int secondLength,
                                                 int subSecondLength) {
    const double t = timeInSeconds;
    std::string out;
    int count = 0;
    // Limited to zero from below, as are the other units, so a negative time yields an empty
    // string.
    const auto days = std::max(static_cast<long long>(std::floor(t / cSecondsPerDay)), 0LL);
    if (days > 0) {
        out += Padded(days, dayLength) + "d:";
        count = 1;
    }
    long long hours = 0;
    if (count < numIntervals) {
        hours =
            std::max(static_cast<long long>(std::floor((t - days * double(cSecondsPerDay)) / cSecondsPerHour)), 0LL);
        if (hours > 0) {
            out += Padded(hours, hourLength) + "h";
            ++count;
        }
    }
    double rest = 0;
    long long minutes = 0;
    if (count < numIntervals) {
        rest = t - days * double(cSecondsPerDay) - hours * double(cSecondsPerHour);
        minutes = std::max(static_cast<long long>(std::floor(rest / cSecondsPerMinute)), 0LL);
        if (minutes > 0) {
            // The day part already ends in a colon, so one is added here only after hours.
            if (hours > 0) out += ":";
            out += Padded(minutes, minuteLength) + "m";
            ++count;
        }
    }
    if (count < numIntervals) {
        // The remainder is set by now: the count only grows, so if there is room for seconds there
        // was room in the minutes step that computes it.
        rest -= minutes * double(cSecondsPerMinute);
        const auto seconds = std::max(static_cast<long long>(std::floor(rest)), 0LL);
        if (seconds > 0) {
            if (minutes > 0) out += ":";
            out += Padded(seconds, secondLength) + "s";
        } else if (t < 1 && showSubSecondInterval && rest > 0) {
            // Replaces the text instead of adding to it, which loses nothing because a time below
            // one second has no larger units. The tenths are cut, not rounded: 0.37 gives ".3s"
            // with a width of 1.
            out = "." + Padded(static_cast<long long>(std::floor(rest * 10)), subSecondLength) + "s";
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Checks the count, types and target before calling, so a mismatch ends in a logged error and an
// empty result and the method does not run.
std::any FCoreUtil::SafeInvoke(const FMethodInfo& method, const std::any& target, std::vector<std::any>& parameters) {
    if (parameters.size() != method.ParameterTypes.size()) {
        Error("Wrong number of parameters to: {}", method.Name);
        return {};
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // The types must be identical, as no conversion takes place: a std::string does not fit a
        // parameter of type std::optional<std::string>.
        if (parameters[i].type() != method.ParameterTypes[i]->Type) {
            Error("Wrong type of parameters to: {}", method.Name);
            return {};
        }
    }
    // A method without a target check is called with whatever target was passed.
    if (method.TargetFits && !method.TargetFits(target)) {
        Error("Wrong target object to: {}", method.Name);
        return {};
    }
    return method.Invoke(target, parameters);
}

// Keeps the unreserved characters and writes each other byte as a percent sign and two upper-case
// digits. A space becomes "%20", not a plus sign, and a two-byte character becomes two such
// groups.
std::string FStringBuilderExtensions::UrlEncode(std::string_view text) {
    std::string out;
    // Unsigned, because isalnum is undefined for negative values other than EOF, and a plain char
    // may be negative from 80 hex up.
    for (unsigned char c : text) {
        const bool unreserved = std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
        // isalnum follows the C locale setting, which may accept bytes above ASCII; the limit has
        // them encoded regardless.
        if (unreserved && c < 0x80)
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// Adds one name and value pair to a query string: "a=1" with "q" and "x y" becomes "a=1&q=x%20y".
// Both sides are encoded, so an '&' or '=' inside them cannot be taken for a separator.
void FStringBuilderExtensions::AppendUrlEncoded(std::string& sb, std::string_view name, std::string_view value) {
    // The separator depends only on the buffer being empty, so the buffer should hold nothing but
    // pairs. After a path ending in '?' the first pair would also get an '&'.
    if (!sb.empty()) sb += '&';
    sb += UrlEncode(name);
    sb += '=';
    sb += UrlEncode(value);
}

}  // namespace core
