// Draws the magic-lantern reel that the theater shows and encodes it: Theora pictures and a Vorbis sound track,
// interleaved in one Ogg file.
//
//     meridian_make_reel OUT.ogv
//
// The reel: a lantern's disc of light opens on the harbour at dusk, a fishing boat crosses the mere under the dark
// lighthouse, the lamp is lit again and its beam sweeps the sky, and the disc closes. A projector clatters under a
// music-box tune. Every picture and sample is computed here from fixed seeds, so a run gives the same film.

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int cFrameWidth = 480;  // Theora codes whole 16-pixel blocks
constexpr int cFrameHeight = 272;
constexpr int cPictureHeight = 270;
constexpr int cFps = 24;
constexpr double cSeconds = 6.0;
constexpr int cFrames = static_cast<int>(cSeconds * cFps);
constexpr int cTheoraQuality = 44;
constexpr int cKeyframeShift = 6;
constexpr long cSampleRate = 22050;
constexpr float cVorbisQuality = 0.3f;
constexpr int cTheoraSerial = 0x4C414D50;  // fixed serials keep the file the same from run to run
constexpr int cVorbisSerial = 0x4C414D51;
constexpr double cPi = 3.14159265358979323846;
// The lamp is lit again at this time, and the boat has crossed by the end.
constexpr double cLampLit = 2.6;
constexpr double cIrisSeconds = 0.7;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, double k) {
    return {a.r * k, a.g * k, a.b * k};
}
double Smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

constexpr Rgb cSkyTop{22, 24, 64};
constexpr Rgb cSkyLow{38, 92, 112};
constexpr Rgb cGlow{214, 140, 62};
constexpr Rgb cSea{14, 46, 62};
constexpr Rgb cWaveLight{70, 130, 140};
constexpr Rgb cSilhouette{10, 10, 22};
constexpr Rgb cBeam{255, 214, 140};
constexpr Rgb cLantern{255, 226, 170};  // the projector's warm light over everything
constexpr Rgb cScratch{40, 30, 20};
constexpr double cScratchChance = 0.25;
constexpr double cHorizon = 0.64;
constexpr double cTowerX = 0.72;

struct Star {
    double u, v, phase;
};

/// One picture of the slide, before the lantern's disc and the wear of the film: u right, v down, both 0 to 1.
class Slide {
public:
    Slide() {
        std::mt19937 random(1851);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int i = 0; i < 60; ++i) mStars.push_back({unit(random), unit(random) * 0.5, unit(random) * 2 * cPi});
    }

    Rgb At(double u, double v, double t) const {
        Rgb colour = v < cHorizon ? Sky(u, v, t) : Sea(u, v, t);
        colour = Mix(colour, cSilhouette, Boat(u, v, t));
        colour = Mix(colour, cSilhouette, Lighthouse(u, v));
        colour = Mix(colour, cBeam, Lamp(u, v, t));
        return colour;
    }

