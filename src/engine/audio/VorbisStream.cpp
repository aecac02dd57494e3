#include "engine/audio/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr int cMaxChannels = 2;
// Decoded samples come out in the machine's own byte order.
constexpr int cBigEndianOutput = std::endian::native == std::endian::big ? 1 : 0;
constexpr int cSixteenBit = 2;
constexpr int cSigned = 1;
constexpr std::int64_t cDecodeChunkFrames = 4096;

/// The shape of an Ogg page's header: its capture pattern, the flag of a stream's last page, and where the
/// segment count and table lie.
constexpr std::size_t cPageHeaderBytes = 27;
constexpr std::byte cLastPageFlag{0x04};
constexpr std::size_t cFlagsAt = 5;
constexpr std::size_t cSegmentCountAt = 26;
/// The longest page: its header, 255 segment lengths and 255 segments of 255 bytes.
constexpr std::size_t cLongestPage = cPageHeaderBytes + 255 + 255 * 255;

/// Whether the bytes (the end of a file) end with a whole page that ends the stream. A file cut short ends in
/// the middle of a page, or after one that is not the last; the decoder would play what is left without a word.
bool EndsWithTheLastPage(std::span<const std::byte> tail) {
    for (std::size_t at = tail.size() < cPageHeaderBytes ? 0 : tail.size() - cPageHeaderBytes + 1; at-- > 0;) {
        if (std::memcmp(tail.data() + at, "OggS", 4) != 0) continue;
        const std::size_t segments = std::to_integer<std::size_t>(tail[at + cSegmentCountAt]);
        std::size_t end = at + cPageHeaderBytes + segments;
        if (end > tail.size()) continue;
        for (std::size_t segment = 0; segment < segments; ++segment)
            end += std::to_integer<std::size_t>(tail[at + cPageHeaderBytes + segment]);
        if (end == tail.size()) return (tail[at + cFlagsAt] & cLastPageFlag) == cLastPageFlag;
    }
    return false;
}

/// The last bytes of a file, as many as its last page can have.
std::vector<std::byte> TailOf(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return {};
    std::vector<std::byte> tail;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        const long start = std::max(0L, size - static_cast<long>(cLongestPage));
        if (size > 0 && std::fseek(file, start, SEEK_SET) == 0) {
            tail.resize(static_cast<std::size_t>(size - start));
            tail.resize(std::fread(tail.data(), 1, tail.size(), file));
        }
    }
    std::fclose(file);
    return tail;
}

constexpr const char* cCutShort = "the stream is cut short: it does not end with its last page";

}  // namespace

struct VorbisStream::Impl {
    std::shared_ptr<const std::vector<std::byte>> bytes;
    std::size_t cursor = 0;
    OggVorbis_File file{};
    bool opened = false;
    int channels = 0;
    int frequency = 0;
    std::int64_t frames = 0;

    ~Impl() {
        if (opened) ov_clear(&file);
    }

    static std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* source) {
        auto* self = static_cast<Impl*>(source);
        const std::size_t wanted = size * count;
        const std::size_t left = self->bytes->size() - self->cursor;
        const std::size_t given = std::min(wanted, left);
        std::memcpy(out, self->bytes->data() + self->cursor, given);
        self->cursor += given;
        return size == 0 ? 0 : given / size;
    }
    static int SeekBytes(void* source, ogg_int64_t offset, int whence) {
        auto* self = static_cast<Impl*>(source);
        const auto size = static_cast<ogg_int64_t>(self->bytes->size());
        ogg_int64_t base = 0;
        if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(self->cursor);
        if (whence == SEEK_END) base = size;
        const ogg_int64_t target = base + offset;
        if (target < 0 || target > size) return -1;
        self->cursor = static_cast<std::size_t>(target);
        return 0;
    }
    static long TellBytes(void* source) { return static_cast<long>(static_cast<Impl*>(source)->cursor); }

    /// Whether a later part of a chained file keeps the channels and rate the sound began with: one that changes
    /// them cannot be played as the same sound.
    bool SameShape(int section) {
        const vorbis_info* info = ov_info(&file, section);
        return info && info->channels == channels && static_cast<int>(info->rate) == frequency;
    }
};

VorbisStream::VorbisStream(std::unique_ptr<Impl> impl) : mImpl(std::move(impl)) {}
VorbisStream::~VorbisStream() = default;

