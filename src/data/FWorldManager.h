#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"
#include "data/FProtoWorld.h"
#include "data/FPrototypeTable.h"
#include "engine/Task.h"

namespace game {

/// The catalogue of every world of the game, read once at start-up from "Data/Worlds", with the world a new game
/// starts in. Reading the maps is left to `LoadWorlds`, a few at a time between frames, or to the world that
/// needs one.
class FWorldManager {
public:
    using Table = FPrototypeTable<FProtoWorld>::Items;

    /// A catalogue loaded from the file, whatever the load gave.
    static std::unique_ptr<FWorldManager> CreateFromFile(std::string_view filename);

    /// False, with one error line, when the file is missing or does not parse.
    bool LoadXml(std::string_view filename);
    /// Reads the Default and World children in order; each World uses up an ID, loaded or not. A second world
    /// of a name already taken is refused with an error line.
    bool LoadXml(const core::FXmlElement& root);

    /// Null for an empty or unknown name.
    FProtoWorld* GetProtoWorld(std::string_view name) const;

    /// Initialises the next `count` worlds in catalogue order; it never waits.
    engine::Task LoadWorlds(int count);

    const Table& ProtoWorlds() const { return mProtoWorlds.All(); }
    /// The file the catalogue was read from, without extension.
    const std::string& Filename() const { return mFilename; }
    /// The game's catalogue of worlds.
    static constexpr std::string_view cFilename = "Data/Worlds";
    std::optional<std::string> DefaultWorldName;

private:
    FPrototypeTable<FProtoWorld> mProtoWorlds;
    std::string mFilename;
    int mNextWorldID = 0;
    int mLoadedWorldCount = 0;
};

}  // namespace game
