/*
 * Builds the catalogue of worlds from XML and initialises the worlds later, in batches. Loading
 * files each world under its own name in document order; LoadWorlds walks that same order and
 * remembers how far it came between calls.
 */
#include "data/FWorldManager.h"

#include <algorithm>

#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

using Ext = core::FXmlElementExtensions;

std::unique_ptr<FWorldManager> FWorldManager::CreateFromFile(std::string_view filename) {
    return FDataFile::Create<FWorldManager>(filename);
}

bool FWorldManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    return FDataFile::LoadInto(*this, filename, "Failed to parse Resources file.", FDataFile::Report::Error);
}

bool FWorldManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : Ext::Elements(root)) {
        if (element.Name() == "Default") {
            // A Default without a Name leaves the earlier choice standing; of several with names,
            // the last wins.
            if (std::optional<std::string> name = Ext::GetAttrib(element, "Name")) DefaultWorldName = std::move(name);
        } else if (element.Name() == "World") {
            auto world = std::make_unique<FProtoWorld>();
            // The ID advances even when loading fails: if the second of three worlds fails, the
            // others hold 0 and 2.
            const bool loaded = world->LoadXml(element, mNextWorldID++);
            if (!loaded) continue;
            // Copied beforehand, because the next call moves the world away.
            std::string name = world->Name();
            mProtoWorlds.Add(std::move(name), std::move(world), "world");
        }
    }
    return true;
}

FProtoWorld* FWorldManager::GetProtoWorld(std::string_view name) const {
    return mProtoWorlds.Get(name);
}

engine::Task FWorldManager::LoadWorlds(int count) {
    if (mProtoWorlds.All().empty()) {
        core::FLog::Warning("mProtoWorlds is null or empty in LoadWorlds!");
        co_return;
    }
    const int end = std::min(mLoadedWorldCount + count, static_cast<int>(mProtoWorlds.All().size()));
    for (int index = mLoadedWorldCount; index < end; ++index) {
        (mProtoWorlds.All().begin() + index)->second->Init();
    }
    // This may pass the end harmlessly: with five worlds and batches of three, it reaches 6 and
    // the next loop does not run.
    mLoadedWorldCount += count;
}

}  // namespace game
