#pragma once

#include <span>
#include <string_view>

namespace engine {

/// What a resource is loaded as. One path can name several resources of different kinds: an atlas's frame list
/// ("Atlases/UI" as text) and its picture ("Atlases/UI" as a texture) share a path.
enum class ResourceKind {
    Text,
    Bytes,
    Texture,
    Font,
    ObjectTemplate,
    Scene,
    SpriteSheet,
    AudioClip,
    VideoClip,
};

inline constexpr int cResourceKindCount = static_cast<int>(ResourceKind::VideoClip) + 1;

/// The kind's name, for log lines.
std::string_view ResourceKindName(ResourceKind kind);

/// The file extensions a resource of this kind may have, in the order they are tried when several files share
/// the path.
std::span<const std::string_view> ResourceExtensions(ResourceKind kind);

}  // namespace engine
