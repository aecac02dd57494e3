/*
 * Collects a savegame body in memory and stores it compressed behind an uncompressed tag. The
 * constructors write the tag to the output and the two tables to the body, after which the
 * caller's values go to the body through the base class. GetSaveRef and SaveTypeRef draw numbers
 * from one counter, so that a number means either an object or a class. Dispose, called directly
 * or by the destructor, compresses the body and writes it to the output.
 */
#include "core/FSavegameWriter.h"

#include <exception>
#include <stdexcept>

#include "core/FCoreUtil.h"
#include "core/FLzmaAlone.h"
#include "core/FReflection.h"

namespace core {
namespace {

constexpr std::int32_t cFileVersion = 0;
/// The coder's properties and the body length open its stored form; the compressed length follows them.
constexpr std::size_t cPropertiesAndLengthBytes = FLzmaAlone::cHeaderBytes;

}  // namespace

FSavegameWriter::FSavegameWriter(FBinWriter& writer, bool disposeWriter, std::string_view fileTag)
    : mOutputWriter(&writer), mDisposeWriter(disposeWriter), mUncaughtAtStart(std::uncaught_exceptions()) {
    WriteHeader(fileTag);
}

FSavegameWriter::FSavegameWriter(const std::string& filename, std::string_view fileTag)
    : mOwnedOutput(std::make_unique<FBinWriter>(FBinWriter::CreateForFile(filename))),
      mOutputWriter(mOwnedOutput.get()),
      mDisposeWriter(true),
      mUncaughtAtStart(std::uncaught_exceptions()) {
    WriteHeader(fileTag);
}

FSavegameWriter::~FSavegameWriter() {
    // Comparing with the count at construction lets a writer made during unwinding still finish:
    // made and destroyed with one exception in flight it stores its body, but with two at
    // destruction it does not.
    if (std::uncaught_exceptions() > mUncaughtAtStart) {
        // The caller's data are incomplete: leave the file without a body rather than store a partial one.
        if (mOutputWriter != nullptr && mDisposeWriter) mOutputWriter->Dispose();
        mOutputWriter = nullptr;
        return;
    }
    try {
        Dispose(true);
    } catch (const std::exception& failure) {
        FCoreUtil::Error(std::string("Failed to finish a savegame: ") + failure.what());
    }
}

// The tag bypasses the body, so a reader can check it before decompressing anything. The order of
// the two tables must match FSavegameReader::ReadTables.
void FSavegameWriter::WriteHeader(std::string_view fileTag) {
    mOutputWriter->WriteTag(fileTag, cFileVersion);
    FSavegameStaticData::SaveVersions(*this);
    FSavegameStaticData::SaveEnumMap(*this);
}

std::int32_t FSavegameWriter::GetSaveRef(const void* object, bool& isNew) {
    isNew = false;
    if (object == nullptr) return -1;
    // Identity is the address alone, so an object must stay alive and in place while the savegame
    // is written; another one later at that address would get its number. If the first object gets
    // 0 and a class then takes 1, the same object again gives 0 with isNew false.
    const auto [entry, added] = mSavegameRefToID.try_emplace(object, mNextRefID);
    if (added) {
        ++mNextRefID;
        isNew = true;
    }
    return entry->second;
}

void FSavegameWriter::SaveTypeRef(std::type_index type) {
    const FReflection::ClassInfo* info = FReflection::Find(type);
    if (info == nullptr)
        throw std::logic_error("a class saved by reference is not registered: " + FReflection::TypeName(type));
    const auto [entry, added] = mTypeRefToID.try_emplace(type, mNextRefID);
    if (added) ++mNextRefID;
    Write(entry->second);
    // LoadTypeRef reads a name exactly when the number is new to it, so the name has to follow the
    // first use and no other.
    if (added) Write(info->FullName);
}

FSavegameWriter::NestingScope::NestingScope(FSavegameWriter& writer) : mWriter(writer) {
    if (mWriter.mNestingDepth >= cMaxNestingDepth)
        throw std::length_error("Objects nest deeper than " + std::to_string(cMaxNestingDepth) +
                                " levels in a savegame");
    ++mWriter.mNestingDepth;
}

void FSavegameWriter::Dispose(bool disposing) {
    if (mOutputWriter != nullptr) {
        FBinWriter* output = mOutputWriter;
        // Cleared first, so that a failure below is not repeated by a second Dispose or by the destructor.
        mOutputWriter = nullptr;
        CompressBodyInto(*output);
        if (mDisposeWriter) output->Dispose();
    }
    FBinWriter::Dispose(disposing);
}

void FSavegameWriter::CompressBodyInto(FBinWriter& output) {
    std::int64_t length = 0;
    const FBytes* body = GetRawBytes(length);
    // The size test and the compression both come before the first write, so a failure in either
    // adds nothing to the output.
    if (static_cast<std::uint64_t>(length) > cMaxBodyBytes)
        throw std::length_error("A savegame body of " + std::to_string(length) + " bytes exceeds the limit of " +
                                std::to_string(cMaxBodyBytes));
    const FBytes stored =
        FLzmaAlone::Compress(std::span<const std::uint8_t>(body->data(), static_cast<std::size_t>(length)));
    output.WriteRawBytes(stored, 0, cPropertiesAndLengthBytes);
    // The stored form is split so that the compressed length can stand between its two parts. That
    // length leaves out the opening part, and DecodeBody joins the parts again before decoding.
    const std::size_t compressedLength = stored.size() - cPropertiesAndLengthBytes;
    output.Write(static_cast<std::int64_t>(compressedLength));
    output.WriteRawBytes(stored, cPropertiesAndLengthBytes, compressedLength);
}

}  // namespace core
