#pragma once

#include <memory>
#include <string_view>

#include "app/FKeyBindings.h"

namespace game {

/// The default key of each named keyboard action, read from a data file; the user's own binding of an action,
/// kept by the user options, wins over it.
class FKeymapper {
public:
    /// A key mapper loaded from the XML asset of that name; its defaults are empty when the file is missing.
    static std::unique_ptr<FKeymapper> CreateFromXmlFile(std::string_view filename);

    bool LoadXml(std::string_view filename);
    bool LoadXml(const core::FXmlElement& root);

    /// The user's binding, else the default one, else None.
    engine::Key GetKey(std::string_view action) const;
    /// Whether pressing the key would trigger an action: a user binding uses it, or a default binding does whose
    /// action the user has not bound elsewhere.
    bool IsKeyMapped(engine::Key code) const;
    int NumMappedKeys() const { return static_cast<int>(mDefaultKeymapping.size()); }
    const FKeyBindings& DefaultKeymapping() const { return mDefaultKeymapping; }

private:
    FKeyBindings mDefaultKeymapping;
};

}  // namespace game
