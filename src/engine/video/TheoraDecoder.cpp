/*
 * Turns Ogg bytes in memory into RGBA pictures with libogg and libtheora. Bytes go in chunks into
 * the sync state, which yields pages; pages of the chosen serial go into the stream state, which
 * yields packets; packets go to the Theora decoder, whose planes are then converted. Opening reads
 * the headers, counts the frames in a separate pass and rewinds, in that order, because counting
 * needs the decoder and the serial that the headers supply. Decoding runs forward only, so going
 * back means starting again from the first byte.
 */
#include "engine/video/TheoraDecoder.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr long cReadChunk = 16 * 1024;
constexpr int cHeaderPackets = 3;
// A header packet has its top bit set; picture packets have it clear (an empty packet repeats the last frame).
constexpr unsigned char cHeaderBit = 0x80;
/// The largest coded picture side taken: a film's header may claim up to a million pixels a side, whose frames
/// would neither fit in memory nor decode in a frame's time.
constexpr ogg_uint32_t cMaxFrameSide = 4096;

// Needed because studio-range input can leave the byte range: luma 255 with neutral chroma comes
// to 278 before clamping.
std::uint8_t Clamp8(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

/// BT.601 studio range to RGB, in fixed point with 16 fractional bits.
void YCbCrToRgba(int y, int cb, int cr, std::uint8_t* out) {
    constexpr int cOne = 1 << 16;
    constexpr int cLuma = 76309;     // 1.164
    constexpr int cRedCr = 104597;   // 1.596
    constexpr int cGreenCr = 53279;  // 0.813
    constexpr int cGreenCb = 25675;  // 0.391
    constexpr int cBlueCb = 132201;  // 2.018
    // Half of one is added so that the shift by 16 rounds to nearest instead of down. Luma 16
    // gives 0 and luma 235 gives 255 when both chroma values are 128.
    const int luma = (y - 16) * cLuma + cOne / 2;
    cb -= 128;
    cr -= 128;
    out[0] = Clamp8((luma + cRedCr * cr) >> 16);
    out[1] = Clamp8((luma - cGreenCr * cr - cGreenCb * cb) >> 16);
    out[2] = Clamp8((luma + cBlueCb * cb) >> 16);
    out[3] = 255;
}

}  // namespace

// Owns the libogg and libtheora state together with a share of the film's bytes. The bytes must be
// set before the first ReadPage, which reads them without a null check.
struct TheoraDecoder::Impl {
    std::shared_ptr<const std::vector<std::byte>> bytes;
    std::size_t cursor = 0;
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamOpen = false;
    int serial = 0;
    th_info info{};
    th_comment comment{};
    // Kept for the decoder's whole life, not just until the first allocation, because Rewind
    // builds a new decoder from it.
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    std::int64_t frame = -1;
    std::int64_t frameCount = 0;

    Impl() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~Impl() {
        // Opening can fail at several points, so the decoder, the setup and the stream are
        // released only if they came into being.
        if (decoder) th_decode_free(decoder);
        if (setup) th_setup_free(setup);
        if (streamOpen) ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
        th_comment_clear(&comment);
        th_info_clear(&info);
    }

    /// The next page of any stream; false at the end of the bytes.
    bool ReadPage(ogg_page& page) {
        for (;;) {
            const int got = ogg_sync_pageout(&sync, &page);
            if (got == 1) return true;
            if (got < 0) continue;  // lost sync: the reader skips to the next page
            if (cursor >= bytes->size()) return false;
            const auto size = static_cast<long>(std::min<std::size_t>(cReadChunk, bytes->size() - cursor));
            char* buffer = ogg_sync_buffer(&sync, size);
            std::memcpy(buffer, bytes->data() + cursor, static_cast<std::size_t>(size));
            ogg_sync_wrote(&sync, size);
            cursor += static_cast<std::size_t>(size);
        }
    }

