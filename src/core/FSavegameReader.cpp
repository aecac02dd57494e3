/*
 * Turns a stored savegame back into a readable body and resolves the class references in it. The
 * constructors run DecodeBody while the base class is being built, so the tag, lengths and
 * compressed bytes come from the input, and later reads come from the decoded bytes in memory.
 * ReadTables follows at once, because both tables stand before the caller's data. LoadTypeRef,
 * AddLoadRef and GetLoadRef then share one map of numbers that fills as the data are read, so
 * callers have to read in the order of writing.
 */
#include "core/FSavegameReader.h"

#include <limits>

#include "core/FLzmaAlone.h"
#include "core/FReflection.h"
#include "core/FSavegameLoadException.h"

namespace core {
namespace {

constexpr int cMaxFileVersion = 0;

}  // namespace

FSavegameReader::FSavegameReader(FBinReader& reader, bool disposeReader, std::string_view fileTag)
    : FBinReader(DecodeBody(reader, fileTag)), mInputReader(&reader), mDisposeReader(disposeReader) {
    ReadTables();
}

FSavegameReader::FSavegameReader(const std::string& filename, std::string_view fileTag)
    : FSavegameReader(std::make_unique<FBinReader>(FBinReader::CreateForFile(filename)), fileTag) {}

// The base class is initialised before the members, so DecodeBody still finds ownedInput full and
// the move happens afterwards. mInputReader takes its pointer from mOwnedInput, which therefore
// has to stay declared before it.
FSavegameReader::FSavegameReader(std::unique_ptr<FBinReader> ownedInput, std::string_view fileTag)
    : FBinReader(DecodeBody(*ownedInput, fileTag)),
      mOwnedInput(std::move(ownedInput)),
      mInputReader(mOwnedInput.get()),
      mDisposeReader(true) {
    ReadTables();
}

FSavegameReader::~FSavegameReader() {
    Dispose(true);
}

FBytes FSavegameReader::DecodeBody(FBinReader& input, std::string_view fileTag) {
    int version = -1;
    if (!input.ReadTag(fileTag, version, cMaxFileVersion)) throw FSavegameLoadException("Invalid header");

    // The coder's properties and the body length, then the compressed length: together the coder's stored form.
    FBytes stored = input.ReadByteArray(static_cast<int>(FLzmaAlone::cHeaderBytes)).value();
    const std::int64_t compressedLength = input.ReadLong();
    if (compressedLength < 0 || compressedLength > std::numeric_limits<std::int32_t>::max())
        throw FStreamError("Invalid compressed length in the savegame: " + std::to_string(compressedLength));
    input.RequireAvailable(static_cast<std::uint64_t>(compressedLength));
    if (const std::optional<FBytes> compressed = input.ReadByteArray(static_cast<int>(compressedLength)))
        stored.insert(stored.end(), compressed->begin(), compressed->end());
    return FLzmaAlone::Decompress(stored, cMaxBodyBytes);
}

void FSavegameReader::ReadTables() {
    mVersionMap = FSavegameStaticData::LoadVersions(*this);
    mEnumLoadMap = FSavegameStaticData::LoadEnumMap(*this);
}

std::int32_t FSavegameReader::GetVersion(std::type_index type) const {
    const auto found = mVersionMap.find(type);
    return found == mVersionMap.end() ? -1 : found->second;
}

std::optional<std::type_index> FSavegameReader::LoadTypeRef() {
    const std::int32_t refID = ReadInt();
    if (refID < 0) {
        FAssert::Fail("found null type!");
        return std::nullopt;
    }
    if (const LoadRef* known = GetLoadRef(refID)) {
        if (!known->IsType)
            throw FSavegameLoadException("Reference " + std::to_string(refID) + " stands for an object, not a class");
        return known->Type;
    }
    const std::string name = ReadString();
    const FReflection::ClassInfo* info = FReflection::FindByName(name);
    // An unknown name leaves the type empty, yet the number is still recorded. The file gives a
    // name only at a number's first appearance: if 5 came with a lost class and went unrecorded,
    // the next 5 would take the data after it for a name.
    std::optional<std::type_index> type;
    if (info != nullptr) type = info->Type;
    AddLoadRef(refID, type);
    return type;
}

void FSavegameReader::AddLoadRef(std::int32_t refID, std::shared_ptr<ISaveRef> object) {
    mSavegameIDToRef.insert_or_assign(refID, LoadRef{std::move(object), std::nullopt, false});
}

void FSavegameReader::AddLoadRef(std::int32_t refID, std::optional<std::type_index> type) {
    mSavegameIDToRef.insert_or_assign(refID, LoadRef{nullptr, type, true});
}

// The pointer survives later insertions, since an unordered_map does not move its elements when it
// rehashes.
const FSavegameReader::LoadRef* FSavegameReader::GetLoadRef(std::int32_t refID) const {
    const auto found = mSavegameIDToRef.find(refID);
    return found == mSavegameIDToRef.end() ? nullptr : &found->second;
}

std::shared_ptr<ISaveRef> FSavegameReader::CreateTypeFromReaderUnchecked() {
    return FCoreUtil::CreateInstance<ISaveRef>(LoadTypeRef());
}

FSavegameReader::NestingScope::NestingScope(FSavegameReader& reader) : mReader(reader) {
    // The test precedes the increment because a constructor that throws gets no matching
    // destructor call: depth 999 becomes 1000, while at 1000 the count stays unchanged.
    if (mReader.mNestingDepth >= cMaxNestingDepth)
        throw FSavegameLoadException("Objects nest deeper than " + std::to_string(cMaxNestingDepth) +
                                     " levels in the savegame");
    ++mReader.mNestingDepth;
}

void FSavegameReader::Dispose(bool disposing) {
    FBinReader::Dispose(disposing);
    if (mInputReader != nullptr && mDisposeReader) mInputReader->Dispose();
    // With the pointer cleared, a later call, such as the destructor's after an explicit Dispose,
    // leaves the input alone.
    mInputReader = nullptr;
}

}  // namespace core
