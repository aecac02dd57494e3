#include "engine/audio/AudioClip.h"

#include <fstream>
#include <system_error>

#include "engine/Log.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/PcmStream.h"
#include "engine/audio/VorbisStream.h"
#include "engine/audio/WavDecoder.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr int cMaxChannels = 2;

void ReportFailure(std::string_view name, std::string_view reason) {
    Log::Error("Audio clip {} could not be loaded: {}", name, reason);
}

bool ShouldStream(AudioLoadMode mode, std::int64_t frames, int frequency) {
    if (mode != AudioLoadMode::Auto) return mode == AudioLoadMode::Stream;
    return static_cast<double>(frames) / frequency > AudioClip::cStreamAboveSeconds;
}

}  // namespace

AudioClip::~AudioClip() {
    AudioDevice::ForgetClip(this);
}

Ref<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, AudioLoadMode mode) {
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
    Ref<AudioClip> clip = Decode(std::move(bytes), path.string(), mode);
    if (clip) clip->mName = path.stem().string();
    return clip;
}

void AudioClip::RegisterLoader() {
    Resources::SetLoader(ResourceKind::AudioClip,
                         [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); });
}

Ref<AudioClip> AudioClip::LoadBytes(std::span<const std::byte> bytes, std::string name, AudioLoadMode mode) {
    return Decode(std::make_shared<std::vector<std::byte>>(bytes.begin(), bytes.end()), std::move(name), mode);
}

Ref<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels, int frequency) {
    if (channels < 1 || channels > cMaxChannels || frequency <= 0 || samples.empty() ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        ReportFailure(name, "the samples do not form mono or stereo frames");
        return nullptr;
    }
    return FromPcm(std::move(name), PcmData{channels, frequency, std::move(samples)});
}

Ref<AudioClip> AudioClip::CreateStreamed(std::string name, int channels, int frequency, std::int64_t frames,
                                         StreamOpener open) {
    if (channels < 1 || channels > cMaxChannels || frequency <= 0 || frames <= 0 || !open) {
        ReportFailure(name, "the stream does not form mono or stereo sound");
        return nullptr;
    }
    auto clip = Make<AudioClip>();
    clip->mName = std::move(name);
    clip->mChannels = channels;
    clip->mFrequency = frequency;
    clip->mFrames = frames;
    clip->mOpenStream = std::move(open);
    return clip;
}

Ref<AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
    auto clip = Make<AudioClip>();
    clip->mName = std::move(name);
    clip->mChannels = pcm.channels;
    clip->mFrequency = pcm.frequency;
    clip->mFrames = pcm.Frames();
    clip->mPcm = std::move(pcm.samples);
    return clip;
}

Ref<AudioClip> AudioClip::Decode(std::shared_ptr<const std::vector<std::byte>> bytes, std::string name,
                                 AudioLoadMode mode) {
    if (WavDecoder::Recognises(*bytes)) return DecodeWav(*bytes, std::move(name), mode);
    if (VorbisStream::Recognises(*bytes)) return DecodeVorbis(std::move(bytes), std::move(name), mode);
    ReportFailure(name, "neither Ogg Vorbis nor WAV");
    return nullptr;
}

Ref<AudioClip> AudioClip::DecodeWav(std::span<const std::byte> bytes, std::string name, AudioLoadMode mode) {
    std::string error;
    auto pcm = WavDecoder::Decode(bytes, error);
    if (pcm && pcm->Frames() == 0) error = "no sample data";
    if (!pcm || !error.empty()) {
        ReportFailure(name, error);
        return nullptr;
    }
    if (!ShouldStream(mode, pcm->Frames(), pcm->frequency)) return FromPcm(std::move(name), std::move(*pcm));
    auto shared = std::make_shared<const PcmData>(std::move(*pcm));
    StreamOpener open = [shared]() -> std::unique_ptr<AudioStream> { return std::make_unique<PcmStream>(shared); };
    return CreateStreamed(std::move(name), shared->channels, shared->frequency, shared->Frames(), std::move(open));
}

Ref<AudioClip> AudioClip::DecodeVorbis(std::shared_ptr<const std::vector<std::byte>> bytes, std::string name,
                                       AudioLoadMode mode) {
    std::string error;
    auto stream = VorbisStream::Open(bytes, error);
    if (!stream) {
        ReportFailure(name, error);
        return nullptr;
    }
    if (!ShouldStream(mode, stream->Frames(), stream->Frequency())) {
        if (stream->Frames() <= 0) {
            ReportFailure(name, "Ogg Vorbis stream holds no sound");
            return nullptr;
        }
        auto clip = Make<AudioClip>();
        clip->mName = std::move(name);
        clip->mChannels = stream->Channels();
        clip->mFrequency = stream->Frequency();
        clip->mFrames = stream->Frames();
        clip->mUndecoded = std::move(bytes);
        return clip;
    }
    // Every voice decodes on its own from the bytes the clip keeps.
    StreamOpener open = [bytes, name]() -> std::unique_ptr<AudioStream> {
        std::string failure;
        auto opened = VorbisStream::Open(bytes, failure);
        if (!opened) ReportFailure(name, failure);
        return opened;
    };
    return CreateStreamed(std::move(name), stream->Channels(), stream->Frequency(), stream->Frames(), std::move(open));
}

void AudioClip::DecodeOnFirstUse() const {
    std::call_once(mDecoded, [this] {
        if (!mUndecoded) return;
        std::string error;
        auto pcm = VorbisStream::DecodeAll(std::move(mUndecoded), error);
        mUndecoded.reset();
        if (!pcm) {
            ReportFailure(mName, error);
            mFrames = 0;
            return;
        }
        mFrames = pcm->Frames();
        mPcm = std::move(pcm->samples);
    });
}

std::int64_t AudioClip::Samples() const {
    DecodeOnFirstUse();
    return mFrames;
}

const std::vector<std::int16_t>& AudioClip::Pcm() const {
    DecodeOnFirstUse();
    return mPcm;
}

float AudioClip::Length() const {
    const std::int64_t frames = Samples();
    return mFrequency > 0 ? static_cast<float>(static_cast<double>(frames) / mFrequency) : 0.0f;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    return mOpenStream ? mOpenStream() : nullptr;
}

}  // namespace engine
