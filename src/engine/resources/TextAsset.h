#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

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
    /// Reads a file whole; null and one line naming the file when it cannot be read. A file that is empty, or an
    /// XML or JSON file that does not parse, is still given, after one line that names it (as the assets folder
    /// has it) and says why: the reader decides whether it can go on without it.
    static Ref<TextAsset> LoadFile(const std::filesystem::path& file);
    /// What is wrong with the contents of a packaged file, by its extension: "is empty", "cannot be read: " and the
    /// parser's message with its place, or "" when nothing is.
    static std::string ProblemOf(const std::filesystem::path& file, std::string_view contents);
    /// Fills the text and bytes places of the resource loaders.
    static void RegisterLoaders();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    explicit TextAsset(std::string data) : mData(std::move(data)) {}

    std::string mData;
};

}  // namespace engine
