/*
 * Loads an Ogg film into memory and makes a clip of it, with its size, rate, frame count and an
 * optional sound track. Files and byte spans both end up in Decode, which opens a Theora decoder
 * just to check the film and read its figures, then drops it. The clip, its decoders and its sound
 * streams share one immutable byte buffer through shared pointers, so each of them can read at its
 * own position.
 */
#include "engine/video/VideoClip.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/Log.h"
#include "engine/audio/VorbisStream.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"
#include "engine/video/TheoraDecoder.h"

namespace engine {
namespace {

void ReportFailure(std::string_view name, std::string_view reason) {
    Log::Error("Video clip {} could not be loaded: {}", name, reason);
}

/// Whether the file begins a Vorbis stream: every stream's first page comes first, so its identification
/// header lies near the start.
bool HasVorbisStream(const std::vector<std::byte>& bytes) {
    constexpr std::size_t cFirstPagesReach = 64 * 1024;
    // The length is given explicitly: one type byte and the six letters.
    constexpr std::string_view cVorbisId{"\x01vorbis", 7};
    const auto* first = reinterpret_cast<const char*>(bytes.data());
    const std::string_view head(first, std::min(bytes.size(), cFirstPagesReach));
    return head.find(cVorbisId) != std::string_view::npos;
}

}  // namespace

VideoClip::~VideoClip() = default;

Ref<VideoClip> VideoClip::LoadFile(const std::filesystem::path& path) {
    const std::optional<std::string> file = Files::ReadAll(path);
    if (!file) {
        ReportFailure(path.string(), "the file could not be read");
        return nullptr;
    }
    const auto* first = reinterpret_cast<const std::byte*>(file->data());
    // The clip is named after the file without folder or extension: "films/intro.ogv" becomes
    // "intro".
    return Decode(std::make_shared<std::vector<std::byte>>(first, first + file->size()), path.stem().string());
}

Ref<VideoClip> VideoClip::LoadBytes(std::span<const std::byte> bytes, std::string name) {
    // The span is copied, so the caller may release its memory as soon as this returns.
    return Decode(std::make_shared<std::vector<std::byte>>(bytes.begin(), bytes.end()), std::move(name));
}

void VideoClip::RegisterLoader() {
    Resources::SetLoader(ResourceKind::VideoClip,
                         [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); });
}

// Pictures are required and sound is not: a failed Theora open gives null, while a failed Vorbis
// open still gives a clip, with no audio track.
Ref<VideoClip> VideoClip::Decode(std::shared_ptr<const std::vector<std::byte>> bytes, std::string name) {
    std::string error;
    const std::unique_ptr<TheoraDecoder> decoder = TheoraDecoder::Open(bytes, error);
    if (!decoder) {
        ReportFailure(name, error);
        return nullptr;
    }
    auto clip = Make<VideoClip>();
    clip->mName = std::move(name);
    clip->mBytes = bytes;
    clip->mWidth = decoder->Width();
    clip->mHeight = decoder->Height();
    clip->mFrameRate = decoder->FrameRate();
    clip->mFrameCount = decoder->FrameCount();
    // A film without a Vorbis stream is silent, which is no fault; one whose sound cannot be played is said.
    std::string soundError;
    const auto sound = VorbisStream::Open(bytes, soundError);
    if (!sound && HasVorbisStream(*bytes))
        Log::Warning("Video clip {} plays without its sound track: {}", clip->mName, soundError);
    if (sound) {
        // The opened stream only supplies the channels, frequency and length. The factory opens a
        // new one on each call and captures the bytes themselves, not the clip, so the sound can
        // go on streaming after the clip is gone.
        clip->mAudio = AudioClip::CreateStreamed(clip->mName + " (sound)", sound->Channels(), sound->Frequency(),
                                                 sound->Frames(), [bytes]() -> std::unique_ptr<AudioStream> {
                                                     std::string ignored;
                                                     return VorbisStream::Open(bytes, ignored);
                                                 });
    }
    return clip;
}

// Each call parses the film again and returns a decoder with its own position, so several players
// can show one clip at different times. The caller must expect null.
std::unique_ptr<TheoraDecoder> VideoClip::OpenDecoder() const {
    std::string error;
    auto decoder = TheoraDecoder::Open(mBytes, error);
    if (!decoder) ReportFailure(mName, error);
    return decoder;
}

}  // namespace engine
