/*
 * Two switches map a resource kind to its name in log lines and to a constant list of lower-case
 * extensions, each with its leading dot. The lists have static storage, so a span handed out stays
 * valid for the whole run. The order within a list is a rule, not a matter of taste.
 */
#include "engine/resources/ResourceKind.h"

#include <array>

namespace engine {
namespace {

using namespace std::string_view_literals;

// With both Data/A.txt and Data/A.json present, a text load of "Data/A" takes the .txt file,
// because it stands first here.
constexpr std::array cTextExtensions = {".txt"sv, ".json"sv, ".xml"sv, ".bytes"sv, ".csv"sv, ".fnt"sv};
// Any file can be read as bytes; a picture kept as bytes is decoded by the caller.
constexpr std::array cBytesExtensions = {".bytes"sv, ".png"sv, ".jpg"sv, ".jpeg"sv, ".txt"sv, ".json"sv, ".xml"sv,
                                         ".csv"sv,   ".fnt"sv, ".ogg"sv, ".wav"sv,  ".ogv"sv, ".ttf"sv,  ".otf"sv};
constexpr std::array cTextureExtensions = {".png"sv, ".jpg"sv, ".jpeg"sv};
constexpr std::array cFontExtensions = {".ttf"sv, ".otf"sv};
constexpr std::array cJsonExtensions = {".json"sv};
constexpr std::array cAudioExtensions = {".ogg"sv, ".wav"sv};
constexpr std::array cVideoExtensions = {".ogv"sv};

}  // namespace

std::string_view ResourceKindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text: return "text";
        case ResourceKind::Bytes: return "bytes";
        case ResourceKind::Texture: return "texture";
        case ResourceKind::Font: return "font";
        case ResourceKind::ObjectTemplate: return "object template";
        case ResourceKind::Scene: return "scene";
        case ResourceKind::SpriteSheet: return "sprite sheet";
        case ResourceKind::AudioClip: return "audio clip";
        case ResourceKind::VideoClip: return "video clip";
    }
    // Reached only by a value outside the enumeration. The switch has no default case, so a
    // compiler that checks enum switches can point out a kind added without a name.
    return "resource";
}

std::span<const std::string_view> ResourceExtensions(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text: return cTextExtensions;
        case ResourceKind::Bytes: return cBytesExtensions;
        case ResourceKind::Texture: return cTextureExtensions;
        case ResourceKind::Font: return cFontExtensions;
        // These kinds share one list, so the same .json file can be located as any of them; only
        // the loader chosen by kind tells them apart.
        case ResourceKind::ObjectTemplate:
        case ResourceKind::Scene:
        case ResourceKind::SpriteSheet: return cJsonExtensions;
        case ResourceKind::AudioClip: return cAudioExtensions;
        case ResourceKind::VideoClip: return cVideoExtensions;
    }
    return {};
}

}  // namespace engine
