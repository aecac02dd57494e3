#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/FAssert.h"
#include "core/FBinReader.h"
#include "core/FCoreUtil.h"
#include "core/FEnum.h"
#include "core/FSaveCollections.h"
#include "core/FSaveEnumInfo.h"
#include "core/FSavegameStaticData.h"
#include "core/ISaveRef.h"

namespace core {

/// Reads a savegame that FSavegameWriter wrote. The constructor checks the header, decodes the whole body into
/// memory and reads its version table and enumeration map; the reader itself is then the body's FBinReader.
///
/// Lengths in the file are bounded before anything is allocated for them: a compressed length beyond the bytes
/// left fails as a read past the end does, and a body longer than cMaxBodyBytes is refused by the decoder.
class FSavegameReader : public FBinReader {
public:
    static constexpr std::uint64_t cMaxBodyBytes = 64ull * 1024 * 1024;
    static constexpr int cMaxNestingDepth = 1000;

    /// What a reference number stands for: an object, or a class (null when the file names an unknown one).
    struct LoadRef {
        std::shared_ptr<ISaveRef> Object;
        std::optional<std::type_index> Type;
        bool IsType = false;
    };

    /// Reads the caller's reader, which it closes on Dispose when `disposeReader`. A bad header raises
    /// FSavegameLoadException "Invalid header"; damaged compressed data raise the decoder's std::runtime_error.
    FSavegameReader(FBinReader& reader, bool disposeReader, std::string_view fileTag);
    /// Raises std::system_error when the file is missing or unreadable.
    FSavegameReader(const std::string& filename, std::string_view fileTag);
    FSavegameReader(const FSavegameReader&) = delete;
    FSavegameReader& operator=(const FSavegameReader&) = delete;
    ~FSavegameReader() override;

    /// Closes the decoded body and, when owned, the file's reader.
    void Dispose() { FBinReader::Dispose(); }

    /// The class's version recorded in the file, or -1.
    std::int32_t GetVersion(std::type_index type) const;
    template <class C>
    std::int32_t GetVersion() const {
        return GetVersion(typeid(C));
    }

    /// Reads an int64 and gives the member of the same name as the one it was saved as; `defaultValue`, after an
    /// assertion, when the file has no map for the enumeration or no such member exists any longer.
    template <FNamedEnum E>
    E ReadEnum(E defaultValue);

    /// The collection forms of FSavegameWriter; `createAndLoadFunc(reader)` reads each present item.
    template <class CreateFunc>
    auto ReadList(CreateFunc&& createAndLoadFunc) {
        return FSaveCollections::ReadSequence<std::vector>(*this, createAndLoadFunc);
    }
    template <class CreateFunc>
    auto ReadLinkedList(CreateFunc&& createAndLoadFunc) {
        return FSaveCollections::ReadSequence<std::list>(*this, createAndLoadFunc);
    }
    template <class CreateFunc>
    auto ReadQueue(CreateFunc&& createAndLoadFunc) {
        return FSaveCollections::ReadSequence<std::deque>(*this, createAndLoadFunc);
    }
    template <class LoadFunc>
    auto ReadNonRefList(LoadFunc&& loadFunc) {
        return FSaveCollections::ReadValues<std::vector>(*this, loadFunc);
    }
    /// Into a Map (by default a std::map) of what the two functions give.
    template <class Map = void, class KeyFunc, class ValueFunc>
    auto ReadDict(KeyFunc&& createAndLoadKeyFunc, ValueFunc&& createAndLoadValueFunc) {
        return FSaveCollections::ReadDict<Map>(*this, createAndLoadKeyFunc, createAndLoadValueFunc);
    }

    /// Reads a class reference: none, after an assertion, for a negative number, and none for a class that no
    /// longer exists. A number that stands for an object raises FSavegameLoadException.
    std::optional<std::type_index> LoadTypeRef();
    void AddLoadRef(std::int32_t refID, std::shared_ptr<ISaveRef> object);
    void AddLoadRef(std::int32_t refID, std::optional<std::type_index> type);
    /// Null when the number is not known yet.
    const LoadRef* GetLoadRef(std::int32_t refID) const;

    /// Reads a class reference and makes an instance: null when the class is unknown or not a T.
    template <class T>
    std::shared_ptr<T> CreateTypeFromReader() {
        return std::dynamic_pointer_cast<T>(CreateTypeFromReaderUnchecked());
    }
    std::shared_ptr<ISaveRef> CreateTypeFromReaderUnchecked();

    /// Marks one more level of objects inside objects; beyond cMaxNestingDepth raises FSavegameLoadException, so
    /// that no file can exhaust the stack.
    class NestingScope {
    public:
        explicit NestingScope(FSavegameReader& reader);
        ~NestingScope() { --mReader.mNestingDepth; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;

    private:
        FSavegameReader& mReader;
    };

protected:
    void Dispose(bool disposing) override;

private:
    FSavegameReader(std::unique_ptr<FBinReader> ownedInput, std::string_view fileTag);
    static FBytes DecodeBody(FBinReader& input, std::string_view fileTag);
    void ReadTables();

    std::unique_ptr<FBinReader> mOwnedInput;
    FBinReader* mInputReader = nullptr;
    bool mDisposeReader = false;
    std::unordered_map<std::int32_t, LoadRef> mSavegameIDToRef;
    std::unordered_map<std::type_index, std::int32_t> mVersionMap;
    std::unordered_map<std::type_index, FSaveEnumInfo> mEnumLoadMap;
    int mNestingDepth = 0;
};

template <FNamedEnum E>
E FSavegameReader::ReadEnum(E defaultValue) {
    const std::int64_t saved = ReadLong();
    const std::string name = FSavegameStaticData::EnumName(typeid(E));
    const auto info = mEnumLoadMap.find(typeid(E));
    if (info == mEnumLoadMap.end()) {
        FAssert::Fail("Trying to remap an enum that doesn't exist in savegame map: " + name);
        return defaultValue;
    }
    const auto entry = info->second.ValToEnum.find(saved);
    if (entry == info->second.ValToEnum.end()) {
        FAssert::Fail("Value of " + std::to_string(saved) + " could not be remapped for enum: " + name);
        return defaultValue;
    }
    for (const FEnumMember<E>& member : FEnumMembers(E{}))
        if (static_cast<std::int64_t>(member.value) == entry->second) return member.value;
    FAssert::Fail("Value of " + std::to_string(saved) + " was found but isn't valid for this enum: " + name);
    return defaultValue;
}

}  // namespace core
