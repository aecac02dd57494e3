#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/PcmData.h"

namespace engine {

class AudioStream;
class VorbisStream;

/// How a clip keeps its sound: decoded whole (effects, played often and at once) or decoded while it plays
/// (music, long and played once at a time).
enum class AudioLoadMode {
    /// Streams sounds longer than AudioClip::cStreamAboveSeconds; decodes shorter ones whole.
    Auto,
    Decompress,
    Stream,
};

/// A sound the game can play: a music track, an effect, a voice line. Loaded from Ogg Vorbis or WAV (PCM of 8 or
/// 16 bits, mono or stereo); a missing or damaged sound gives null and one log line naming it.
class AudioClip final : public Object {
public:
    static constexpr float cStreamAboveSeconds = 10.0f;

    /// Reads a sound file; the clip is named after the file without its extension. An Ogg Vorbis file is read only
    /// for its headers here and again when it is decoded (a short one on its first use, a streamed one by every
    /// voice that plays it), so that no sound is held in memory before it plays: the file has to stay.
    static Ref<AudioClip> LoadFile(const std::filesystem::path& path, AudioLoadMode mode = AudioLoadMode::Auto);
    /// Reads a sound from bytes already in memory; `name` names it in the log and in the clip.
    static Ref<AudioClip> LoadBytes(std::span<const std::byte> bytes, std::string name,
                                    AudioLoadMode mode = AudioLoadMode::Auto);
    /// Lets engine::Resources load audio clips by path.
    static void RegisterLoader();
    /// A clip made from samples, interleaved 16-bit frames; null (and a log line) when the shape is impossible.
    static Ref<AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
    /// A clip decoded while it plays, `frames` long, from the streams that `open` makes (one per playing voice;
    /// null when it cannot); null (and a log line) when the shape is impossible.
    using StreamOpener = std::function<std::unique_ptr<AudioStream>()>;
    static Ref<AudioClip> CreateStreamed(std::string name, int channels, int frequency, std::int64_t frames,
                                         StreamOpener open);

    const std::string& Name() const { return mName; }
    int Channels() const { return mChannels; }
    /// Sample frames per second.
    int Frequency() const { return mFrequency; }
    /// Length in sample frames (one sample per channel each).
    std::int64_t Samples() const;
    /// Length in seconds.
    float Length() const;
    bool IsStreamed() const { return static_cast<bool>(mOpenStream); }

    /// The decoded samples; empty for a streamed clip. A short Ogg Vorbis clip is decoded here, on its first use,
    /// so that loading the game's many effects costs only their headers and an effect never played takes no
    /// memory; a stream found damaged then leaves the clip silent, with one log line naming it. One read from a
    /// file lets its samples go once the sound output holds them, and decodes the file again when next asked.
    const std::vector<std::int16_t>& Pcm() const;
    /// A fresh stream at the start of a streamed clip; null for a decoded one.
    std::unique_ptr<AudioStream> OpenStream() const;

protected:
    ~AudioClip() override;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    friend class AudioDevice;
    AudioClip() = default;

    static Ref<AudioClip> FromPcm(std::string name, PcmData pcm);
    static Ref<AudioClip> Decode(std::shared_ptr<const std::vector<std::byte>> bytes, std::string name,
                                 AudioLoadMode mode);
    static Ref<AudioClip> DecodeWav(std::span<const std::byte> bytes, std::string name, AudioLoadMode mode);
    /// Opens a fresh decoder over the sound's Ogg Vorbis bytes or file, or null with `error` set.
    using VorbisOpener = std::function<std::unique_ptr<VorbisStream>(std::string& error)>;
    static Ref<AudioClip> DecodeVorbis(std::shared_ptr<const std::vector<std::byte>> bytes, std::string name,
                                       AudioLoadMode mode);
    static Ref<AudioClip> LoadVorbisFile(const std::filesystem::path& path, AudioLoadMode mode);
    /// A clip of the sound that `opened` begins (the first of the opener's decoders), decoded on first use or
    /// streamed as `mode` says.
    static Ref<AudioClip> FromVorbis(const VorbisStream& opened, VorbisOpener open, std::string name,
                                     AudioLoadMode mode);

    /// Decodes the Vorbis sound kept for a first use, whichever thread asks first, and again after the samples
    /// went; the caller holds mDecodeLock.
    void DecodeOnFirstUse() const;
    /// For the output, once it holds the samples: a clip that can read its file again lets them go.
    void LetSamplesGo() const;

    std::string mName;
    int mChannels = 0;
    int mFrequency = 0;
    mutable std::int64_t mFrames = 0;
    mutable std::vector<std::int16_t> mPcm;
    StreamOpener mOpenStream;
    mutable VorbisOpener mUndecoded;
    // Whether the samples are decoded, and whether the length is known; guarded by mDecodeLock with them.
    mutable bool mDecoded = false;
    mutable bool mLengthKnown = false;
    mutable std::mutex mDecodeLock;
    // A sound read from a file, which its samples can be decoded from again.
    bool mReadsAgain = false;
};

}  // namespace engine
