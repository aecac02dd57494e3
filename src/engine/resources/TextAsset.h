#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/Object.h"

namespace engine {

/// A packaged data file held whole: the game's XML and JSON tables, configuration texts, frame lists, and the
/// bytes of pictures that are decoded by hand.
class TextAsset final : public Object {
public:
    /// The file's contents as UTF-8 text, unchanged.
    const std::string& Text() const { return mData; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(mData.data()), mData.size()};
    }

    /// Holds text that was read elsewhere, such as from an archive.
    static Ref<TextAsset> Create(std::string data) { return Make<TextAsset>(std::move(data)); }
    /// Reads a file whole; null and one line naming the file when it cannot be read.
    static Ref<TextAsset> LoadFile(const std::filesystem::path& file);
    /// Fills the text and bytes places of the resource loaders.
    static void RegisterLoaders();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    explicit TextAsset(std::string data) : mData(std::move(data)) {}

    std::string mData;
};

}  // namespace engine
