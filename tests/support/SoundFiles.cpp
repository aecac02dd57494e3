/*
 * Makes sine tones as interleaved 16-bit samples and packs samples of that layout into an engine
 * clip, a WAV file or an Ogg Vorbis file, all in memory. The WAV header is laid out by hand
 * through the little-endian helpers, while the Vorbis encoder's packets are gathered by libogg
 * into pages that are appended to the result.
 */
#include "support/SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace testing_support {
namespace {

constexpr float cVorbisQuality = 0.4f;
constexpr int cEncodeChunkFrames = 1024;
// Scales 16-bit samples to the encoder's floating-point range: -32768 becomes exactly -1, and
// 32767 stays just below 1.
constexpr double cFullScale = 32768.0;
// The loudest a generated tone goes, so that rounding never wraps.
constexpr double cToneFullScale = 32767.0;
constexpr int cEightBitCentre = 128;

void Put(std::vector<std::byte>& out, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::byte*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

void PutTag(std::vector<std::byte>& out, const char* tag) {
    Put(out, tag, 4);
}

// Shifting puts the lowest byte first whatever the machine's own byte order, as RIFF numbers need.
void PutU32(std::vector<std::byte>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFFu));
}

void PutU16(std::vector<std::byte>& out, std::uint16_t value) {
    out.push_back(static_cast<std::byte>(value & 0xFFu));
    out.push_back(static_cast<std::byte>(value >> 8));
}

void PutPage(std::vector<std::byte>& out, const ogg_page& page) {
    Put(out, page.header, static_cast<std::size_t>(page.header_len));
    Put(out, page.body, static_cast<std::size_t>(page.body_len));
}

}  // namespace

std::vector<std::int16_t> SineSamples(double hertz, double seconds, int channels, int frequency, double amplitude) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * frequency));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * hertz * static_cast<double>(i) / frequency;
        const auto value = static_cast<std::int16_t>(std::lround(amplitude * cToneFullScale * std::sin(phase)));
        for (int c = 0; c < channels; ++c) samples[i * static_cast<std::size_t>(channels) + c] = value;
    }
    return samples;
}

engine::Ref<engine::AudioClip> SineClip(double hertz, double seconds, int channels, int frequency, double amplitude) {
    return engine::AudioClip::Create("sine", SineSamples(hertz, seconds, channels, frequency, amplitude), channels,
                                     frequency);
}

std::vector<std::byte> WavBytes(const std::vector<std::int16_t>& samples, int channels, int frequency, bool eightBit) {
    const int bits = eightBit ? 8 : 16;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * static_cast<std::size_t>(bits / 8));
    std::vector<std::byte> out;
    PutTag(out, "RIFF");
    // The RIFF size counts what follows this field: the WAVE tag, the fmt chunk with its 8-byte
    // head, the data chunk's head, the data and its pad byte. Three 8-bit mono samples give 36 + 3
    // + 1 = 40.
    PutU32(out, 4 + 8 + 16 + 8 + dataSize + (dataSize & 1u));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    // Format 1 is plain PCM.
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, followed by bytes per frame: 16-bit stereo at 48000 Hz gives 192000 and 4.
    PutU32(out, static_cast<std::uint32_t>(frequency * channels * bits / 8));
    PutU16(out, static_cast<std::uint16_t>(channels * bits / 8));
    PutU16(out, static_cast<std::uint16_t>(bits));
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (std::int16_t sample : samples) {
        // Eight-bit WAV samples are unsigned with silence at 128. The shift brings a sample to
        // -128 to 127 and the centre moves it to 0 to 255, so -32768 is stored as 0.
        if (eightBit)
            out.push_back(static_cast<std::byte>((sample >> 8) + cEightBitCentre));
        else
            PutU16(out, static_cast<std::uint16_t>(sample));
    }
    // RIFF chunks start on even offsets, so odd data gets a pad byte, which dataSize leaves out.
    if (dataSize & 1u) out.push_back(std::byte{0});
    return out;
}

std::vector<std::byte> OggVorbisBytes(const std::vector<std::int16_t>& samples, int channels, int frequency,
                                      int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, frequency, cVorbisQuality);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number keeps the bytes the same from run to run.
    ogg_stream_init(&stream, serial);

    std::vector<std::byte> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing ends the header pages here, because Vorbis in Ogg requires the first audio packet
    // to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) PutPage(out, page);

    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::size_t done = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t chunk = std::min<std::size_t>(cEncodeChunkFrames, frames - done);
        // Writing zero frames tells the encoder that the input is over, so that it can finish its
        // last blocks. 2500 frames go in as 1024, 1024, 452 and then 0; empty input goes straight
        // to the 0.
        if (chunk == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder wants one array per channel, so the interleaved samples are taken apart
            // while they are scaled.
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (std::size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = static_cast<float>(samples[(done + i) * channels + c] / cFullScale);
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        // One write may complete no block or several, so each stage is drained before more samples
        // go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    PutPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Once the end of the input has been written, this pass must be the last. If no page
        // marked as the stream's end came out, whatever the stream still holds is flushed and the
        // loop stops.
        if (chunk == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) PutPage(out, page);
            ended = true;
        }
    }
    // The info is cleared last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace testing_support
