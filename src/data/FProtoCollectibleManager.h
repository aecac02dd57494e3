#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "data/FProtoCollectible.h"
#include "data/FPrototypeTable.h"

namespace game {

/// The table of every collectible by name, read once from "Data/ProtoCollectibles" at start-up.
class FProtoCollectibleManager {
public:
    using Table = FPrototypeTable<FProtoCollectible>::Items;

    static std::unique_ptr<FProtoCollectibleManager> CreateFromFile(std::string_view filename);

    /// False, with one error line, when the file is missing or does not parse.
    bool LoadXml(std::string_view filename);
    /// A name already in the table is reported and the later collectible dropped.
    bool LoadXml(const core::FXmlElement& root);

    /// Null for an empty or unknown name (exact case).
    const FProtoCollectible* GetProtoCollectible(std::string_view name) const;
    /// The first collectible in file order with that number; null for a negative one.
    const FProtoCollectible* GetProtoCollectibleByDBID(int dbid) const;
    int GetNumberProtoCollectibleOfType(FProtoCollectible::Types type) const;
    /// The name followed by the number in at least three digits: Figurine and 7 give Figurine007.
    static std::string GetProtoCollectibleName(std::string_view protoName, int dbid);

    const Table& ProtoCollectibles() const { return mProtoCollectibles.All(); }

private:
    std::string mFilename;
    FPrototypeTable<FProtoCollectible> mProtoCollectibles;
};

}  // namespace game
