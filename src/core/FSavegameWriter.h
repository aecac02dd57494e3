#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "core/FAssert.h"
#include "core/FBinWriter.h"
#include "core/FEnum.h"
#include "core/FSaveCollections.h"
#include "core/FSavegameStaticData.h"

namespace core {

/// Writes a savegame: a header tag, then an LZMA-compressed body that holds the version table, the enumeration
/// map and the caller's data, in which objects may be written by reference (FSaveRef) or by value (FSaveNonRef).
///
/// The writer itself is the body's FBinWriter: every value, tag and chunk operation writes into the body, which
/// is held in memory until Dispose compresses it into the file. A writer destroyed without Dispose finishes the
/// file too, unless an exception is leaving the scope that made it; the file then holds only its header.
class FSavegameWriter : public FBinWriter {
public:
    /// A body beyond this is refused, since readers refuse to decode one.
    static constexpr std::uint64_t cMaxBodyBytes = 64ull * 1024 * 1024;
    /// Objects written by reference inside one another nest at most this deep, which readers also allow.
    static constexpr int cMaxNestingDepth = 1000;

    /// Writes to the caller's writer, which it closes on Dispose when `disposeWriter`.
    FSavegameWriter(FBinWriter& writer, bool disposeWriter, std::string_view fileTag);
    /// Creates the file, and its folder when needed; raises std::system_error when that fails.
    FSavegameWriter(const std::string& filename, std::string_view fileTag);
    FSavegameWriter(const FSavegameWriter&) = delete;
    FSavegameWriter& operator=(const FSavegameWriter&) = delete;
    ~FSavegameWriter() override;

    FBinWriter& BinWriter() { return *this; }
    /// Compresses the body into the file, then closes the body and, when owned, the file. A second call does
    /// nothing.
    void Dispose() { FBinWriter::Dispose(); }

    /// Asserts when the enumeration is not remappable, and writes the value as int64 in any case.
    template <FNamedEnum E>
    void WriteEnum(E value) {
        FAssert::That(FSavegameStaticData::IsSaveEnum<E>(),
                      "Trying to save a remappable enum that does not have the [SaveEnum] attribute, which means it "
                      "cannot be remapped on load: " +
                          FSavegameStaticData::EnumName(typeid(E)));
        Write(static_cast<std::int64_t>(value));
    }

    /// A null collection is written as absent; `saveFunc(writer, item)` writes each present item.
    template <class Sequence, class SaveFunc>
    void WriteList(const Sequence* list, SaveFunc&& saveFunc) {
        FSaveCollections::WriteSequence(*this, list, saveFunc);
    }
    template <class Sequence, class SaveFunc>
    void WriteLinkedList(const Sequence* list, SaveFunc&& saveFunc) {
        FSaveCollections::WriteSequence(*this, list, saveFunc);
    }
    template <class Sequence, class SaveFunc>
    void WriteQueue(const Sequence* queue, SaveFunc&& saveFunc) {
        FSaveCollections::WriteSequence(*this, queue, saveFunc);
    }
    /// Items carry no presence flag; `saveFunc` is called for every one.
    template <class Sequence, class SaveFunc>
    void WriteNonRefList(const Sequence* list, SaveFunc&& saveFunc) {
        FSaveCollections::WriteValues(*this, list, saveFunc);
    }
    template <class Map, class SaveKey, class SaveValue>
    void WriteDict(const Map* dict, SaveKey&& saveKeyFunc, SaveValue&& saveValueFunc) {
        FSaveCollections::WriteDict(*this, dict, saveKeyFunc, saveValueFunc);
    }

    /// The object's reference number: -1 for null; a new number, in order of first appearance and shared with
    /// classes, for an object not seen before (then `isNew`).
    std::int32_t GetSaveRef(const void* object, bool& isNew);
    /// The class's reference number and, at its first appearance, its full name. The class must be registered
    /// with FReflection.
    void SaveTypeRef(std::type_index type);

    /// Marks one more level of objects inside objects; beyond cMaxNestingDepth raises std::length_error.
    class NestingScope {
    public:
        explicit NestingScope(FSavegameWriter& writer);
        ~NestingScope() { --mWriter.mNestingDepth; }
        NestingScope(const NestingScope&) = delete;
        NestingScope& operator=(const NestingScope&) = delete;

    private:
        FSavegameWriter& mWriter;
    };

protected:
    void Dispose(bool disposing) override;

private:
    void WriteHeader(std::string_view fileTag);
    void CompressBodyInto(FBinWriter& output);

    std::unique_ptr<FBinWriter> mOwnedOutput;
    FBinWriter* mOutputWriter = nullptr;
    bool mDisposeWriter = false;
    std::unordered_map<const void*, std::int32_t> mSavegameRefToID;
    std::unordered_map<std::type_index, std::int32_t> mTypeRefToID;
    std::int32_t mNextRefID = 0;
    int mNestingDepth = 0;
    /// Exceptions in flight when the writer was made: more at its destruction means its scope is failing.
    int mUncaughtAtStart = 0;
};

}  // namespace core