private:
    Rgb Sky(double u, double v, double t) const {
        Rgb sky = Mix(cSkyTop, cSkyLow, v / cHorizon);
        sky = Mix(sky, cGlow, Smooth(0.35, cHorizon, v) * 0.55 * (1.0 - std::abs(u - 0.3)));
        for (const Star& star : mStars) {
            const double d = std::hypot((u - star.u) * 1.78, v - star.v);
            if (d < 0.004) sky = Mix(sky, {230, 230, 255}, 0.6 + 0.4 * std::sin(t * 5 + star.phase));
        }
        return Mix(sky, cBeam, Beam(u, v, t));
    }

    static Rgb Sea(double u, double v, double t) {
        const double depth = (v - cHorizon) / (1.0 - cHorizon);
        const double waves = std::sin(u * 60 - t * 3 + depth * 40) * std::sin(u * 23 + t * 1.7);
        Rgb sea = Mix(cSea, cWaveLight, std::max(0.0, waves) * (0.25 + 0.35 * depth));
        // The glow and, once lit, the lamp lie on the water.
        sea = Mix(sea, cGlow, 0.3 * std::exp(-std::pow((u - 0.3) * 5, 2)) * (1 - depth));
        if (t > cLampLit)
            sea = Mix(sea, cBeam, 0.5 * std::exp(-std::pow((u - cTowerX) * 14, 2)) * std::max(0.0, waves));
        return sea;
    }

    /// The lighthouse on its rock: a tapering tower, a lamp room and a cap.
    static double Lighthouse(double u, double v) {
        const double x = (u - cTowerX) * 1.78;
        const double rock = v > 0.6 && v < 0.7 && std::abs(x) < 0.05 + (v - 0.6) * 0.9 ? 1.0 : 0.0;
        const double halfWidth = 0.022 + (v - 0.3) * 0.06;
        const double tower = v > 0.3 && v < 0.64 && std::abs(x) < halfWidth ? 1.0 : 0.0;
        const double room = v > 0.25 && v < 0.3 && std::abs(x) < 0.018 && (std::abs(x) > 0.012 || v > 0.29) ? 1.0 : 0.0;
        const double cap = v > 0.21 && v < 0.25 && std::abs(x) < 0.026 - (0.25 - v) * 0.6 ? 1.0 : 0.0;
        return std::max({rock, tower, room, cap});
    }

    static double Lamp(double u, double v, double t) {
        if (t < cLampLit) return 0.0;
        const double d = std::hypot((u - cTowerX) * 1.78, v - 0.275);
        const double lit = Smooth(cLampLit, cLampLit + 0.4, t);
        return lit * std::exp(-d * d * 1800);
    }

    /// The beam sweeps from the lamp over the sky, and stands bright where it points at the viewer.
    static double Beam(double u, double v, double t) {
        if (t < cLampLit) return 0.0;
        const double x = (u - cTowerX) * 1.78, y = 0.275 - v;
        const double angle = std::atan2(y, x);
        const double sweep = cPi * 0.5 + 1.3 * std::sin((t - cLampLit) * 1.6 + cPi * 0.5);
        double off = std::remainder(angle - sweep, 2 * cPi);
        const double wedge = std::exp(-off * off * 120);
        const double reach = std::exp(-std::hypot(x, y) * 2.2);
        return 0.65 * Smooth(cLampLit, cLampLit + 0.4, t) * wedge * reach;
    }

    /// A fishing boat with one sail crossing from the left.
    static double Boat(double u, double v, double t) {
        const double bx = -0.15 + t / cSeconds * 0.85;
        const double x = (u - bx) * 1.78, y = cHorizon + 0.015 - v + 0.004 * std::sin(t * 4);
        const double hull = y > -0.012 && y < 0.012 && std::abs(x) < 0.07 - (0.012 - y) * 1.5 ? 1.0 : 0.0;
        const double mast = y > 0 && y < 0.14 && std::abs(x) < 0.0035 ? 1.0 : 0.0;
        const double sail = y > 0.02 && y < 0.13 && x > 0.006 && x < 0.006 + (0.13 - y) * 0.45 ? 1.0 : 0.0;
        return std::max({hull, mast, sail});
    }

    std::vector<Star> mStars;
};

/// The projected picture: the slide inside the lantern's soft disc, with flicker, scratches, dust and grain.
class Projector {
public:
    void Frame(int index, std::vector<Rgb>& picture) {
        const double t = index / static_cast<double>(cFps);
        const double iris = Smooth(0.0, cIrisSeconds, t) * Smooth(cSeconds, cSeconds - cIrisSeconds, t);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double flicker = 0.93 + 0.07 * unit(mRandom);
        // A scratch is a faint dark hair of a line over part of the picture, in one frame of four: bright, whole
        // and in every frame, it read as a fault of the screen rather than wear of the film.
        struct Scratch {
            double u, top, bottom;
        };
        std::vector<Scratch> scratches;
        if (unit(mRandom) < cScratchChance) {
            const double u = unit(mRandom), top = unit(mRandom) * 0.6;
            scratches.push_back({u, top, top + 0.15 + unit(mRandom) * 0.3});
        }
        std::array<std::array<double, 3>, 5> dust{};
        for (auto& speck : dust) speck = {unit(mRandom), unit(mRandom), 0.002 + 0.004 * unit(mRandom)};
        std::normal_distribution<double> grain(0.0, 5.0);

        picture.resize(static_cast<std::size_t>(cFrameWidth) * cPictureHeight);
        for (int y = 0; y < cPictureHeight; ++y) {
            for (int x = 0; x < cFrameWidth; ++x) {
                const double u = (x + 0.5) / cFrameWidth, v = (y + 0.5) / cPictureHeight;
                Rgb colour = mSlide.At(u, v, t);
                // The lantern's light: warm, brightest in the middle, falling off to a soft rim.
                const double r = std::hypot((u - 0.5) / 0.5, (v - 0.5) / 0.5 * 0.62);
                const double disc = Smooth(iris * 1.02, iris * 0.9, r);
                colour = Mix(Scale(colour, 0.55), Scale(colour, 1.0), 1 - r * 0.6);
                colour = {colour.r * cLantern.r / 255, colour.g * cLantern.g / 255, colour.b * cLantern.b / 255};
                colour = Scale(colour, disc * flicker);
                for (const Scratch& scratch : scratches)
                    if (std::abs(u - scratch.u) < 0.0012 && v > scratch.top && v < scratch.bottom)
                        colour = Mix(colour, cScratch, 0.3 * disc);
                for (const auto& speck : dust)
                    if (std::hypot((u - speck[0]) * 1.78, v - speck[1]) < speck[2]) colour = Scale(colour, 0.2);
                const double noise = grain(mRandom) * disc;
                picture[static_cast<std::size_t>(y) * cFrameWidth + x] = {colour.r + noise, colour.g + noise,
                                                                          colour.b + noise};
            }
        }
    }

private:
    Slide mSlide;
    std::mt19937 mRandom{1899};
};

