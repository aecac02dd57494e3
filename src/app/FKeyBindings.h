#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "engine/platform/Key.h"

namespace game {

/// Action name to key, as a binding file lists them.
using FKeyBindings = std::map<std::string, engine::Key, std::less<>>;

/// How one binding file reads: the attribute that names the key, and the warnings for entries it leaves out.
struct FKeyBindingsFormat {
    std::string_view keyAttribute;
    std::string_view noName;
    /// Followed by the name and ") defined".
    std::string_view duplicate;
    /// Followed by the name and `badKeySuffix`.
    std::string_view actionPrefix;
    std::string_view badKeySuffix;
};

/// Reads the `Action` children of `root` into `bindings`, emptied first: each with a name and a key. Entries
/// without a name, of a name already read, without a key or with a key of no known name are left out with a warning.
void ReadKeyBindings(const core::FXmlElement& root, const FKeyBindingsFormat& format, FKeyBindings& bindings);

}  // namespace game
