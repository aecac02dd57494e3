/*
 * Checks the binary helpers for lists and dictionaries of shared pointers, which must bring back a
 * null container, an empty one and a null element as three different things. Each call receives a
 * function for a single element or key, and the helper itself deals with counts and missing
 * entries. Several containers share one stream, so the reads have to repeat the order of the
 * writes.
 */
#include "data/FSavegameHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using core::FBinReader;
using core::FBinWriter;
using core::FBytes;
using game::FSavegameHelpers;
using Name = std::shared_ptr<std::string>;

// The pointer is dereferenced without a check, so the helpers must mark a null element themselves
// and not call this for it.
void SaveName(FBinWriter& writer, const Name& name) {
    writer.Write(*name);
}
Name LoadName(FBinReader& reader) {
    return std::make_shared<std::string>(reader.ReadString());
}

TEST(FSavegameHelpers, MissingListsAndElementsComeBackMissing) {
    FBinWriter writer;
    FSavegameHelpers::WriteList(writer, static_cast<const std::vector<Name>*>(nullptr), SaveName);
    const std::vector<Name> empty;
    FSavegameHelpers::WriteList(writer, &empty, SaveName);
    // The first 0 is the whole null list. The empty list follows as a 1 for present and a
    // four-byte count of 0.
    EXPECT_EQ(*writer.GetBytes(), (FBytes{0, 1, 0, 0, 0, 0}));
    const std::list<Name> withGap{std::make_shared<std::string>("a"), nullptr, std::make_shared<std::string>("b")};
    FSavegameHelpers::WriteLinkedList(writer, &withGap, SaveName);

    FBinReader reader(*writer.GetBytes());
    EXPECT_FALSE(FSavegameHelpers::ReadList(reader, LoadName));
    const auto none = FSavegameHelpers::ReadList(reader, LoadName);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    const auto gap = FSavegameHelpers::ReadLinkedList(reader, LoadName);
    ASSERT_TRUE(gap && gap->size() == 3);
    EXPECT_EQ(*gap->front(), "a");
    EXPECT_EQ(*std::next(gap->begin()), nullptr);
    EXPECT_EQ(*gap->back(), "b");
}

TEST(FSavegameHelpers, DictionariesKeepMissingValuesAndRefuseFailedOnes) {
    const std::map<std::int32_t, Name> byId{{4, nullptr}, {9, std::make_shared<std::string>("nine")}};
    FBinWriter writer;
    auto saveKey = [](FBinWriter& w, std::int32_t key) { w.Write(key); };
    auto loadKey = [](FBinReader& r) { return r.ReadInt(); };
    // The same dictionary is written twice because the reads below use up one copy each, the first
    // with a working value function and the second with a refusing one.
    FSavegameHelpers::WriteDict(writer, &byId, saveKey, SaveName);
    FSavegameHelpers::WriteDict(writer, &byId, saveKey, SaveName);
    const std::map<std::int32_t, std::int32_t> plain{{1, 10}, {2, 20}};
    FSavegameHelpers::WriteDictValType(writer, &plain, saveKey, saveKey);

    FBinReader reader(*writer.GetBytes());
    const auto dict = FSavegameHelpers::ReadDict(reader, loadKey, LoadName);
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->at(4), nullptr);
    EXPECT_EQ(*dict->at(9), "nine");
    // A value function that gives nothing for a present value discards the whole dictionary.
    EXPECT_FALSE(FSavegameHelpers::ReadDict(reader, loadKey, [](FBinReader& r) {
        // The string is read even though the result is null, so that the reader moves past the
        // value.
        r.ReadString();
        return Name();
    }));
    // The refused value was the last entry of its dictionary, so the reader now stands at the
    // start of this one. Had the failed read stopped earlier, these pairs would not match.
    EXPECT_EQ(FSavegameHelpers::ReadDictValType(reader, loadKey, loadKey), plain);
}

TEST(FSavegameHelpers, ACountBeyondTheDataFailsBeforeReadingOn) {
    FBinWriter writer;
    // The stream is written by hand: a flag for present and a count of 2147483647, with no
    // elements after it. The read has to end in the stream error and not in an attempt to hold
    // that many entries.
    writer.Write(true);
    writer.Write(std::int32_t{0x7FFFFFFF});
    FBinReader reader(*writer.GetBytes());
    EXPECT_THROW(FSavegameHelpers::ReadList(reader, LoadName), core::FEndOfStreamError);
}

}  // namespace
