#include "core/FBinWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/AssertionCapture.h"
#include "core/FBinReader.h"
#include "core/FCRC32.h"
#include "core/FFileStream.h"
#include "math/FPoint2.h"
#include "math/Fix64.h"
#include "support/Descriptors.h"
#include "support/TempFolder.h"

namespace {

using core::FBinReader;
using core::FBinWriter;
using core::FBytes;
using core::FDateTime;
using core::FDateTimeKind;

FBytes BytesOf(const FBinWriter& writer) {
    return writer.GetBytes().value();
}

class FBinWriterTest : public AssertionCapture {};

TEST_F(FBinWriterTest, ChunkSizeCountsItsHeaderAndNestsIntoTheOuterChunk) {
    FBinWriter writer;
    writer.BeginChunk("A");
    writer.Write(7);
    EXPECT_TRUE(writer.EndChunk("A"));
    EXPECT_EQ(BytesOf(writer), (FBytes{0x8B, 0x9E, 0xD9, 0xD3, 0x0C, 0, 0, 0, 0x07, 0, 0, 0}));

    FBinWriter nested;
    nested.BeginChunk("Outer");
    nested.BeginChunk("Inner");
    nested.EndChunk("Inner");
    nested.EndChunk("Outer");
    FBinReader reader(BytesOf(nested));
    EXPECT_EQ(reader.ReadUInt(), core::FCRC32::CalculateDigest(std::string_view("Outer")));
    EXPECT_EQ(reader.ReadUInt(), 16u);
    reader.ReadUInt();
    EXPECT_EQ(reader.ReadUInt(), 8u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(FBinWriterTest, ValuesComeBackAsWritten) {
    const core::FGuid guid{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const FDateTime utc{637000000000000000LL, FDateTimeKind::Utc};
    const std::vector<std::string> names{"", "one", "\xC3\xA9t\xC3\xA9"};
    const std::vector<math::FPoint2> points{{1, -2}, {INT32_MIN, INT32_MAX}};
    const std::vector<math::Fix64> fixes{math::Fix64::FromRaw(-5), math::Fix64::MaxValue};

    FBinWriter writer;
    writer.Write(std::int32_t{-7});
    writer.Write(std::uint32_t{0xFFFFFFFEu});
    writer.Write(std::int64_t{INT64_MIN});
    writer.Write(std::uint64_t{UINT64_MAX});
    writer.Write(std::int16_t{-300});
    writer.Write(std::uint8_t{200});
    writer.Write(true);
    writer.Write(-1.5f);
    writer.Write("text");
    writer.Write(static_cast<const char*>(nullptr));
    writer.WriteNullableString(std::nullopt);
    writer.WriteNullableString("here");
    writer.Write(utc);
    writer.Write(FDateTime{123, FDateTimeKind::Unspecified});
    writer.Write(guid);
    writer.Write(math::Fix64::FromRaw(0x123456789ALL));
    writer.Write(math::FPoint2{3, -4});
    writer.Write(std::span<const std::int32_t>());
    writer.Write(std::vector<std::uint32_t>{9, 8});
    writer.Write(names);
    writer.Write(points);
    writer.Write(fixes);
    writer.Write(std::optional<std::set<std::int32_t>>());
    writer.Write(std::set<std::int32_t>{5, -1});
    writer.Write(FBytes{0xAB, 0xCD}, true);
    writer.Write(FBytes{0xEF}, false);

    FBinReader reader(BytesOf(writer));
    EXPECT_EQ(reader.ReadInt(), -7);
    EXPECT_EQ(reader.ReadUInt(), 0xFFFFFFFEu);
    EXPECT_EQ(reader.ReadLong(), INT64_MIN);
    EXPECT_EQ(reader.ReadUlong(), UINT64_MAX);
    EXPECT_EQ(reader.ReadShort(), -300);
    EXPECT_EQ(reader.ReadByte(), 200);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_EQ(reader.ReadFloat(), -1.5f);
    EXPECT_EQ(reader.ReadString(), "text");
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadNullableString(), std::nullopt);
    EXPECT_EQ(reader.ReadNullableString(), "here");
    EXPECT_EQ(reader.ReadDateTime(), utc);
    EXPECT_EQ(reader.ReadDateTime(), (FDateTime{123, FDateTimeKind::Unspecified}));
    EXPECT_EQ(reader.ReadGuid(), guid);
    EXPECT_EQ(reader.ReadFix64(), math::Fix64::FromRaw(0x123456789ALL));
    EXPECT_EQ(reader.ReadFPoint2(), (math::FPoint2{3, -4}));
    EXPECT_EQ(reader.ReadIntList(true), std::nullopt);  // an absent list reads as none or empty, as asked
    EXPECT_EQ(reader.ReadUIntArray(), (std::vector<std::uint32_t>{9, 8}));
    EXPECT_EQ(reader.ReadStringList(false), names);
    EXPECT_EQ(reader.ReadFPoint2List(false), points);
    EXPECT_EQ(reader.ReadFix64List(false), fixes);
    EXPECT_EQ(reader.ReadIntHashSet(), std::nullopt);
    EXPECT_EQ(reader.ReadIntHashSet(), (std::set<std::int32_t>{-1, 5}));
    EXPECT_EQ(reader.ReadByteArray(-1), (FBytes{0xAB, 0xCD}));
    EXPECT_EQ(reader.ReadByteArray(1), (FBytes{0xEF}));
    EXPECT_EQ(reader.Position(), reader.Stream().Length());
}

TEST_F(FBinWriterTest, StringLengthIsASevenBitVarint) {
    FBinWriter writer;
    writer.Write(std::string(200, 'x'));
    const FBytes bytes = BytesOf(writer);
    ASSERT_EQ(bytes.size(), 202u);
    EXPECT_EQ(bytes[0], 0xC8);
    EXPECT_EQ(bytes[1], 0x01);
}

TEST_F(FBinWriterTest, AGuidIsItsSixteenBytesAndADateCarriesItsKindInTheTopBits) {
    FBinWriter writer;
    writer.Write(core::FGuid{0xA, 0xB});
    writer.Write(FDateTime{5, FDateTimeKind::Utc});
    const FBytes bytes = BytesOf(writer);
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(bytes[0], 0xA);
    EXPECT_EQ(bytes[1], 0xB);
    EXPECT_EQ(bytes[16], 5);
    EXPECT_EQ(bytes[23], 0x40);
}

TEST_F(FBinWriterTest, ALocalTimeIsStoredAsItsUtcInstant) {
    // A zone rule that needs no time-zone database: five hours behind UTC, four in summer.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    const FDateTime localNoon = FDateTime::FromCivil(2026, 7, 1, 12, 0, 0, 0, FDateTimeKind::Local);
    FBinWriter writer;
    writer.Write(localNoon);
    FBinReader reader(BytesOf(writer));
    const auto stored = static_cast<std::uint64_t>(reader.ReadLong());
    EXPECT_EQ(stored >> 62, 2u);
    EXPECT_EQ(static_cast<std::int64_t>(stored & ((1ull << 62) - 1)), FDateTime::FromCivil(2026, 7, 1, 16, 0, 0).Ticks);
    reader.SetPosition(0);
    EXPECT_EQ(reader.ReadDateTime(), localNoon);
    unsetenv("TZ");
    tzset();
}

TEST_F(FBinWriterTest, EndingAChunkThatWasNotBegunOrWasOverwrittenFails) {
    FBinWriter writer;
    EXPECT_FALSE(writer.EndChunk("A"));
    writer.BeginChunk("A");
    writer.Write(1);
    writer.SetPosition(0);
    writer.Write(0xDEADBEEFu);  // the tag at the chunk's start no longer matches
    writer.SetPosition(12);
    EXPECT_FALSE(writer.EndChunk("A"));
    EXPECT_EQ(writer.Position(), 12);
    EXPECT_EQ(BytesOf(writer)[4], 0);  // size not patched
    ASSERT_EQ(Assertions().size(), 2u);
    EXPECT_NE(Assertions()[0].find("Trying to end a chunk, but none is currently active"), std::string::npos);
    EXPECT_NE(Assertions()[1].find("Mismatched chunk begin/end!"), std::string::npos);
}

TEST_F(FBinWriterTest, AFileWriterMakesItsFolderAndHasNoBytesToHandOut) {
    const testing_support::TempFolder folder("binwriter");
    const std::string file = (folder.Path() / "deep" / "cache.bin").string();
    {
        FBinWriter writer = FBinWriter::CreateForFile(file);
        writer.BeginChunk("Cache");
        writer.Write("payload");
        EXPECT_TRUE(writer.EndChunk("Cache"));
        std::int64_t length = 99;
        EXPECT_EQ(writer.GetRawBytes(length), nullptr);
        EXPECT_EQ(length, 0);
        EXPECT_EQ(writer.GetBytes(), std::nullopt);
        EXPECT_EQ(Texts("error"), (std::vector<std::string>{"tried to get bytes from non memory stream!",
                                                            "tried to get bytes from non memory stream!"}));
    }
    FBinReader reader = FBinReader::CreateForFile(file);
    EXPECT_TRUE(reader.BeginChunk("Cache"));
    EXPECT_EQ(reader.ReadString(), "payload");
    EXPECT_TRUE(reader.EndChunk("Cache"));
    reader.Dispose();
    std::filesystem::remove_all(folder.Path() / "deep");
    EXPECT_THROW(FBinReader::CreateForFile(file), std::system_error);
}

TEST_F(FBinWriterTest, FileStreamsAreClosedOnExec) {
    const testing_support::TempFolder folder("filestream");
    const std::string path = (folder.Path() / "save.bin").string();
    const auto before = testing_support::DescriptorsKeptAcrossExec();
    core::FFileStream written(path, core::FFileStream::Mode::CreateReadWrite);
    EXPECT_EQ(testing_support::DescriptorsKeptAcrossExec(), before);
    core::FFileStream read(path, core::FFileStream::Mode::Read);
    EXPECT_EQ(testing_support::DescriptorsKeptAcrossExec(), before);
}

}  // namespace
