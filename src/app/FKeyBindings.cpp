/*
 * Turns the Action elements of a binding file into a map from action name to key, with a warning
 * in the format's words for each entry it skips.
 */
#include "app/FKeyBindings.h"

#include "app/FKeyNames.h"
#include "core/FLog.h"

namespace game {

void ReadKeyBindings(const core::FXmlElement& root, const FKeyBindingsFormat& format, FKeyBindings& bindings) {
    bindings.clear();
    const std::string prefix(format.actionPrefix);
    for (const pugi::xml_node& action : root.Node().children("Action")) {
        const std::string name = action.attribute("Name").as_string();
        const std::string key = action.attribute(std::string(format.keyAttribute).c_str()).as_string();
        if (name.empty()) {
            core::FLog::Warning(format.noName);
            continue;
        }
        if (bindings.contains(name)) {
            core::FLog::Warning(std::string(format.duplicate) + name + ") defined");
            continue;
        }
        // A skipped entry does not take up its name: if the first "Jump" has no usable key, a
        // later "Jump" can still be bound. Among usable ones the first wins.
        if (key.empty()) {
            core::FLog::Warning(prefix + name + std::string(format.badKeySuffix));
            continue;
        }
        const std::optional<engine::Key> code = FKeyNames::FromName(key);
        if (!code) {
            core::FLog::Warning(prefix + name + ") could not find KeyCode (" + key + ")");
            continue;
        }
        bindings.emplace(name, *code);
    }
}

}  // namespace game
