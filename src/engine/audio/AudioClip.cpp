/*
 * Turns Ogg Vorbis data, WAV data or raw samples into clips that hold their samples, decode them
 * on first use, or open a stream for whoever plays them. Loads pick a decoder from the leading
 * bytes, then ShouldStream picks the form. Const calls may decode or drop samples, so once a clip
 * is handed out, Samples, Pcm and LetSamplesGo take mDecodeLock before they touch the mutable
 * fields.
 */
#include "engine/audio/AudioClip.h"

#include <array>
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
/// What tells an Ogg file from the first bytes.
constexpr std::size_t cSignatureBytes = 4;

void ReportFailure(std::string_view name, std::string_view reason) {
    Log::Error("Audio clip {} could not be loaded: {}", name, reason);
}

// An explicit mode decides alone; Auto goes by duration. At 48000 Hz, 480000 frames last exactly
// 10 seconds and stay whole, while 480001 stream. Dividing as double keeps the fraction that
// integer division would drop.
bool ShouldStream(AudioLoadMode mode, std::int64_t frames, int frequency) {
    if (mode != AudioLoadMode::Auto) return mode == AudioLoadMode::Stream;
    return static_cast<double>(frames) / frequency > AudioClip::cStreamAboveSeconds;
}

}  // namespace

// The output keys its buffers by clip address, so the entry must go before a new clip can be
// allocated at the same place and be given this one's sound.
AudioClip::~AudioClip() {
    AudioDevice::ForgetClip(this);
}

Ref<AudioClip> AudioClip::LoadFile(const std::filesystem::path& path, AudioLoadMode mode) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    // The size means nothing when `error` is set, so this test has to come before it is used to
    // allocate.
    if (error || !in) {
        ReportFailure(path.string(), "no such file");
        return nullptr;
    }
    std::array<std::byte, cSignatureBytes> signature{};
    in.read(reinterpret_cast<char*>(signature.data()), signature.size());
    if (in && VorbisStream::Recognises(signature)) return LoadVorbisFile(path, mode);
    // A file shorter than the signature leaves the stream in a failed state, in which seeking and
    // reading would do nothing.
    in.clear();
    in.seekg(0);
    auto bytes = std::make_shared<std::vector<std::byte>>(size);
    in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
    if (!in) {
        ReportFailure(path.string(), "the file could not be read");
        return nullptr;
    }
    Ref<AudioClip> clip = Decode(std::move(bytes), path.string(), mode);
    // Decode was given the whole path so that its log lines show it; the clip itself gets the
    // short name, "theme" for "music/theme.wav".
    if (clip) clip->mName = path.stem().string();
    return clip;
}

Ref<AudioClip> AudioClip::LoadVorbisFile(const std::filesystem::path& path, AudioLoadMode mode) {
    std::string error;
    auto stream = VorbisStream::OpenFile(path, error);
    if (!stream) {
        ReportFailure(path.string(), error);
        return nullptr;
    }
    // Captures the path by value, because the opener lives on in the clip after this call has
    // returned.
    VorbisOpener open = [path](std::string& failure) { return VorbisStream::OpenFile(path, failure); };
    Ref<AudioClip> clip = FromVorbis(*stream, std::move(open), path.string(), mode);
    if (!clip) return nullptr;
    clip->mName = path.stem().string();
    // Lets LetSamplesGo drop the samples, and makes DecodeOnFirstUse keep the opener after a
    // successful decode.
    clip->mReadsAgain = true;
    return clip;
}

void AudioClip::RegisterLoader() {
    // The loader receives just a path, so clips loaded through Resources get the default mode,
    // Auto.
    Resources::SetLoader(ResourceKind::AudioClip,
                         [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); });
}

Ref<AudioClip> AudioClip::LoadBytes(std::span<const std::byte> bytes, std::string name, AudioLoadMode mode) {
    // Copies the bytes, so the caller's span need not outlive the call; a Vorbis opener shares
    // ownership of the copy.
    return Decode(std::make_shared<std::vector<std::byte>>(bytes.begin(), bytes.end()), std::move(name), mode);
}

Ref<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels, int frequency) {
    // The channel range is tested before the remainder, so zero channels never divide. Five
    // samples in two channels are refused, as one would be left over.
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
    // The opener is stored without being called, so one that cannot make a stream shows itself
    // only in OpenStream. mUndecoded stays empty, and Samples therefore returns the `frames` given
    // here.
    clip->mOpenStream = std::move(open);
    return clip;
}

Ref<AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
    auto clip = Make<AudioClip>();
    clip->mName = std::move(name);
    clip->mChannels = pcm.channels;
    clip->mFrequency = pcm.frequency;
    // Taken while `pcm` still holds its samples; the next line moves them away.
    clip->mFrames = pcm.Frames();
    clip->mPcm = std::move(pcm.samples);
    return clip;
}

