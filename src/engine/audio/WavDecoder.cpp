/*
 * Turns the bytes of a RIFF WAVE file into 16-bit samples. Decode walks the chunks in file order:
 * the format chunk fills a Format, and the first data chunk after it is converted and ends the
 * walk. Chunks with other tags are stepped over. Each declared size is checked against the bytes
 * that remain before a chunk body is touched, so a short file ends in an error message and not in
 * a read past the end.
 */
#include "engine/audio/WavDecoder.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

constexpr std::size_t cRiffHeaderSize = 12;
constexpr std::size_t cChunkHeaderSize = 8;
constexpr std::size_t cFormatChunkMinSize = 16;
constexpr std::uint16_t cFormatPcm = 1;
constexpr std::uint16_t cFormatExtensible = 0xFFFE;
// The extensible format's sub-format GUID starts with the plain format tag.
constexpr std::size_t cExtensibleSubFormatOffset = 24;
constexpr int cMaxChannels = 2;
// Unsigned 8-bit samples are centred here.
constexpr int cEightBitCentre = 128;
constexpr int cEightToSixteenShift = 8;

// Little-endian whatever the host's byte order, and with no alignment needed: bytes 0x44 0xAC give
// 0xAC44, which is 44100. The caller makes sure that two bytes are there.
std::uint16_t ReadU16(const std::byte* at) {
    return static_cast<std::uint16_t>(std::to_integer<unsigned>(at[0]) | (std::to_integer<unsigned>(at[1]) << 8));
}

std::uint32_t ReadU32(const std::byte* at) {
    return static_cast<std::uint32_t>(ReadU16(at)) | (static_cast<std::uint32_t>(ReadU16(at + 2)) << 16);
}

bool HasTag(const std::byte* at, std::string_view tag) {
    return std::memcmp(at, tag.data(), tag.size()) == 0;
}

struct Format {
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
};

// Fills `format` before judging it, so its values count only when this returns true. A true result
// guarantees 1 or 2 channels, 8 or 16 bits and a positive rate, which ConvertSamples relies on for
// its division.
bool ReadFormat(std::span<const std::byte> chunk, Format& format, std::string& error) {
    if (chunk.size() < cFormatChunkMinSize) {
        error = "format chunk is too short";
        return false;
    }
    std::uint16_t tag = ReadU16(chunk.data());
    if (tag == cFormatExtensible && chunk.size() >= cExtensibleSubFormatOffset + 2)
        tag = ReadU16(chunk.data() + cExtensibleSubFormatOffset);
    format.channels = ReadU16(chunk.data() + 2);
    format.frequency = static_cast<int>(ReadU32(chunk.data() + 4));
    format.bitsPerSample = ReadU16(chunk.data() + 14);
    if (tag != cFormatPcm) {
        error = "only uncompressed PCM is supported";
        return false;
    }
    if (format.channels < 1 || format.channels > cMaxChannels) {
        error = "only mono and stereo are supported";
        return false;
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        error = "only 8-bit and 16-bit samples are supported";
        return false;
    }
    if (format.frequency <= 0) {
        error = "sample rate is zero";
        return false;
    }
    return true;
}

PcmData ConvertSamples(std::span<const std::byte> data, const Format& format) {
    PcmData pcm;
    pcm.channels = format.channels;
    pcm.frequency = format.frequency;
    // Cannot be zero after ReadFormat. For 16-bit stereo it is 4, so 7 bytes of data give 7 / 4 =
    // 1 whole frame and 2 samples.
    const std::size_t bytesPerFrame = static_cast<std::size_t>(format.channels * format.bitsPerSample / 8);
    // A torn last frame is dropped rather than read past.
    const std::size_t sampleCount = data.size() / bytesPerFrame * static_cast<std::size_t>(format.channels);
    pcm.samples.resize(sampleCount);
    for (std::size_t i = 0; i < sampleCount; ++i) {
        if (format.bitsPerSample == 8) {
            const int centred = std::to_integer<int>(data[i]) - cEightBitCentre;
            // Scales to the 16-bit range: byte 0 becomes -128 * 256 = -32768, byte 128 becomes 0
            // and byte 255 becomes 32512.
            pcm.samples[i] = static_cast<std::int16_t>(centred * (1 << cEightToSixteenShift));
        } else {
            pcm.samples[i] = static_cast<std::int16_t>(ReadU16(data.data() + 2 * i));
        }
    }
    return pcm;
}

}  // namespace

bool WavDecoder::Recognises(std::span<const std::byte> bytes) {
    return bytes.size() >= cRiffHeaderSize && HasTag(bytes.data(), "RIFF") && HasTag(bytes.data() + 8, "WAVE");
}

std::optional<PcmData> WavDecoder::Decode(std::span<const std::byte> bytes, std::string& error) {
    if (!Recognises(bytes)) {
        error = "not a RIFF WAVE file";
        return std::nullopt;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = cRiffHeaderSize;
    // A full chunk header must remain, which also keeps `available` from wrapping below zero.
    while (at + cChunkHeaderSize <= bytes.size()) {
        const std::byte* header = bytes.data() + at;
        const std::size_t declared = ReadU32(header + 4);
        const std::size_t bodyAt = at + cChunkHeaderSize;
        const std::size_t available = bytes.size() - bodyAt;
        if (HasTag(header, "fmt ")) {
            // A format chunk cut short ends the walk, and the message after the loop then depends
            // on whether an earlier one was read.
            if (declared > available) break;
            if (!ReadFormat(bytes.subspan(bodyAt, declared), format, error)) return std::nullopt;
            haveFormat = true;
        } else if (HasTag(header, "data")) {
            if (!haveFormat) {
                error = "data comes before the format";
                return std::nullopt;
            }
            if (declared > available) {
                error = "data chunk is cut short";
                return std::nullopt;
            }
            return ConvertSamples(bytes.subspan(bodyAt, declared), format);
        }
        if (declared > available) break;
        // Chunks are padded to an even length.
        at = bodyAt + declared + (declared & 1u);
    }
    error = haveFormat ? "no sample data" : "no format chunk";
    return std::nullopt;
}

}  // namespace engine
