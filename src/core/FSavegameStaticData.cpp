/*
 * Keeps the process-wide tables of class versions and remappable enumerations, and converts them
 * to and from the start of a savegame body. Registration fills two static vectors, and the save
 * functions write them out in that order. The load functions leave the vectors unchanged: they
 * look up each name from the file among the current classes and enumerations and return maps keyed
 * by type. Registration therefore has to be complete before a savegame is written or read. The
 * vectors have no locking, so registering must not overlap with other use.
 */
#include "core/FSavegameStaticData.h"

#include <algorithm>
#include <stdexcept>

#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FCoreUtil.h"
#include "core/FReflection.h"

namespace core {
namespace {

constexpr std::string_view cEnumMapTag = "EnumMap";
constexpr std::string_view cEnumMapEntryTag = "EnumMapEntry";
/// The least that an entry of each table takes in a file, which bounds the counts read from it.
constexpr std::size_t cMinVersionEntryBytes = 1 + sizeof(std::int32_t);
// An enumeration without members comes to 8 + 1 + 4 = 13 bytes, of which the last four are its
// member count.
constexpr std::size_t cMinEnumEntryBytes = 2 * sizeof(std::uint32_t) + 1 + sizeof(std::int32_t);
constexpr std::size_t cMinEnumMemberBytes = 1 + sizeof(std::int64_t);

// Checks a count against the bytes left before a loop relies on it: 1000 enumeration members at 9
// bytes each need 9000 bytes. The product is formed in 64 bits, so a large count cannot wrap. Zero
// and negative counts pass through unchecked, and the callers' loops then run no rounds.
std::int32_t ReadCount(FBinReader& reader, std::size_t minimumEntryBytes) {
    const std::int32_t count = reader.ReadInt();
    if (count > 0) reader.RequireAvailable(static_cast<std::uint64_t>(count) * minimumEntryBytes);
    return count;
}

}  // namespace

void FSavegameStaticData::AddSaveVersion(std::type_index type, FSaveVersionInfo info) {
    const auto found = std::find_if(mSaveVersionInfo.begin(), mSaveVersionInfo.end(),
                                    [&](const VersionEntry& entry) { return entry.Type == type; });
    // Replacing in place keeps the class at its first position and leaves one entry per type, so
    // the file never names a class twice for one registration.
    if (found != mSaveVersionInfo.end())
        found->Info = info;
    else
        mSaveVersionInfo.push_back({type, info});
}

void FSavegameStaticData::AddSaveEnum(SaveEnum entry) {
    const auto found = std::find_if(mEnumsToSave.begin(), mEnumsToSave.end(),
                                    [&](const SaveEnum& known) { return known.Type == entry.Type; });
    if (found != mEnumsToSave.end())
        *found = std::move(entry);
    else
        mEnumsToSave.push_back(std::move(entry));
}

// The result points into the vector, so a later registration that makes the vector grow, or Clear,
// leaves it dangling. Use it at once rather than keep it.
const FSavegameStaticData::SaveEnum* FSavegameStaticData::FindSaveEnum(std::type_index type) {
    for (const SaveEnum& entry : mEnumsToSave)
        if (entry.Type == type) return &entry;
    return nullptr;
}

// Serves loading, where only the name in the file is known. The comparison is exact, so a renamed
// enumeration is no longer found.
const FSavegameStaticData::SaveEnum* FSavegameStaticData::FindSaveEnum(std::string_view fullName) {
    for (const SaveEnum& entry : mEnumsToSave)
        if (entry.FullName == fullName) return &entry;
    return nullptr;
}

const FSaveVersionInfo* FSavegameStaticData::FindSaveVersion(std::type_index type) {
    for (const VersionEntry& entry : mSaveVersionInfo)
        if (entry.Type == type) return &entry.Info;
    return nullptr;
}

std::string FSavegameStaticData::EnumName(std::type_index type) {
    const SaveEnum* entry = FindSaveEnum(type);
    return entry != nullptr ? entry->FullName : FReflection::TypeName(type);
}

void FSavegameStaticData::Clear() {
    mSaveVersionInfo.clear();
    mEnumsToSave.clear();
}

void FSavegameStaticData::SaveVersions(FBinWriter& writer) {
    writer.WriteCount(mSaveVersionInfo.size());
    for (const VersionEntry& entry : mSaveVersionInfo) {
        // The name is looked up at writing time rather than at registration, so a class may
        // register its version before it is known to FReflection.
        const FReflection::ClassInfo* info = FReflection::Find(entry.Type);
        if (info == nullptr)
            throw std::logic_error("a class with a save version is not registered: " +
                                   FReflection::TypeName(entry.Type));
        writer.Write(info->FullName);
        writer.Write(entry.Info.SaveVersion);
    }
}

std::unordered_map<std::type_index, std::int32_t> FSavegameStaticData::LoadVersions(FBinReader& reader) {
    std::unordered_map<std::type_index, std::int32_t> versions;
    const std::int32_t count = ReadCount(reader, cMinVersionEntryBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name = reader.ReadString();
        const std::int32_t version = reader.ReadInt();
        const FReflection::ClassInfo* info = FReflection::FindByName(name);
        // Name and version have both been read by now, so skipping the entry leaves the reader at
        // the start of the next one. GetVersion in the reader then gives -1 for the lost class.
        if (info == nullptr) {
            FCoreUtil::Warning("Could not find type '" + name + "' which had a version in the savegame version info.");
            continue;
        }
        versions.insert_or_assign(info->Type, version);
    }
    return versions;
}

void FSavegameStaticData::SaveEnumMap(FBinWriter& writer) {
    writer.BeginChunk(cEnumMapTag);
    writer.WriteCount(mEnumsToSave.size());
    for (const SaveEnum& entry : mEnumsToSave) {
        writer.BeginChunk(cEnumMapEntryTag);
        writer.Write(entry.FullName);
        writer.WriteCount(entry.Members.size());
        for (const EnumMember& member : entry.Members) {
            writer.Write(member.Name);
            writer.Write(member.Value);
        }
        writer.EndChunk(cEnumMapEntryTag);
    }
    writer.EndChunk(cEnumMapTag);
}

std::unordered_map<std::type_index, FSaveEnumInfo> FSavegameStaticData::LoadEnumMap(FBinReader& reader) {
    std::unordered_map<std::type_index, FSaveEnumInfo> map;
    reader.BeginChunk(cEnumMapTag, true);
    const std::int32_t count = ReadCount(reader, cMinEnumEntryBytes);
    for (std::int32_t i = 0; i < count; ++i) LoadEnumMapEntry(reader, map);
    reader.EndChunk(cEnumMapTag, true);
    return map;
}

void FSavegameStaticData::LoadEnumMapEntry(FBinReader& reader,
                                           std::unordered_map<std::type_index, FSaveEnumInfo>& map) {
    reader.BeginChunk(cEnumMapEntryTag, true);
    const std::string name = reader.ReadString();
    const SaveEnum* current = FindSaveEnum(std::string_view(name));
    if (current == nullptr) {
        FCoreUtil::Warning("Could not find enum type for '" + name + "' which was found in the savegame map");
        // The member count and the members are still unread here. Skipping them puts the reader
        // behind this entry, so the remaining enumerations still load; this path does not reach
        // the EndChunk below.
        reader.SkipRestOfChunk(cEnumMapEntryTag, true);
        return;
    }
    FSaveEnumInfo info;
    const std::int32_t memberCount = ReadCount(reader, cMinEnumMemberBytes);
    for (std::int32_t i = 0; i < memberCount; ++i) {
        const std::string memberName = reader.ReadString();
        const std::int64_t savedValue = reader.ReadLong();
        const auto member = std::find_if(current->Members.begin(), current->Members.end(),
                                         [&](const EnumMember& m) { return m.Name == memberName; });
        if (member == current->Members.end()) {
            FCoreUtil::Warning(current->FullName + " no longer has a value for " + memberName);
            continue;
        }
        // The key is the number in the file and the result is today's number for the same name. If
        // the file has Blue as 1 and Blue is now 2, the map holds 1 to 2, and ReadEnum turns a
        // saved 1 into the member with value 2. Where two saved names share a number, the later
        // one still known decides.
        info.ValToEnum.insert_or_assign(savedValue, member->Value);
    }
    // The entry is stored even when no member matched, so ReadEnum reports an unmapped value
    // rather than an enumeration absent from the file.
    map.insert_or_assign(current->Type, std::move(info));
    reader.EndChunk(cEnumMapEntryTag, true);
}

}  // namespace core
