/*
 * Keeps the user's key bindings in one static map, filled from an XML save file and written back
 * whole after a change. Init creates the save file object and passes the parsed root through Load
 * to LoadKeymap. Save returns at once while that object is missing, so a change made before Init
 * stays in memory.
 */
#include "app/FUserOptions.h"

#include <string>

#include "app/FKeyNames.h"
#include "core/FLog.h"
#include "core/FSaveFile.h"

namespace game {

void FUserOptions::Init() {
    sSaveFile =
        std::make_unique<core::FSaveFile>(std::string(sProfilesFilename), true, true, true, true, true,
                                          std::string(core::FSaveFile::cSalt), std::string(core::FSaveFile::cXor));
    // This and the later early returns leave sSaveFile set, so even when nothing could be read,
    // later changes can still be saved.
    if (!sSaveFile->Load(false)) return;
    const std::optional<std::string> text = sSaveFile->DataAsUTF8String();
    if (!text) return;
    core::FXmlElement document = core::FXmlElement::NewDocument();
    const pugi::xml_parse_result parsed = document.Document().load_string(text->c_str());
    if (!parsed) {
        core::FLog::Error(std::string("Failed to load/parse player options: ") + parsed.description());
        return;
    }
    const core::FXmlElement root = document.Wrap(document.Document().document_element());
    if (!root) {
        core::FLog::Error("Failed to load/parse player options");
        return;
    }
    Load(root);
}

void FUserOptions::Load(const core::FXmlElement& root) {
    // Several `Keymap` elements are read in document order into the same map.
    for (const pugi::xml_node& keymap : root.Node().children("Keymap")) LoadKeymap(root.Wrap(keymap));
}

void FUserOptions::LoadKeymap(const core::FXmlElement& root) {
    static constexpr FKeyBindingsFormat cFormat{"Key", "User Keymapping has an action defined with no Name",
                                                "User Keymapping already has Action (", "User Keymapping Action (",
                                                ") has an invalid Key"};
    ReadKeyBindings(root, cFormat, mUserKeymapping);
}

void FUserOptions::Save() {
    if (!sSaveFile) return;
    // The document is built anew from memory on each save, so it holds just what SaveKeymap
    // appends.
    core::FXmlElement document = core::FXmlElement::NewDocument();
    const core::FXmlElement root = document.Wrap(document.Document().append_child("Options"));
    SaveKeymap(root);
    // Small and rare: written before this returns, so that a run that ends now keeps it.
    sSaveFile->Save(root, true);
}

core::FXmlElement FUserOptions::SaveKeymap(const core::FXmlElement& parent) {
    pugi::xml_node keymap = parent.Node().append_child("Keymap");
    for (const auto& [action, key] : mUserKeymapping) {
        pugi::xml_node entry = keymap.append_child("Action");
        entry.append_attribute("Name") = action.c_str();
        entry.append_attribute("Key") = FKeyNames::Name(key).c_str();
    }
    return parent.Wrap(keymap);
}

void FUserOptions::ChangeUserKeymapping(const FKeyBindings* mapping) {
    if (!mapping) return;
    mUserKeymapping = *mapping;
    Save();
}

void FUserOptions::ClearUserKeymapping() {
    mUserKeymapping.clear();
    Save();
}

bool FUserOptions::IsActionDefinedByUser(std::string_view action) {
    if (action.empty()) return false;
    const auto found = mUserKeymapping.find(action);
    // An action bound to None counts as not defined here, although its entry stays in the map and
    // SaveKeymap writes it out.
    return found != mUserKeymapping.end() && found->second != engine::Key::None;
}

void FUserOptions::Reset() {
    // The map is cleared without a Save, so the bindings on disk are not overwritten. With the
    // file object gone, Save does nothing until Init runs again.
    mUserKeymapping.clear();
    sSaveFile.reset();
}

}  // namespace game
