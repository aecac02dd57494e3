#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Reads the pictures of a Theora video out of Ogg bytes held in memory, one frame after another, as RGBA rows
/// from the bottom up (the way textures hold them). Other streams in the file (its sound) are passed over.
class TheoraDecoder {
public:
    /// A decoder before the first frame, or null with `error` saying what is wrong with the data.
    static std::unique_ptr<TheoraDecoder> Open(std::shared_ptr<const std::vector<std::byte>> bytes, std::string& error);
    ~TheoraDecoder();

    /// The picture's size in pixels (the coded frame less its border).
    int Width() const;
    int Height() const;
    /// Frames per second.
    double FrameRate() const;
    /// Frames in the whole stream, read from the last page's position.
    std::int64_t FrameCount() const;

    /// Decodes the next frame. With `convert` its picture lands in `rgba` (Width x Height x 4 bytes); without it
    /// the frame is only stepped over. False at the end of the stream.
    bool NextFrame(std::vector<std::uint8_t>* rgba);
    /// The index of the frame decoded last; -1 before the first.
    std::int64_t FrameIndex() const;
    /// Back to before the first frame.
    void Rewind();

private:
    struct Impl;
    explicit TheoraDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

}  // namespace engine
