#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioStream.h"
#include "engine/audio/PcmData.h"

namespace engine {

/// A decoder over Ogg Vorbis bytes held in memory or read from a file as it plays. A streamed clip gives each
/// playing voice its own; a short clip is decoded whole once.
class VorbisStream final : public AudioStream {
public:
    static bool Recognises(std::span<const std::byte> bytes);
    /// A decoder at the start of the sound, or null with `error` saying what is wrong with the data.
    static std::unique_ptr<VorbisStream> Open(std::shared_ptr<const std::vector<std::byte>> bytes, std::string& error);
    /// The same over a file, which it keeps open and reads only as far as the sound is decoded.
    static std::unique_ptr<VorbisStream> OpenFile(const std::filesystem::path& path, std::string& error);
    /// The whole sound decoded, or nothing with `error` set.
    static std::optional<PcmData> DecodeAll(std::shared_ptr<const std::vector<std::byte>> bytes, std::string& error);
    static std::optional<PcmData> DecodeAll(std::unique_ptr<VorbisStream> stream, std::string& error);
    ~VorbisStream() override;

    int Channels() const;
    int Frequency() const;
    std::int64_t Frames() const;

    std::int64_t Read(std::int16_t* out, std::int64_t frames) override;
    bool Seek(std::int64_t frame) override;

private:
    struct Impl;
    explicit VorbisStream(std::unique_ptr<Impl> impl);
    /// Reads the headers of a source that `impl->file` has just been opened on.
    static std::unique_ptr<VorbisStream> Start(std::unique_ptr<Impl> impl, std::string& error);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
