/*
 * Builds the table of resource types from XML and answers lookups by ID or by name. A type's ID is
 * its index in mResources, and the name map points into the same objects, so the two are filled
 * and cleared together. Loading by filename parses the file, records its digest and hands the root
 * to the element overload, which replaces the table.
 */
#include "data/FResourceManager.h"

#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

std::unique_ptr<FResourceManager> FResourceManager::CreateFromXmlFile(std::string_view filename) {
    auto manager = std::make_unique<FResourceManager>();
    manager->LoadXml(filename);
    return manager;
}

bool FResourceManager::LoadXml(std::string_view filename) {
    // Two empty optionals compare equal, so the first test keeps a manager that has loaded nothing
    // from passing as loaded. The filename plays no part in this check.
    if (mXmlHash && mXmlHash == mCanonicalXmlHash) {
        core::FLog::Log("FResourceManager.LoadXml -- already have canonical data loaded");
        return true;
    }
    mFilename = filename;
    std::optional<core::FBytes> digest;
    const core::FXmlElement root = FDataFile::LoadXml(filename, &digest);
    if (!root) {
        core::FLog::Error("Failed to parse Resources file.");
        return false;
    }
    core::FLog::Log(mFilename + " canonical hash: " + core::FCoreUtil::HexString(*digest));
    mXmlHash = digest;
    mCanonicalXmlHash = std::move(digest);
    return LoadXml(root);
}

bool FResourceManager::LoadXml(const core::FXmlElement& root) {
    Clear();
    bool allLoaded = true;
    for (const core::FXmlElement& element : core::FXmlElementExtensions::Elements(root)) {
        auto type = std::make_shared<FResourceType>(mNextID);
        // A second type of one name would be saved under the first one's attributes and read back as it.
        const bool loaded = type->LoadXml(element);
        if (loaded && mResourcesDictionary.contains(type->Name()))
            core::FLog::Error("Resource name declared twice: '" + type->Name() + "'");
        // The first type of a name stays; a later one is dropped and makes the result false, while
        // the loop goes on.
        if (!loaded || mResourcesDictionary.contains(type->Name())) {
            core::FLog::Error("Error loading Resource name '" + type->Name() + "'.");
            allLoaded = false;
            continue;
        }
        // The bare pointer is taken before the move empties `type`; the object itself stays where
        // it is.
        mResourcesDictionary.emplace(type->Name(), type.get());
        mResources.push_back(std::move(type));
        // Advances only for a type that was kept, so IDs have no gaps: if the second of three
        // declarations fails, the third gets ID 1.
        ++mNextID;
    }
    mBloomID = GetID("Bloom");
    mXPHumanID = GetID("XPHuman");
    return allLoaded;
}

void FResourceManager::Clear() {
    mResources.clear();
    mResourcesDictionary.clear();
    // Boosts are keyed by ID, and IDs are handed out afresh from 0 at the next load.
    mBoostedResources.clear();
    mNextID = 0;
    mBloomID = -1;
    mXPHumanID = -1;
}

const FResourceType* FResourceManager::GetType(int id) const {
    // Also turns the -1 that GetID gives for an unknown name into null.
    if (id < 0 || id >= NumberResources()) return nullptr;
    return mResources[static_cast<std::size_t>(id)].get();
}

const FResourceType* FResourceManager::GetType(std::string_view name) const {
    const auto found = mResourcesDictionary.find(std::string(name));
    return found == mResourcesDictionary.end() ? nullptr : found->second;
}

int FResourceManager::GetID(std::string_view name) const {
    const FResourceType* type = GetType(name);
    return type ? type->ID() : -1;
}

bool FResourceManager::IsBoosted(std::string_view name) const {
    return mBoostedResources.contains(GetID(name));
}

math::Fix64 FResourceManager::BoostAmount(std::string_view name) const {
    return BoostAmount(GetID(name));
}

math::Fix64 FResourceManager::BoostAmount(int id) const {
    const auto found = mBoostedResources.find(id);
    return found == mBoostedResources.end() ? math::Fix64::Zero : found->second;
}

}  // namespace game
