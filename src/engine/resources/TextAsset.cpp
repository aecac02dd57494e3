/*
 * Reads a packaged file whole and logs when it is empty or does not parse as its extension
 * promises; the parsed result is thrown away, since the check only serves the log line. One loader
 * fills both the text and the bytes place, but the cache keeps the two kinds apart, so a file
 * loaded both ways is held twice.
 */
#include "engine/resources/TextAsset.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"

namespace engine {

Ref<TextAsset> TextAsset::LoadFile(const std::filesystem::path& file) {
    auto data = Files::ReadAll(file);
    if (!data) {
        Log::Error("Could not read {}", file.string());
        return nullptr;
    }
    // The check has to come before the contents are moved into the asset below.
    if (const std::string problem = ProblemOf(file, *data); !problem.empty())
        Log::Error("{} {}", file.lexically_relative(Resources::AssetsFolder()).generic_string(), problem);
    return Make<TextAsset>(std::move(*data));
}

std::string TextAsset::ProblemOf(const std::filesystem::path& file, std::string_view contents) {
    if (contents.empty()) return "is empty";
    const std::string extension = file.extension().string();
    if (extension == ".json") {
        try {
            const nlohmann::json parsed = nlohmann::json::parse(contents);
        } catch (const nlohmann::json::exception& error) {
            return std::string("cannot be read: ") + error.what();
        }
        return {};
    }
    if (extension == ".xml") {
        // load_buffer parses a copy of its own, so the caller's contents stay unchanged.
        // Extensions other than these two are checked only for emptiness.
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(contents.data(), contents.size());
        if (!result) return fmt::format("cannot be read: {} at byte {}", result.description(), result.offset);
        if (!document.document_element()) return "cannot be read: it holds no element";
    }
    return {};
}

void TextAsset::RegisterLoaders() {
    const auto loader = [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); };
    Resources::SetLoader(ResourceKind::Text, loader);
    Resources::SetLoader(ResourceKind::Bytes, loader);
}

}  // namespace engine