std::uint8_t Byte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

/// The picture as the encoder takes it: full-size luma, chroma at half size each way (BT.601, studio range).
void ToYCbCr(const std::vector<Rgb>& picture, std::vector<std::uint8_t>& luma, std::vector<std::uint8_t>& cb,
             std::vector<std::uint8_t>& cr) {
    luma.assign(static_cast<std::size_t>(cFrameWidth) * cFrameHeight, 16);
    cb.assign(static_cast<std::size_t>(cFrameWidth / 2) * (cFrameHeight / 2), 128);
    cr.assign(cb.size(), 128);
    auto at = [&](int x, int y) {
        return picture[static_cast<std::size_t>(std::min(y, cPictureHeight - 1)) * cFrameWidth + x];
    };
    for (int y = 0; y < cFrameHeight; ++y)
        for (int x = 0; x < cFrameWidth; ++x) {
            const Rgb c = at(x, y);
            luma[static_cast<std::size_t>(y) * cFrameWidth + x] =
                Byte(16 + (65.481 * c.r + 128.553 * c.g + 24.966 * c.b) / 255);
        }
    for (int y = 0; y < cFrameHeight / 2; ++y)
        for (int x = 0; x < cFrameWidth / 2; ++x) {
            Rgb c;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Rgb p = at(2 * x + dx, 2 * y + dy);
                    c = {c.r + p.r / 4, c.g + p.g / 4, c.b + p.b / 4};
                }
            const std::size_t i = static_cast<std::size_t>(y) * (cFrameWidth / 2) + x;
            cb[i] = Byte(128 + (-37.797 * c.r - 74.203 * c.g + 112.0 * c.b) / 255);
            cr[i] = Byte(128 + (112.0 * c.r - 93.786 * c.g - 18.214 * c.b) / 255);
        }
}

double NoteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

/// The sound track: the projector's clatter and hum under a music-box tune in D minor, and a chime when the lamp
/// is lit.
std::vector<float> Soundtrack() {
    const auto count = static_cast<std::size_t>(cSeconds * cSampleRate);
    std::vector<float> out(count, 0.0f);
    std::mt19937 random(1926);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    constexpr double cClicksPerSecond = 18.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / static_cast<double>(cSampleRate);
        const double sinceClick = std::fmod(t, 1.0 / cClicksPerSecond);
        out[i] += static_cast<float>(0.12 * noise(random) * std::exp(-sinceClick / 0.003) +
                                     0.03 * std::sin(2 * cPi * 50 * t) + 0.01 * noise(random));
    }
    // D minor, a note every half second: semitones from A4.
    constexpr std::array cTune = {5, 8, 12, 10, 8, 7, 5, 0, 3, 5, 7, 8};
    auto pluck = [&](double start, double frequency, double level, double decay) {
        const auto first = static_cast<std::size_t>(start * cSampleRate);
        for (std::size_t i = first; i < count; ++i) {
            const double t = (i - first) / static_cast<double>(cSampleRate);
            const double envelope = std::min(1.0, t / 0.004) * std::exp(-t / decay);
            if (envelope < 1e-4) break;
            out[i] += static_cast<float>(level * envelope *
                                         (std::sin(2 * cPi * frequency * t) +
                                          0.3 * std::sin(2 * cPi * frequency * 4.02 * t) * std::exp(-t / 0.15)));
        }
    };
    for (std::size_t n = 0; n < cTune.size(); ++n) pluck(0.3 + 0.45 * n, NoteFrequency(cTune[n]), 0.35, 0.7);
    for (int semitones : {-7, 0, 5, 12}) pluck(cLampLit, NoteFrequency(semitones), 0.18, 1.6);
    // Faded in and out with the iris, and kept below full scale.
    float peak = 0.0f;
    for (float sample : out) peak = std::max(peak, std::abs(sample));
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / static_cast<double>(cSampleRate);
        const double fade = Smooth(0.0, 0.2, t) * Smooth(cSeconds, cSeconds - 0.4, t);
        out[i] = static_cast<float>(out[i] / peak * 0.7 * fade);
    }
    return out;
}