bool VorbisStream::Recognises(std::span<const std::byte> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::unique_ptr<VorbisStream> VorbisStream::Open(std::shared_ptr<const std::vector<std::byte>> bytes,
                                                 std::string& error) {
    if (!bytes || !EndsWithTheLastPage(*bytes)) {
        error = cCutShort;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    const ov_callbacks callbacks{&Impl::ReadBytes, &Impl::SeekBytes, nullptr, &Impl::TellBytes};
    if (ov_open_callbacks(impl.get(), &impl->file, nullptr, 0, callbacks) != 0) {
        error = "not a readable Ogg Vorbis stream";
        return nullptr;
    }
    return Start(std::move(impl), error);
}

std::unique_ptr<VorbisStream> VorbisStream::OpenFile(const std::filesystem::path& path, std::string& error) {
    if (std::filesystem::exists(path) && !EndsWithTheLastPage(TailOf(path))) {
        error = cCutShort;
        return nullptr;
    }
    // Closed on exec, so that a program the game starts meanwhile does not hold the file.
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) {
        error = std::filesystem::exists(path) ? "not a readable Ogg Vorbis stream" : "no such file";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // The decoder owns the file from here and closes it with itself; a file it refuses stays the caller's.
    if (ov_open_callbacks(file, &impl->file, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
        std::fclose(file);
        error = "not a readable Ogg Vorbis stream";
        return nullptr;
    }
    return Start(std::move(impl), error);
}

std::unique_ptr<VorbisStream> VorbisStream::Start(std::unique_ptr<Impl> impl, std::string& error) {
    impl->opened = true;
    const vorbis_info* info = ov_info(&impl->file, -1);
    const ogg_int64_t total = ov_pcm_total(&impl->file, -1);
    if (!info || total < 0) {
        error = "Ogg Vorbis stream has no length";
        return nullptr;
    }
    if (info->channels < 1 || info->channels > cMaxChannels) {
        error = "only mono and stereo are supported";
        return nullptr;
    }
    impl->channels = info->channels;
    impl->frequency = static_cast<int>(info->rate);
    impl->frames = total;
    // Every part's header is read on opening: a part of another shape is refused here, before any sound plays.
    for (long section = 1; section < ov_streams(&impl->file); ++section)
        if (!impl->SameShape(static_cast<int>(section))) {
            error = "a chained part changes the channels or the rate";
            return nullptr;
        }
    return std::unique_ptr<VorbisStream>(new VorbisStream(std::move(impl)));
}

std::optional<PcmData> VorbisStream::DecodeAll(std::shared_ptr<const std::vector<std::byte>> bytes,
                                               std::string& error) {
    return DecodeAll(Open(std::move(bytes), error), error);
}

std::optional<PcmData> VorbisStream::DecodeAll(std::unique_ptr<VorbisStream> stream, std::string& error) {
    if (!stream) return std::nullopt;
    PcmData pcm;
    pcm.channels = stream->Channels();
    pcm.frequency = stream->Frequency();
    pcm.samples.resize(static_cast<std::size_t>(stream->Frames() * pcm.channels));
    std::int64_t done = 0;
    while (done < stream->Frames()) {
        const std::int64_t wanted = std::min(cDecodeChunkFrames, stream->Frames() - done);
        const std::int64_t got = stream->Read(pcm.samples.data() + done * pcm.channels, wanted);
        if (got < 0) {
            error = "Ogg Vorbis data is damaged";
            return std::nullopt;
        }
        if (got == 0) break;
        done += got;
    }
    // A stream that ends early keeps what it held, rather than a tail of silence.
    pcm.samples.resize(static_cast<std::size_t>(done * pcm.channels));
    if (done == 0) {
        error = "Ogg Vorbis stream holds no sound";
        return std::nullopt;
    }
    return pcm;
}

int VorbisStream::Channels() const {
    return mImpl->channels;
}
int VorbisStream::Frequency() const {
    return mImpl->frequency;
}
std::int64_t VorbisStream::Frames() const {
    return mImpl->frames;
}

std::int64_t VorbisStream::Read(std::int16_t* out, std::int64_t frames) {
    const int frameBytes = mImpl->channels * cSixteenBit;
    std::int64_t done = 0;
    while (done < frames) {
        auto* at = reinterpret_cast<char*>(out + done * mImpl->channels);
        const int wanted = static_cast<int>((frames - done) * frameBytes);
        int section = 0;
        const long got = ov_read(&mImpl->file, at, wanted, cBigEndianOutput, cSixteenBit, cSigned, &section);
        if (got == OV_HOLE) continue;  // a gap in the data: the decoder skips it
        if (got < 0 || !mImpl->SameShape(section)) return -1;
        if (got == 0) break;
        done += got / frameBytes;
    }
    return done;
}

bool VorbisStream::Seek(std::int64_t frame) {
    return ov_pcm_seek(&mImpl->file, std::clamp<std::int64_t>(frame, 0, mImpl->frames)) == 0;
}

}  // namespace engine
