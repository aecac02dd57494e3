/*
 * Hands out tag IDs from one shared counter and finds tags by name or by ID. Init has to run
 * before the first GetOrCreateTagID, because that call makes the registry by itself; Init then
 * only reports an error and AllTagID and NoneTagID stay at -1.
 */
#include "data/FTagManager.h"

#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

void FTagManager::Init() {
    if (mTags) {
        core::FLog::Error("FTagManager::Init: Error, mTags is already allocated.");
        return;
    }
    mTags.emplace();
    // The order of these two calls fixes the IDs: on a fresh counter "All" takes 0 and "None"
    // takes 1.
    AllTagID = GetOrCreateTagID("All");
    NoneTagID = GetOrCreateTagID("None");
}

int FTagManager::GetOrCreateTagID(std::string_view name) {
    if (!mTags) mTags.emplace();
    if (const auto found = mTags->find(std::string(name)); found != mTags->end()) return found->second.ID;
    const int id = mNextTagID++;
    mTags->emplace(std::string(name), FTag{std::string(name), id});
    return id;
}

int FTagManager::GetTagID(std::string_view name) {
    if (!mTags) return -1;
    const auto found = mTags->find(std::string(name));
    return found == mTags->end() ? -1 : found->second.ID;
}

std::optional<std::string> FTagManager::GetTagName(int id) {
    if (!mTags) return std::nullopt;
    // The registry is keyed by name, so finding an ID walks through the tags.
    for (const auto& [name, tag] : *mTags)
        if (tag.ID == id) return name;
    return std::nullopt;
}

bool FTagManager::AddTags(std::string_view filename) {
    const core::FXmlElement root = FDataFile::LoadXml(filename);
    if (!root) {
        core::FLog::KilnError("Failed to parse Tags file.");
        return false;
    }
    return LoadXml(root);
}

bool FTagManager::LoadXml(const core::FXmlElement& root) {
    bool allNew = true;
    for (const core::FXmlElement& child : core::FXmlElementExtensions::Elements(root)) {
        const std::string name = core::FXmlElementExtensions::GetAttrib(child, "Name", "");
        if (name.empty()) continue;
        // A name repeated within one file is caught here too, since its first mention has already
        // registered it.
        if (GetTagID(name) >= 0) {
            core::FLog::Error("FTagManager::LoadXML: '" + name + "' already exists.");
            allNew = false;
            continue;
        }
        GetOrCreateTagID(name);
    }
    return allNew;
}

void FTagManager::Clear() {
    Reset();
    Init();
}

void FTagManager::Reset() {
    mTags.reset();
    // Numbering restarts with the registry, so IDs obtained before a Reset must not be used after
    // it.
    mNextTagID = 0;
    AllTagID = -1;
    NoneTagID = -1;
}

}  // namespace game
