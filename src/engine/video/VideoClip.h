#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class TheoraDecoder;

/// A film the game can show: Theora pictures, and optionally a Vorbis sound track, in one Ogg file (".ogv").
/// The file stays in memory; each player decodes it afresh. A missing or damaged file gives null and one log line.
class VideoClip final : public Object {
public:
    static Ref<VideoClip> LoadFile(const std::filesystem::path& path);
    /// Reads a film from bytes in memory; `name` names it in the log and in the clip.
    static Ref<VideoClip> LoadBytes(std::span<const std::byte> bytes, std::string name);
    /// Lets engine::Resources load video clips by path.
    static void RegisterLoader();

    const std::string& Name() const { return mName; }
    /// The picture's size in pixels.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    double FrameRate() const { return mFrameRate; }
    std::int64_t FrameCount() const { return mFrameCount; }
    /// Seconds from the first frame to the end of the last.
    double Length() const { return mFrameRate > 0.0 ? static_cast<double>(mFrameCount) / mFrameRate : 0.0; }

    /// 1 with a sound track, else 0.
    int AudioTrackCount() const { return mAudio ? 1 : 0; }
    /// The sound track as a clip that streams from the film's bytes; null for any other track.
    AudioClip* AudioTrack(int track) const { return track == 0 ? mAudio.Get() : nullptr; }

    /// A fresh decoder before the first frame.
    std::unique_ptr<TheoraDecoder> OpenDecoder() const;

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    VideoClip() = default;
    ~VideoClip() override;
    static Ref<VideoClip> Decode(std::shared_ptr<const std::vector<std::byte>> bytes, std::string name);

    std::string mName;
    std::shared_ptr<const std::vector<std::byte>> mBytes;
    int mWidth = 0;
    int mHeight = 0;
    double mFrameRate = 0.0;
    std::int64_t mFrameCount = 0;
    Ref<AudioClip> mAudio;
};

}  // namespace engine
