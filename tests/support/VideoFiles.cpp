/*
 * Encodes a film of plain-coloured frames with libtheora into an Ogg stream and, when the film has
 * sound, a sine tone into a Vorbis stream. Both finished streams are then cut back into pages and
 * merged into one file. Pages are moved whole and never rewritten, so each stream keeps its own
 * page order and checksums.
 */
#include "support/VideoFiles.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>

#include "support/SoundFiles.h"

namespace testing_support {
namespace {

constexpr int cQuality = 48;
// The two serial numbers must differ, since they are how a reader tells which stream a page
// belongs to.
constexpr int cTheoraSerial = 77;
constexpr int cVorbisSerial = 78;
constexpr int cToneHertz = 440;

void Append(const ogg_page& page, std::vector<std::byte>& out) {
    const auto* header = reinterpret_cast<const std::byte*>(page.header);
    const auto* body = reinterpret_cast<const std::byte*>(page.body);
    out.insert(out.end(), header, header + page.header_len);
    out.insert(out.end(), body, body + page.body_len);
}

std::uint8_t Byte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

using Page = std::vector<std::byte>;

/// The pages of an Ogg file: its stream's first page, its other header pages (at position 0) and the rest.
struct OggParts {
    std::vector<Page> first, headers, body;
};

// The page's bytes are copied because an ogg_page only points into memory that libogg owns and
// reuses.
void Take(const ogg_page& page, std::vector<Page>& to) {
    Page bytes;
    Append(page, bytes);
    to.push_back(std::move(bytes));
}

// Sorts pages by their flags and positions. Header pages carry position 0; data pages carry a
// later one, or -1 when no packet ends on them, and so fall into the body.
OggParts SplitPages(const std::vector<std::byte>& file) {
    OggParts parts;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole file goes in at once, so the loop below can stop as soon as no further page comes
    // out.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(file.size()));
    std::copy(file.begin(), file.end(), reinterpret_cast<std::byte*>(buffer));
    ogg_sync_wrote(&sync, static_cast<long>(file.size()));
    ogg_page page;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        if (ogg_page_bos(&page))
            Take(page, parts.first);
        else
            Take(page, ogg_page_granulepos(&page) == 0 ? parts.headers : parts.body);
    }
    ogg_sync_clear(&sync);
    return parts;
}

}  // namespace

std::vector<std::byte> OggTheoraBytes(const TestFilm& film) {
    // Theora codes whole 16 x 16 blocks, so sizes are rounded up: a 100 x 50 film is coded as 112
    // x 64, while the pic fields keep the visible size.
    const int frameWidth = (film.width + 15) / 16 * 16, frameHeight = (film.height + 15) / 16 * 16;
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>(frameWidth);
    info.frame_height = static_cast<ogg_uint32_t>(frameHeight);
    info.pic_width = static_cast<ogg_uint32_t>(film.width);
    info.pic_height = static_cast<ogg_uint32_t>(film.height);
    info.fps_numerator = static_cast<ogg_uint32_t>(film.fps);
    info.fps_denominator = 1;
    info.pixel_fmt = TH_PF_420;
    info.quality = cQuality;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, cTheoraSerial);
    ogg_packet packet;
    ogg_page page;
    std::vector<std::byte> pictures;
    bool firstPacket = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        // The first header packet is flushed at once to get a page of its own, as Ogg requires of
        // a Theora stream; the other headers may share pages.
        if (firstPacket)
            while (ogg_stream_flush(&stream, &page)) Append(page, pictures);
        firstPacket = false;
    }
    while (ogg_stream_flush(&stream, &page)) Append(page, pictures);

    std::vector<std::uint8_t> planes[3];
    for (std::size_t index = 0; index < film.frames.size(); ++index) {
        const engine::Color32 c = film.frames[index];
        // Converts to video-range YCbCr, where brightness runs from 16 to 235 and 128 means no
        // colour. White gives 16 + 219 = 235 with both colour values at 128, the same numbers the
        // white rows use below.
        const double y = 16 + (65.481 * c.r + 128.553 * c.g + 24.966 * c.b) / 255;
        const double cb = 128 + (-37.797 * c.r - 74.203 * c.g + 112.0 * c.b) / 255;
        const double cr = 128 + (112.0 * c.r - 93.786 * c.g - 18.214 * c.b) / 255;
        // The planes cover the padded frame, and the colour planes have half its width and height,
        // as the 4:2:0 format sets.
        planes[0].assign(static_cast<std::size_t>(frameWidth) * frameHeight, Byte(y));
        planes[1].assign(static_cast<std::size_t>(frameWidth / 2) * (frameHeight / 2), Byte(cb));
        planes[2].assign(planes[1].size(), Byte(cr));
        // Two picture rows share one colour row. With three white rows, colour rows 0, 0 and 1 are
        // cleared, so the fourth picture row keeps its brightness but loses its colour.
        for (int row = 0; row < film.whiteTopRows; ++row) {
            std::fill_n(planes[0].begin() + static_cast<std::ptrdiff_t>(row) * frameWidth, frameWidth, 235);
            std::fill_n(planes[1].begin() + static_cast<std::ptrdiff_t>(row / 2) * (frameWidth / 2), frameWidth / 2,
                        128);
            std::fill_n(planes[2].begin() + static_cast<std::ptrdiff_t>(row / 2) * (frameWidth / 2), frameWidth / 2,
                        128);
        }
        th_ycbcr_buffer buffer;
        const int widths[3] = {frameWidth, frameWidth / 2, frameWidth / 2};
        const int heights[3] = {frameHeight, frameHeight / 2, frameHeight / 2};
        // Each plane is stored without gaps, so its stride equals its width.
        for (int p = 0; p < 3; ++p) buffer[p] = {widths[p], heights[p], widths[p], planes[p].data()};
        th_encode_ycbcr_in(encoder, buffer);
        // The flag on the final frame lets the encoder mark its packet as the end of the stream.
        const int last = index + 1 == film.frames.size() ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0) ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) Append(page, pictures);
    }
    while (ogg_stream_flush(&stream, &page)) Append(page, pictures);
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);

    // Every stream's first page comes before any other page, then the headers; the data pages take turns.
    const OggParts video = SplitPages(pictures);
    // Stays empty for a silent film, and its lists then add nothing to the merge.
    OggParts sound;
    if (film.soundSeconds > 0.0)
        sound =
            SplitPages(OggVorbisBytes(SineSamples(cToneHertz, film.soundSeconds, film.soundChannels, cTestFrequency),
                                      film.soundChannels, cTestFrequency, cVorbisSerial));
    std::vector<Page> pages;
    const std::vector<Page>* heads[] = {&video.first, &sound.first, &video.headers, &sound.headers};
    for (const std::vector<Page>* part : heads) pages.insert(pages.end(), part->begin(), part->end());
    // The pictures' last page comes last: a sound reader takes the end of any stream for the end of the file.
    const std::size_t videoPages = video.body.size() - 1;
    // The shorter list simply runs out. Three picture pages and two sound pages are written as
    // picture, sound, picture, sound, and then the picture page held back.
    for (std::size_t i = 0; i < std::max(videoPages, sound.body.size()); ++i) {
        if (i < videoPages) pages.push_back(video.body[i]);
        if (i < sound.body.size()) pages.push_back(sound.body[i]);
    }
    pages.push_back(video.body.back());
    std::vector<std::byte> file;
    for (const Page& page : pages) file.insert(file.end(), page.begin(), page.end());
    return file;
}

}  // namespace testing_support
