#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "anim/defs/FAnimDef.h"
#include "core/FCoreUtil.h"

namespace core {
class FBinReader;
class FBinWriter;
}  // namespace core

namespace game {

/// The built-in animation type names, which hold these ids until the first load hands ids out afresh.
enum class AnimTypes : int { Idle = 0, Walk = 1, Attack = 2, Hit = 3, Death = 4 };

/// The registry of every animation definition, read from the packaged "Data/AnimDefs", and the table that turns
/// animation type names into small ids. Ids are handed out afresh at each load, so callers look them up by name
/// after loading.
class FAnimDefManager {
public:
    static constexpr const char* cXmlFilename = "Data/AnimDefs";

    /// Loads the packaged definitions unless they are already in force; `canonicalFileChanged` loads regardless.
    /// False when the file is missing or does not parse, which leaves the registry as it was.
    static bool Init(bool canonicalFileChanged);
    /// Replaces the registry by the definitions under `root`.
    static bool LoadXml(const core::FXmlElement& root);
    /// Forgets the type names, the definitions and which file they came from.
    static void Clear();
    /// Advanced whenever the definitions are dropped, so that what points into them can tell they are gone.
    static int Generation() { return sGeneration; }

    static FAnimDef* GetAnimDef(std::string_view name);
    /// -1 for an empty or unknown name; never registers one.
    static int GetAnimTypeID(std::string_view name);
    /// Registers an unknown name under the next id; -1 for an empty name.
    static int GetOrCreateAnimTypeID(std::string_view name);
    /// The empty text for an id never handed out.
    static std::string GetAnimTypeByID(int typeID);

    /// Carries the definitions in force inside a binary save: their digest and XML text.
    static void SaveData(core::FBinWriter& writer);
    /// Takes the saved definitions when their digest differs from the one in force. Raises std::ios_base::failure
    /// (or the reader's chunk error) for a damaged record, after going back to the packaged definitions.
    static void LoadData(core::FBinReader& reader);
    /// Goes back to the packaged definitions after saved ones were taken.
    static bool RevertToCanonicalData() { return Init(false); }

    static const std::map<std::string, std::unique_ptr<FAnimDef>, std::less<>>& AnimDefs();
    /// The source file for editing tools below the application's data folder; the game never reads it.
    static std::string FullFilename(std::string_view dataPath);

private:
    struct Registry {
        std::map<std::string, int, std::less<>> TypeIDs;
        std::map<int, std::string> ReverseTypeIDs;
        std::map<std::string, std::unique_ptr<FAnimDef>, std::less<>> AnimDefs;
        std::optional<core::FBytes> XmlHash;
        std::optional<core::FBytes> CanonicalXmlHash;
        /// The XML text in force when it came from a save; none while the packaged file is in force.
        std::optional<std::string> CurrentXmlData;
    };
    /// Made on first use with the built-in type names.
    static Registry& Get();
    static inline int sGeneration = 0;
    static void RegisterBuiltInTypes(Registry& registry);
    /// Forgets the type names and the definitions, keeping the record of the file in force.
    static void ClearDefinitions();
};

}  // namespace game
