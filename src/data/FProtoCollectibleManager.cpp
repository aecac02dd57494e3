/*
 * Builds the table of collectibles from the ProtoCollectible children of an XML root and answers
 * lookups in it. The table owns the collectibles and hands out plain pointers, so these must not
 * outlive the manager. Lookup by name uses the table's key, while number and type are found by
 * going through the entries.
 */
#include "data/FProtoCollectibleManager.h"

#include <fmt/format.h>

#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

std::unique_ptr<FProtoCollectibleManager> FProtoCollectibleManager::CreateFromFile(std::string_view filename) {
    return FDataFile::Create<FProtoCollectibleManager>(filename);
}

bool FProtoCollectibleManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    return FDataFile::LoadInto(*this, filename, "Failed to parse ProtoCollectibles file.",
                               FDataFile::Report::KilnError);
}

bool FProtoCollectibleManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root, "ProtoCollectible")) {
        auto collectible = std::make_unique<FProtoCollectible>();
        collectible->LoadXml(element);
        // Name() refers into the collectible, so the key is copied out before ownership moves to
        // the table.
        std::string name = collectible->Name();
        mProtoCollectibles.Add(std::move(name), std::move(collectible), "collectible");
    }
    return true;
}

const FProtoCollectible* FProtoCollectibleManager::GetProtoCollectible(std::string_view name) const {
    return mProtoCollectibles.Get(name);
}

const FProtoCollectible* FProtoCollectibleManager::GetProtoCollectibleByDBID(int dbid) const {
    // An element without a DBID keeps -1, so without this check a search for -1 would find the
    // first unnumbered collectible.
    if (dbid < 0) return nullptr;
    return mProtoCollectibles.FindFirst(
        [dbid](const FProtoCollectible& collectible) { return collectible.DBID() == dbid; });
}

int FProtoCollectibleManager::GetNumberProtoCollectibleOfType(FProtoCollectible::Types type) const {
    int count = 0;
    for (const auto& [name, collectible] : mProtoCollectibles.All())
        if (collectible->Type() == type) ++count;
    return count;
}

std::string FProtoCollectibleManager::GetProtoCollectibleName(std::string_view protoName, int dbid) {
    // At least three digits after the sign: -7 gives -007, as a width that counted the sign would not.
    const long long number = dbid;
    // The wider type lets even the smallest int be negated without overflow. Three digits are a
    // minimum: 1234 stays 1234.
    return fmt::format("{}{}{:03}", protoName, number < 0 ? "-" : "", number < 0 ? -number : number);
}

}  // namespace game
