/*
 * Answers which key an action has and whether a key is in use, from two layers: the defaults that
 * LoadXml reads and the user's bindings, which are fetched from FUserOptions at each question.
 * Changes to the user's bindings thus show without loading again.
 */
#include "app/FKeymapper.h"

#include <algorithm>
#include <string>

#include "app/FUserOptions.h"
#include "core/FLog.h"
#include "ui2d/FUtil.h"

namespace game {

std::unique_ptr<FKeymapper> FKeymapper::CreateFromXmlFile(std::string_view filename) {
    auto keymapper = std::make_unique<FKeymapper>();
    // The result is ignored, so the caller gets a mapper even when loading failed.
    keymapper->LoadXml(filename);
    return keymapper;
}

bool FKeymapper::LoadXml(std::string_view filename) {
    const core::FXmlElement root = ui2d::FUtil::LoadXmlAsset(filename);
    // Returning here leaves the defaults loaded earlier as they were; ReadKeyBindings, which
    // empties them, is not reached.
    if (!root) {
        core::FLog::Error("Failed to parse Keymapper file '" + std::string(filename) + "'.");
        return false;
    }
    return LoadXml(root);
}

bool FKeymapper::LoadXml(const core::FXmlElement& root) {
    // The suffix closes the parenthesis that the prefix opens: "Action (Jump) has an invalid
    // DefaultKey".
    static constexpr FKeyBindingsFormat cFormat{"DefaultKey", "Keymapper has an action defined with no Name",
                                                "Keymapper already has Action (", "Action (",
                                                ") has an invalid DefaultKey"};
    ReadKeyBindings(root, cFormat, mDefaultKeymapping);
    return true;
}

engine::Key FKeymapper::GetKey(std::string_view action) const {
    const FKeyBindings& user = FUserOptions::UserKeymapping();
    if (const auto mine = user.find(action); mine != user.end()) return mine->second;
    if (const auto standard = mDefaultKeymapping.find(action); standard != mDefaultKeymapping.end())
        return standard->second;
    return engine::Key::None;
}

// If Jump is Space by default and the user has put it on W, W is mapped but Space is not, unless
// another action uses it.
bool FKeymapper::IsKeyMapped(engine::Key code) const {
    const FKeyBindings& user = FUserOptions::UserKeymapping();
    const auto uses = [code](const auto& binding) { return binding.second == code; };
    if (std::ranges::any_of(user, uses)) return true;
    return std::ranges::any_of(mDefaultKeymapping, [&](const auto& binding) {
        return binding.second == code && !FUserOptions::IsActionDefinedByUser(binding.first);
    });
}

}  // namespace game
