#include "data/FWorldManager.h"

#include <algorithm>

#include "core/FLog.h"
#include "data/FDataFile.h"

namespace game {

using Ext = core::FXmlElementExtensions;

std::unique_ptr<FWorldManager> FWorldManager::CreateFromFile(std::string_view filename) {
    auto manager = std::make_unique<FWorldManager>();
    manager->LoadXml(filename);
    return manager;
}

bool FWorldManager::LoadXml(std::string_view filename) {
    mFilename = filename;
    const core::FXmlElement root = FDataFile::LoadXml(filename);
    if (!root) {
        core::FLog::Error("Failed to parse Resources file.");
        return false;
    }
    return LoadXml(root);
}

bool FWorldManager::LoadXml(const core::FXmlElement& root) {
    for (const core::FXmlElement& element : Ext::Elements(root)) {
        if (element.Name() == "Default") {
            if (std::optional<std::string> name = Ext::GetAttrib(element, "Name")) DefaultWorldName = std::move(name);
        } else if (element.Name() == "World") {
            auto world = std::make_unique<FProtoWorld>();
            const bool loaded = world->LoadXml(element, mNextWorldID++);
            if (!loaded) continue;
            if (mProtoWorlds.count(world->Name()) != 0) {
                core::FLog::Error("The world '" + world->Name() + "' is listed twice in '" + mFilename +
                                  "'; the first one is kept.");
                continue;
            }
            std::string name = world->Name();
            mProtoWorlds.emplace(std::move(name), std::move(world));
        }
    }
    return true;
}

FProtoWorld* FWorldManager::GetProtoWorld(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto found = mProtoWorlds.find(std::string(name));
    return found != mProtoWorlds.end() ? found->second.get() : nullptr;
}

engine::Task FWorldManager::LoadWorlds(int count) {
    if (mProtoWorlds.empty()) {
        core::FLog::Warning("mProtoWorlds is null or empty in LoadWorlds!");
        co_return;
    }
    const int end = std::min(mLoadedWorldCount + count, static_cast<int>(mProtoWorlds.size()));
    for (int index = mLoadedWorldCount; index < end; ++index) {
        (mProtoWorlds.begin() + index)->second->Init();
    }
    mLoadedWorldCount += count;
}

}  // namespace game
