#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "data/FProtoUnit.h"

namespace game {

/// The table of every unit prototype by name, read once from "Data/ProtoUnits" at start-up, after the tags, the
/// player statistics and the weapons exist.
class FProtoUnitManager {
public:
    using Table = core::FOrderedDict<std::string, std::unique_ptr<FProtoUnit>>;

    /// A manager loaded from the file, whatever the load gave.
    static std::unique_ptr<FProtoUnitManager> CreateFromFile(std::string_view filename);

    /// False, with one error line, when the file is missing or does not parse.
    bool LoadXml(std::string_view filename);
    /// Reads every ProtoUnit child; one that fails is skipped, and its ID is not given to the next.
    bool LoadXml(const core::FXmlElement& root);

    /// The first prototype whose name equals `name`, byte for byte or ignoring ASCII letter case; null for an
    /// empty or unknown name.
    FProtoUnit* GetProtoUnit(std::string_view name, bool caseSensitive = true) const;
    /// Every prototype bearing the tag, in table order.
    std::vector<FProtoUnit*> GetProtoUnitsWithTag(std::string_view tag) const;
    /// Replaces the prototype stored under `name`; nothing when the name is not in the table.
    void UpdateProtoUnit(std::string_view name, std::unique_ptr<FProtoUnit> unit);

    const Table& ProtoUnits() const { return mProtoUnits; }

private:
    std::string mFilename;
    int mNextID = 0;
    Table mProtoUnits;
};

}  // namespace game
