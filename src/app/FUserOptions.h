#pragma once

#include <memory>
#include <string_view>

#include "app/FKeyBindings.h"
#include "core/FSaveFile.h"

namespace game {

/// The user's own choices that outlive a run, kept in a save file of their own, "PlayerOptions.xml": so far the
/// keys the user bound to actions, which win over the key mapper's defaults. Every change is written at once.
class FUserOptions {
public:
    static constexpr std::string_view sProfilesFilename = "PlayerOptions.xml";

    /// Opens the save file and reads the bindings it holds.
    static void Init();
    /// Reads every `Keymap` child of the options document's root.
    static void Load(const core::FXmlElement& root);
    static void LoadKeymap(const core::FXmlElement& root);
    /// Writes the options document; nothing before Init.
    static void Save();
    /// Appends the `Keymap` element, one `Action` per binding, to the element and returns it.
    static core::FXmlElement SaveKeymap(const core::FXmlElement& parent);

    /// Replaces the user's bindings and saves; null changes nothing.
    static void ChangeUserKeymapping(const FKeyBindings* mapping);
    static void ClearUserKeymapping();
    /// The user bound the action, and not to None.
    static bool IsActionDefinedByUser(std::string_view action);
    static const FKeyBindings& UserKeymapping() { return mUserKeymapping; }
    static core::FSaveFile* SaveFile() { return sSaveFile.get(); }

    /// Forgets the bindings and closes the save file; for tests and shut-down.
    static void Reset();

private:
    static inline FKeyBindings mUserKeymapping;
    static inline std::unique_ptr<core::FSaveFile> sSaveFile;
};

}  // namespace game