    /// Finds the Theora stream among the first pages and reads its three headers.
    bool ReadHeaders(std::string& error) {
        int headers = 0;
        ogg_page page;
        while (headers < cHeaderPackets) {
            if (!ReadPage(page)) {
                error = streamOpen ? "the Theora headers are incomplete" : "no Theora stream";
                return false;
            }
            // A page that begins a stream is tried in a temporary stream state, since only its
            // first packet tells whether it is Theora. Once a Theora stream is found, later
            // beginnings fall through to the serial test and are skipped.
            if (!streamOpen && ogg_page_bos(&page)) {
                ogg_stream_state candidate;
                ogg_stream_init(&candidate, ogg_page_serialno(&page));
                ogg_stream_pagein(&candidate, &page);
                ogg_packet packet;
                if (ogg_stream_packetout(&candidate, &packet) == 1 &&
                    th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
                    // The struct copy hands the candidate's buffers to the member, so the
                    // candidate must not be cleared on this path; the destructor does it through
                    // streamOpen.
                    stream = candidate;
                    streamOpen = true;
                    serial = ogg_page_serialno(&page);
                    ++headers;
                } else {
                    ogg_stream_clear(&candidate);
                }
                continue;
            }
            if (!streamOpen || ogg_page_serialno(&page) != serial) continue;
            ogg_stream_pagein(&stream, &page);
            ogg_packet packet;
            // One page may carry several headers, or a header may span pages, so packets are
            // drained until three headers are in or another page is needed.
            while (headers < cHeaderPackets && ogg_stream_packetout(&stream, &packet) == 1) {
                if (th_decode_headerin(&info, &comment, &setup, &packet) <= 0) {
                    error = "a Theora header is damaged";
                    return false;
                }
                ++headers;
            }
        }
        // Zero is refused here because FrameRate divides by the denominator and players divide
        // time by the resulting length.
        if (info.pic_width == 0 || info.pic_height == 0 || info.fps_numerator == 0 || info.fps_denominator == 0) {
            error = "the Theora stream has no picture size or frame rate";
            return false;
        }
        // The coded size is tested rather than the visible one, as the decoder's frame buffers are
        // sized by it.
        if (info.frame_width > cMaxFrameSide || info.frame_height > cMaxFrameSide) {
            error = "the picture is " + std::to_string(info.frame_width) + " x " + std::to_string(info.frame_height) +
                    ", larger than " + std::to_string(cMaxFrameSide) + " a side";
            return false;
        }
        decoder = th_decode_alloc(&info, setup);
        if (!decoder) {
            error = "the Theora stream cannot be decoded";
            return false;
        }
        return true;
    }

    /// The number of frames, from the position of the stream's last page.
    void CountFrames() {
        // A sync state of its own leaves the main one and its cursor untouched.
        ogg_sync_state scan;
        ogg_sync_init(&scan);
        ogg_int64_t last = -1;
        std::size_t at = 0;
        ogg_page page;
        for (;;) {
            const int got = ogg_sync_pageout(&scan, &page);
            if (got == 1) {
                // A page on which no packet ends carries the position -1 and is passed over, so
                // the last real position stands.
                if (ogg_page_serialno(&page) == serial && ogg_page_granulepos(&page) >= 0)
                    last = ogg_page_granulepos(&page);
                continue;
            }
            if (got < 0) continue;
            if (at >= bytes->size()) break;
            const auto size = static_cast<long>(std::min<std::size_t>(cReadChunk, bytes->size() - at));
            std::memcpy(ogg_sync_buffer(&scan, size), bytes->data() + at, static_cast<std::size_t>(size));
            ogg_sync_wrote(&scan, size);
            at += static_cast<std::size_t>(size);
        }
        ogg_sync_clear(&scan);
        // The granule position gives a zero-based frame index, hence the one added: a last index
        // of 99 means 100 frames.
        frameCount = last >= 0 ? th_granule_frame(decoder, last) + 1 : 0;
    }