/// Pages of one logical stream with the time at which each ends, for interleaving.
struct TimedPage {
    double time;
    std::vector<unsigned char> bytes;
};

void TakePage(const ogg_page& page, double time, std::vector<TimedPage>& pages) {
    TimedPage timed{time, {}};
    timed.bytes.insert(timed.bytes.end(), page.header, page.header + page.header_len);
    timed.bytes.insert(timed.bytes.end(), page.body, page.body + page.body_len);
    pages.push_back(std::move(timed));
}

std::vector<TimedPage> EncodePictures(std::vector<TimedPage>& headers, std::vector<TimedPage>& laterHeaders) {
    th_info info;
    th_info_init(&info);
    info.frame_width = cFrameWidth;
    info.frame_height = cFrameHeight;
    info.pic_width = cFrameWidth;
    info.pic_height = cPictureHeight;
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = cFps;
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = cTheoraQuality;
    info.keyframe_granule_shift = cKeyframeShift;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, cTheoraSerial);
    ogg_packet packet;
    ogg_page page;
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        // The first header stands alone on the first page; the others follow once every stream has begun.
        if (first)
            while (ogg_stream_flush(&stream, &page)) TakePage(page, 0, headers);
        first = false;
    }
    while (ogg_stream_flush(&stream, &page)) TakePage(page, 0, laterHeaders);

    std::vector<TimedPage> pages;
    Projector projector;
    std::vector<Rgb> picture;
    std::vector<std::uint8_t> planes[3];
    for (int index = 0; index < cFrames; ++index) {
        projector.Frame(index, picture);
        ToYCbCr(picture, planes[0], planes[1], planes[2]);
        th_ycbcr_buffer buffer;
        const int widths[3] = {cFrameWidth, cFrameWidth / 2, cFrameWidth / 2};
        const int heights[3] = {cFrameHeight, cFrameHeight / 2, cFrameHeight / 2};
        for (int p = 0; p < 3; ++p) buffer[p] = {widths[p], heights[p], widths[p], planes[p].data()};
        th_encode_ycbcr_in(encoder, buffer);
        const int last = index == cFrames - 1 ? 1 : 0;
        while (th_encode_packetout(encoder, last, &packet) > 0) ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page))
            TakePage(page, th_granule_time(encoder, ogg_page_granulepos(&page)), pages);
    }
    while (ogg_stream_flush(&stream, &page))
        TakePage(page, th_granule_time(encoder, ogg_page_granulepos(&page)), pages);
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    return pages;
}

std::vector<TimedPage> EncodeSound(std::vector<TimedPage>& headers, std::vector<TimedPage>& laterHeaders) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, cSampleRate, cVorbisQuality);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, cVorbisSerial);
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_page page;
    ogg_stream_packetin(&stream, &identification);
    while (ogg_stream_flush(&stream, &page)) TakePage(page, 0, headers);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    while (ogg_stream_flush(&stream, &page)) TakePage(page, 0, laterHeaders);

    std::vector<TimedPage> pages;
    const std::vector<float> samples = Soundtrack();
    constexpr std::size_t cChunk = 1024;
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    TakePage(page, vorbis_granule_time(&dsp, ogg_page_granulepos(&page)), pages);
            }
        }
    };
    for (std::size_t at = 0; at < samples.size(); at += cChunk) {
        const std::size_t n = std::min(cChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                  samples.begin() + static_cast<std::ptrdiff_t>(at + n), buffer[0]);
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        TakePage(page, vorbis_granule_time(&dsp, ogg_page_granulepos(&page)), pages);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.ogv\n", argv[0]);
        return 2;
    }
    std::vector<TimedPage> firstPages, headerPages;
    std::vector<TimedPage> pictures = EncodePictures(firstPages, headerPages);
    std::vector<TimedPage> sound = EncodeSound(firstPages, headerPages);
    // Each stream's pages in order of the time they end, so a player never waits long for either.
    std::vector<TimedPage> body;
    std::merge(pictures.begin(), pictures.end(), sound.begin(), sound.end(), std::back_inserter(body),
               [](const TimedPage& a, const TimedPage& b) { return a.time < b.time; });
    std::ofstream out(argv[1], std::ios::binary);
    for (const auto* pages : {&firstPages, &headerPages, &body})
        for (const TimedPage& page : *pages)
            out.write(reinterpret_cast<const char*>(page.bytes.data()),
                      static_cast<std::streamsize>(page.bytes.size()));
    if (!out) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("wrote %s: %d frames at %d fps, %.1f s of sound\n", argv[1], cFrames, cFps, cSeconds);
    return 0;
}
