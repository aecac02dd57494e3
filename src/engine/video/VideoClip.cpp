#include "engine/video/VideoClip.h"

#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/audio/VorbisStream.h"
#include "engine/resources/Resources.h"
#include "engine/video/TheoraDecoder.h"

namespace engine {
namespace {

void ReportFailure(std::string_view name, std::string_view reason) {
    Log::Error("Video clip {} could not be loaded: {}", name, reason);
}

}  // namespace

VideoClip::~VideoClip() = default;

Ref<VideoClip> VideoClip::LoadFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) {
        ReportFailure(path.string(), "no such file");
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<std::byte>>(size);
    in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
    if (!in) {
        ReportFailure(path.string(), "the file could not be read");
        return nullptr;
    }
    return Decode(std::move(bytes), path.stem().string());
}

Ref<VideoClip> VideoClip::LoadBytes(std::span<const std::byte> bytes, std::string name) {
    return Decode(std::make_shared<std::vector<std::byte>>(bytes.begin(), bytes.end()), std::move(name));
}

void VideoClip::RegisterLoader() {
    Resources::SetLoader(ResourceKind::VideoClip,
                         [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); });
}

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
    // A film without a Vorbis stream is silent, which is no fault.
    std::string soundError;
    if (const auto sound = VorbisStream::Open(bytes, soundError)) {
        clip->mAudio = AudioClip::CreateStreamed(clip->mName + " (sound)", sound->Channels(), sound->Frequency(),
                                                 sound->Frames(), [bytes]() -> std::unique_ptr<AudioStream> {
                                                     std::string ignored;
                                                     return VorbisStream::Open(bytes, ignored);
                                                 });
    }
    return clip;
}

std::unique_ptr<TheoraDecoder> VideoClip::OpenDecoder() const {
    std::string error;
    auto decoder = TheoraDecoder::Open(mBytes, error);
    if (!decoder) ReportFailure(mName, error);
    return decoder;
}

}  // namespace engine