    // Crops the visible picture out of the coded frame and flips it. If the decoder hands out no
    // planes, the output keeps what it held.
    void Convert(std::vector<std::uint8_t>& rgba) {
        th_ycbcr_buffer planes;
        if (th_decode_ycbcr_out(decoder, planes) != 0) return;
        const int width = static_cast<int>(info.pic_width), height = static_cast<int>(info.pic_height);
        // The pixel format's low bit means full chroma width and the next bit full chroma height.
        // For 4:2:0 both are clear, so each chroma sample serves a 2 x 2 block and luma column 5
        // uses chroma column 2.
        const int xShift = (info.pixel_fmt & 1) ? 0 : 1;
        const int yShift = (info.pixel_fmt & 2) ? 0 : 1;
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        for (int row = 0; row < height; ++row) {
            // The picture offset is added before the chroma shift, so that chroma stays aligned
            // with luma when the border is an odd number of pixels.
            const int y = static_cast<int>(info.pic_y) + row;
            const unsigned char* luma = planes[0].data + static_cast<std::ptrdiff_t>(y) * planes[0].stride;
            const unsigned char* cb = planes[1].data + static_cast<std::ptrdiff_t>(y >> yShift) * planes[1].stride;
            const unsigned char* cr = planes[2].data + static_cast<std::ptrdiff_t>(y >> yShift) * planes[2].stride;
            // Textures keep their rows from the bottom up.
            std::uint8_t* out = rgba.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
            for (int column = 0; column < width; ++column) {
                const int x = static_cast<int>(info.pic_x) + column;
                YCbCrToRgba(luma[x], cb[x >> xShift], cr[x >> xShift], out + column * 4);
            }
        }
    }
};

TheoraDecoder::TheoraDecoder(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
TheoraDecoder::~TheoraDecoder() = default;

// Fails with null and a reason for missing bytes, unusable headers or a stream without frames. The
// caller's share of the bytes is kept for as long as the decoder lives.
std::unique_ptr<TheoraDecoder> TheoraDecoder::Open(std::shared_ptr<const std::vector<std::byte>> bytes,
                                                   std::string& error) {
    if (!bytes) {
        error = "no data";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    if (!impl->ReadHeaders(error)) return nullptr;
    impl->CountFrames();
    if (impl->frameCount <= 0) {
        error = "the Theora stream holds no frame";
        return nullptr;
    }
    auto decoder = std::unique_ptr<TheoraDecoder>(new TheoraDecoder(std::move(impl)));
    // Reading the headers has consumed pages, so the decoder is put back to the first byte before
    // it is handed out.
    decoder->Rewind();
    return decoder;
}

int TheoraDecoder::Width() const {
    return static_cast<int>(mImpl->info.pic_width);
}
int TheoraDecoder::Height() const {
    return static_cast<int>(mImpl->info.pic_height);
}
double TheoraDecoder::FrameRate() const {
    return static_cast<double>(mImpl->info.fps_numerator) / mImpl->info.fps_denominator;
}
std::int64_t TheoraDecoder::FrameCount() const {
    return mImpl->frameCount;
}
std::int64_t TheoraDecoder::FrameIndex() const {
    return mImpl->frame;
}

// Drains the packets already buffered before reading another page, and skips pages of other
// streams. At the end of the bytes it returns false and leaves the output and the frame index as
// they were.
bool TheoraDecoder::NextFrame(std::vector<std::uint8_t>* rgba) {
    Impl& impl = *mImpl;
    for (;;) {
        ogg_packet packet;
        const int got = ogg_stream_packetout(&impl.stream, &packet);
        if (got == 1) {
            // After a rewind the three headers come by again, and they are dropped here because
            // the decoder already has their contents.
            if (packet.bytes > 0 && (packet.packet[0] & cHeaderBit)) continue;
            ogg_int64_t position = -1;
            const int decoded = th_decode_packetin(impl.decoder, &packet, &position);
            // TH_DUPFRAME is a success that repeats the previous picture; it still counts as a
            // frame and takes its time on screen.
            if (decoded != 0 && decoded != TH_DUPFRAME) continue;  // a damaged packet: the next one may do
            // The stream's position is preferred to counting, so the index stays right where
            // packets were lost.
            impl.frame = position >= 0 ? th_granule_frame(impl.decoder, position) : impl.frame + 1;
            if (rgba) impl.Convert(*rgba);
            return true;
        }
        if (got < 0) continue;  // a gap in the stream
        ogg_page page;
        if (!impl.ReadPage(page)) return false;
        if (ogg_page_serialno(&page) == impl.serial) ogg_stream_pagein(&impl.stream, &page);
    }
}

void TheoraDecoder::Rewind() {
    Impl& impl = *mImpl;
    ogg_sync_reset(&impl.sync);
    ogg_stream_reset(&impl.stream);
    impl.cursor = 0;
    impl.frame = -1;
    // A fresh decoder drops the reference frames left from the old position. The headers need no
    // second parsing, because info and setup are kept.
    th_decode_free(impl.decoder);
    impl.decoder = th_decode_alloc(&impl.info, impl.setup);
}

}  // namespace engine