Ref<AudioClip> AudioClip::Decode(std::shared_ptr<const std::vector<std::byte>> bytes, std::string name,
                                 AudioLoadMode mode) {
    // WAV decoding ends before this call returns and can borrow the bytes; Vorbis openers need
    // them later and take shared ownership.
    if (WavDecoder::Recognises(*bytes)) return DecodeWav(*bytes, std::move(name), mode);
    if (VorbisStream::Recognises(*bytes)) return DecodeVorbis(std::move(bytes), std::move(name), mode);
    ReportFailure(name, "neither Ogg Vorbis nor WAV");
    return nullptr;
}

Ref<AudioClip> AudioClip::DecodeWav(std::span<const std::byte> bytes, std::string name, AudioLoadMode mode) {
    std::string error;
    auto pcm = WavDecoder::Decode(bytes, error);
    // A WAV that decodes but holds no frames is turned into a failure here, so that it is logged
    // with a reason.
    if (pcm && pcm->Frames() == 0) error = "no sample data";
    if (!pcm || !error.empty()) {
        ReportFailure(name, error);
        return nullptr;
    }
    if (!ShouldStream(mode, pcm->Frames(), pcm->frequency)) return FromPcm(std::move(name), std::move(*pcm));
    // A streamed WAV is still decoded whole, once; the streams opened from it share this one
    // read-only PcmData, which the opener keeps alive.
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
    VorbisOpener open = [bytes](std::string& failure) { return VorbisStream::Open(bytes, failure); };
    return FromVorbis(*stream, std::move(open), std::move(name), mode);
}

Ref<AudioClip> AudioClip::FromVorbis(const VorbisStream& opened, VorbisOpener open, std::string name,
                                     AudioLoadMode mode) {
    if (!ShouldStream(mode, opened.Frames(), opened.Frequency())) {
        // Checked here for the form decoded later; the streamed form has the same check in
        // CreateStreamed.
        if (opened.Frames() <= 0) {
            ReportFailure(name, "Ogg Vorbis stream holds no sound");
            return nullptr;
        }
        auto clip = Make<AudioClip>();
        clip->mName = std::move(name);
        clip->mChannels = opened.Channels();
        clip->mFrequency = opened.Frequency();
        // Provisional: mLengthKnown stays false, so Samples decodes the sound before it reports a
        // length.
        clip->mFrames = opened.Frames();
        clip->mUndecoded = std::move(open);
        return clip;
    }
    // Every voice decodes on its own.
    StreamOpener stream = [open = std::move(open), name]() -> std::unique_ptr<AudioStream> {
        // Runs at each OpenStream call, so a sound that has become unreadable since loading is
        // logged then and gives null.
        std::string failure;
        auto fresh = open(failure);
        if (!fresh) ReportFailure(name, failure);
        return fresh;
    };
    return CreateStreamed(std::move(name), opened.Channels(), opened.Frequency(), opened.Frames(), std::move(stream));
}

void AudioClip::DecodeOnFirstUse() const {
    // Nothing to do for clips made from samples, streamed clips, and samples already in place.
    if (mDecoded || !mUndecoded) return;
    mDecoded = true;
    std::string error;
    auto pcm = VorbisStream::DecodeAll(mUndecoded(error), error);
    // Bytes in memory go once decoded; a file stays to be read again.
    if (!mReadsAgain || !pcm) mUndecoded = nullptr;
    if (!pcm) {
        ReportFailure(mName, error);
        // Decoded again, the sound keeps its length: the output still holds it.
        if (!mLengthKnown) mFrames = 0;
        mLengthKnown = true;
        return;
    }
    // The decoded count replaces the one taken from the opened stream: if that said 48000 and
    // 47900 came out, the length is 47900.
    mFrames = pcm->Frames();
    mLengthKnown = true;
    mPcm = std::move(pcm->samples);
}

void AudioClip::LetSamplesGo() const {
    std::lock_guard lock(mDecodeLock);
    // All three must hold: the sound can be read again, its opener is still there, and there are
    // samples to drop.
    if (!mReadsAgain || !mUndecoded || !mDecoded) return;
    // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
    // References handed out by Pcm see the vector emptied, so their users must be done by now.
    std::vector<std::int16_t>().swap(mPcm);
    mDecoded = false;
}

std::int64_t AudioClip::Samples() const {
    std::lock_guard lock(mDecodeLock);
    // Asking for the length can cost a full decode the first time; later calls answer from mFrames
    // even after the samples were let go.
    if (!mLengthKnown) DecodeOnFirstUse();
    return mFrames;
}

const std::vector<std::int16_t>& AudioClip::Pcm() const {
    std::lock_guard lock(mDecodeLock);
    DecodeOnFirstUse();
    // The lock covers the decoding but not the caller's use of the returned reference.
    return mPcm;
}

float AudioClip::Length() const {
    // Goes through Samples for its lock and exact count, and so may decode. 66150 frames at 44100
    // Hz give 1.5 seconds.
    const std::int64_t frames = Samples();
    return mFrequency > 0 ? static_cast<float>(static_cast<double>(frames) / mFrequency) : 0.0f;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    return mOpenStream ? mOpenStream() : nullptr;
}

}  // namespace engine
