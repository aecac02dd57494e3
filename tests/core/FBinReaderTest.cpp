#include "core/FBinReader.h"

#include <gtest/gtest.h>

#include "core/AssertionCapture.h"
#include "core/FArgumentError.h"
#include "core/FBinWriter.h"
#include "core/FChunkException.h"
#include "core/ForwardOnlyStream.h"

namespace {

using core::FBinReader;
using core::FBinWriter;
using core::FBytes;
using core::FChunkException;
using core::FEndOfStreamError;

class FBinReaderTest : public AssertionCapture {};

FBytes Chunk(const char* tag, int payloadInts) {
    FBinWriter writer;
    writer.BeginChunk(tag);
    for (int i = 0; i < payloadInts; ++i) writer.Write(i);
    writer.EndChunk(tag);
    return writer.GetBytes().value();
}

TEST_F(FBinReaderTest, ReadingPartOfAChunkFailsToEndItButSkipsToItsEnd) {
    {
        FBinReader reader(Chunk("Part", 2));
        ASSERT_TRUE(reader.BeginChunk("Part"));
        reader.ReadInt();
        EXPECT_FALSE(reader.EndChunk("Part", false));
        ASSERT_EQ(Assertions().size(), 1u);
        EXPECT_NE(Assertions()[0].find("Did not read the correct amount for the chunk: Part"), std::string::npos);
        EXPECT_EQ(reader.Position(), 12);  // left where it was
    }
    FBinReader reader(Chunk("Part", 2));
    reader.BeginChunk("Part");
    reader.ReadInt();
    EXPECT_TRUE(reader.SkipRestOfChunk("Part"));
    EXPECT_EQ(reader.Position(), 16);
}

TEST_F(FBinReaderTest, AFailedEndNamesTheLastFiveTagsEndedOldestFirst) {
    FBinWriter writer;
    for (const char* tag : {"T1", "T2", "T3", "T4", "T5", "T6"}) {
        writer.BeginChunk(tag);
        writer.EndChunk(tag);
    }
    writer.BeginChunk("X");
    writer.Write(1);
    writer.EndChunk("X");
    FBinReader reader(writer.GetBytes().value());
    for (const char* tag : {"T1", "T2", "T3", "T4", "T5", "T6"}) {
        reader.BeginChunk(tag);
        ASSERT_TRUE(reader.EndChunk(tag));
    }
    reader.BeginChunk("X");
    EXPECT_THROW(reader.EndChunk("X", true), FChunkException);
    ASSERT_EQ(Assertions().size(), 1u);
    EXPECT_NE(Assertions()[0].find("Did not read the correct amount for the chunk: X last n tags "
                                   "(old->recent):T2, T3, T4, T5, T6,  -- "),
              std::string::npos)
        << Assertions()[0];
}

TEST_F(FBinReaderTest, ChunkMisuseAssertsAndThrowsOrReturnsFalse) {
    FBinReader reader(Chunk("A", 0));
    EXPECT_FALSE(reader.EndChunk("A", false));
    EXPECT_THROW(reader.SkipRestOfChunk("A", true), FChunkException);
    EXPECT_FALSE(reader.BeginChunk("B", false));
    EXPECT_EQ(reader.Position(), 0);
    EXPECT_EQ(Texts("error"), std::vector<std::string>{"Did not find expected tag: B"});
    EXPECT_THROW(reader.BeginChunk("B", true), FChunkException);

    ASSERT_TRUE(reader.BeginChunk("A"));
    EXPECT_FALSE(reader.EndChunk("B", false));  // popped all the same
    EXPECT_FALSE(reader.EndChunk("A", false));
    const auto asserted = Assertions();
    ASSERT_EQ(asserted.size(), 6u);
    EXPECT_NE(asserted[0].find("Trying to end a chunk, but none is currently active"), std::string::npos);
    EXPECT_NE(asserted[4].find("Trying to end chunk with the wrong tag: B"), std::string::npos);
    EXPECT_NE(asserted[5].find("Trying to end a chunk, but none is currently active"), std::string::npos);

    FBinReader skipping(Chunk("A", 3));
    skipping.SkipChunk("A");
    EXPECT_EQ(skipping.Position(), 20);
    EXPECT_THROW(FBinReader(Chunk("A", 0)).SkipChunk("Z"), FChunkException);
}

TEST_F(FBinReaderTest, AWrongTagRewindsOnlyWhereTheStreamCanSeek) {
    FBinReader seekable(Chunk("A", 0));
    EXPECT_FALSE(seekable.ReadTag("B", true, true));
    EXPECT_EQ(seekable.Position(), 0);
    EXPECT_FALSE(seekable.ReadTag("B", false, true));
    EXPECT_EQ(seekable.Position(), 4);

    auto stream = std::make_unique<ForwardOnlyStream>(Chunk("A", 0));
    ForwardOnlyStream* forward = stream.get();
    FBinReader pipe(std::move(stream));
    EXPECT_FALSE(pipe.ReadTag("B", true, true));
    EXPECT_EQ(forward->Consumed(), 4);
    EXPECT_TRUE(lines.empty());  // silent
    pipe.Dispose();
    EXPECT_TRUE(forward->closed);
    pipe.Dispose();
}

TEST_F(FBinReaderTest, VersionedTags) {
    FBinWriter writer;
    writer.WriteTag("Cache", 4);
    const FBytes bytes = writer.GetBytes().value();
    int version = 0;
    EXPECT_TRUE(FBinReader(bytes).ReadTag("Cache", version, 4));
    EXPECT_EQ(version, 4);
    EXPECT_FALSE(FBinReader(bytes).ReadTag("Cache", version, 3));
    EXPECT_EQ(version, 4);
    EXPECT_EQ(Texts("error"), std::vector<std::string>{"Version for tag Cache: 4, expected max: 3"});
    EXPECT_FALSE(FBinReader(bytes).ReadTag("Other", version, 9));
    EXPECT_EQ(version, -1);
    version = 0;
    EXPECT_FALSE(FBinReader(FBytes(bytes.begin(), bytes.begin() + 6)).ReadTag("Cache", version, 9));
    EXPECT_EQ(version, -1);
}

TEST_F(FBinReaderTest, AbsentAndEmptyStayDistinct) {
    FBinWriter writer;
    for (int i = 0; i < 4; ++i) writer.Write(std::span<const std::int32_t>());
    writer.Write(std::int32_t{0});
    FBinReader reader(writer.GetBytes().value());
    EXPECT_EQ(reader.ReadIntList(false), std::vector<std::int32_t>{});
    EXPECT_EQ(reader.ReadIntList(true), std::nullopt);
    EXPECT_EQ(reader.ReadIntArray(), std::nullopt);
    EXPECT_EQ(reader.ReadStringArray(false), std::vector<std::string>{});
    EXPECT_EQ(reader.ReadByteArray(0), std::nullopt);
    EXPECT_EQ(reader.Position(), 16);
    EXPECT_EQ(reader.ReadByteArray(-1), std::nullopt);
}

TEST_F(FBinReaderTest, CountsAndLengthsBeyondTheDataFailAsAnEndOfData) {
    // A count read from damaged data must not decide an allocation: each of these would ask for gigabytes.
    const auto damaged = [](auto writeHeader) {
        FBinWriter writer;
        writeHeader(writer);
        writer.Write(std::int32_t{1});
        return writer.GetBytes().value();
    };
    const FBytes hugeCount = damaged([](FBinWriter& w) { w.Write(std::int32_t{0x7FFFFFFF}); });
    EXPECT_THROW(FBinReader(hugeCount).ReadIntList(false), FEndOfStreamError);
    EXPECT_THROW(FBinReader(hugeCount).ReadFix64List(false), FEndOfStreamError);
    EXPECT_THROW(FBinReader(hugeCount).ReadStringList(false), FEndOfStreamError);
    EXPECT_THROW(FBinReader(hugeCount).ReadByteArray(-1), FEndOfStreamError);
    EXPECT_THROW(FBinReader(std::make_unique<ForwardOnlyStream>(hugeCount)).ReadByteArray(-1), FEndOfStreamError);
    EXPECT_THROW(FBinReader(std::make_unique<ForwardOnlyStream>(hugeCount)).ReadIntArray(), FEndOfStreamError);

    const FBytes hugeString{0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a'};
    EXPECT_THROW(FBinReader(hugeString).ReadString(), FEndOfStreamError);
    const FBytes endlessVarint{0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    EXPECT_THROW(FBinReader(endlessVarint).ReadString(), core::FStreamError);
    EXPECT_THROW(FBinReader(FBytes{1, 2, 3}).ReadInt(), FEndOfStreamError);
}

TEST_F(FBinReaderTest, AWindowCountsPositionsFromItsStart) {
    const FBytes bytes{9, 9, 7, 0, 0, 0, 9};
    FBinReader reader(bytes, 2, 4);
    EXPECT_EQ(reader.ReadInt(), 7);
    EXPECT_EQ(reader.Position(), 4);
    EXPECT_THROW(reader.ReadByte(), FEndOfStreamError);
    EXPECT_THROW(FBinReader(bytes, 4, 4), core::FArgumentRangeError);
    EXPECT_THROW(FBinReader(bytes, 8, 0), core::FArgumentRangeError);
    EXPECT_EQ(FBinReader(bytes, 7, 0).Stream().Length(), 0);
}

}  // namespace
