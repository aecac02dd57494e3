#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "data/FProtoWeapon.h"
#include "data/FPrototypeTable.h"

namespace game {

/// The table of every weapon prototype by name, read once from "Data/ProtoWeapons" at start-up.
class FProtoWeaponManager {
public:
    using Table = FPrototypeTable<FProtoWeapon>::Items;

    /// A manager loaded from the file, whatever the load gave.
    static std::unique_ptr<FProtoWeaponManager> CreateFromFile(std::string_view filename);

    /// False, with one error line, when the file is missing or does not parse.
    bool LoadXml(std::string_view filename);
    /// Stops at the first weapon that fails to load and returns false; the weapons before it stay. A name that is
    /// already in the table is reported and the later weapon dropped.
    bool LoadXml(const core::FXmlElement& root);

    /// The weapon of exactly that name; null for an empty or unknown name.
    const FProtoWeapon* GetProtoWeapon(std::string_view name) const;
    const Table& ProtoWeapons() const { return mProtoWeapons.All(); }

private:
    std::string mFilename;
    FPrototypeTable<FProtoWeapon> mProtoWeapons;
};

}  // namespace game
