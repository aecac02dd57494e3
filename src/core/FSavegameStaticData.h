#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/FEnum.h"
#include "core/FSaveEnumInfo.h"
#include "core/FSaveVersionInfo.h"

namespace core {

class FBinReader;
class FBinWriter;

/// What every savegame records before the caller's data, filled once at start-up by the classes themselves: the
/// save versions of classes, and the enumerations whose values are remapped by member name on loading, so that
/// members may be renumbered between versions of the game.
class FSavegameStaticData {
public:
    struct EnumMember {
        std::string Name;
        std::int64_t Value = 0;
    };
    struct SaveEnum {
        std::string FullName;
        std::type_index Type = typeid(void);
        /// In declaration order.
        std::vector<EnumMember> Members;
    };

    /// The class must be registered with FReflection by the time a savegame is written: the file names it by
    /// its full name. Registering a class again replaces its version.
    template <class C>
    static void AddSaveVersion(std::int32_t version, std::int32_t* loadVersionField = nullptr) {
        AddSaveVersion(typeid(C), FSaveVersionInfo{version, loadVersionField});
    }
    /// `fullName` is the enumeration's name in files; it must stay the same between versions of the game.
    template <FNamedEnum E>
    static void AddSaveEnum(std::string fullName) {
        SaveEnum entry{std::move(fullName), typeid(E), {}};
        for (const FEnumMember<E>& member : FEnumMembers(E{}))
            entry.Members.push_back({std::string(member.name), static_cast<std::int64_t>(member.value)});
        AddSaveEnum(std::move(entry));
    }
    template <class E>
    static bool IsSaveEnum() {
        return FindSaveEnum(typeid(E)) != nullptr;
    }
    static const SaveEnum* FindSaveEnum(std::type_index type);
    static const FSaveVersionInfo* FindSaveVersion(std::type_index type);
    /// The registered name of a remappable enumeration, else a readable name of the type, for messages.
    static std::string EnumName(std::type_index type);
    /// Empties both tables, for tests.
    static void Clear();

    /// int32 count, then per class its full name and version, in registration order.
    static void SaveVersions(FBinWriter& writer);
    /// Classes that no longer exist are warned about and skipped.
    static std::unordered_map<std::type_index, std::int32_t> LoadVersions(FBinReader& reader);
    /// The chunk "EnumMap": the number of enumerations and per enumeration a chunk "EnumMapEntry" with its name
    /// and its members' names and values.
    static void SaveEnumMap(FBinWriter& writer);
    /// Unknown enumerations and members that no longer exist are warned about and skipped; a chunk that does not
    /// match raises FChunkException.
    static std::unordered_map<std::type_index, FSaveEnumInfo> LoadEnumMap(FBinReader& reader);

private:
    struct VersionEntry {
        std::type_index Type = typeid(void);
        FSaveVersionInfo Info;
    };

    static void AddSaveVersion(std::type_index type, FSaveVersionInfo info);
    static void AddSaveEnum(SaveEnum entry);
    static const SaveEnum* FindSaveEnum(std::string_view fullName);
    static void LoadEnumMapEntry(FBinReader& reader, std::unordered_map<std::type_index, FSaveEnumInfo>& map);

    static inline std::vector<VersionEntry> mSaveVersionInfo;
    static inline std::vector<SaveEnum> mEnumsToSave;
};

}  // namespace core
