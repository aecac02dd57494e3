/*
 * Exercises the savegame writer and reader together: small object graphs, values and enumerations
 * are written into memory or a temporary file, read back and compared, and then files that are
 * damaged or built by hand must be refused with exceptions. Most tests write through the fixture's
 * Save and open the resulting bytes with a new reader, which parses the tables at the front of the
 * body before the test asks for its first object. Reads have to follow the order of the writes.
 * Class registrations, save versions and save enumerations live in static state shared by all
 * tests, so the fixture sets up the classes before each test and clears everything afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/AssertionCapture.h"
#include "core/FBinReader.h"
#include "core/FBinWriter.h"
#include "core/FCRC32.h"
#include "core/FChunkException.h"
#include "core/FLzmaAlone.h"
#include "core/FReflection.h"
#include "core/FSaveNonRef.h"
#include "core/FSaveRef.h"
#include "core/FSavegameLoadException.h"
#include "core/FSavegameReader.h"
#include "core/FSavegameStaticData.h"
#include "core/FSavegameWriter.h"
#include "math/FRequirement.h"
#include "support/TempFolder.h"

namespace {

using core::FBinReader;
using core::FBinWriter;
using core::FBytes;
using core::FReflection;
using core::FSavegameLoadException;
using core::FSavegameReader;
using core::FSavegameStaticData;
using core::FSavegameWriter;
using core::FSaveRef;

// The writer, the hand-built files and the readers have to agree on this tag. Its CRC32 digest
// forms the first four bytes of a file, so a reader given another tag refuses the file at once.
constexpr std::string_view cFileTag = "TestSave";

/// A room of a dungeon map: its exits lead to other rooms, shared between rooms and often back again, and each
/// knows the room it was first reached from.
class Room : public core::ISaveRef {
public:
    std::string name;
    std::vector<std::shared_ptr<Room>> exits;
    // Weak, because the room it names usually owns this one through its exits; a strong link here
    // would make every such pair a cycle that never frees itself.
    std::weak_ptr<Room> reachedFrom;
    // Counts how often the room's contents are written, as opposed to references to it. It is
    // mutable because SaveInternal is const.
    mutable int timesSaved = 0;

    // The order name, exits, back link is the format itself, and LoadInternal must read in the
    // same order. Writing the exits recurses into rooms not yet saved, so a long chain of rooms
    // becomes equally deep nesting. An expired back link locks to null and is written as an absent
    // reference.
    void SaveInternal(FSavegameWriter& writer) const override {
        ++timesSaved;
        writer.Write(name);
        FSaveRef::WriteRefList(writer, &exits);
        FSaveRef::WriteRef(writer, reachedFrom.lock());
    }
    void LoadInternal(FSavegameReader& reader) override {
        name = reader.ReadString();
        auto loaded = FSaveRef::ReadRefList<Room>(reader);
        // Saving passes a real list even when there are no exits, so an absent list can only come
        // from a damaged file. Null entries inside the list are legal and pass through.
        if (!loaded) throw FSavegameLoadException();
        exits = std::move(*loaded);
        // May name a room whose own loading is still under way, as when the corridor points back
        // to the hall. Only a weak link is kept, so this does not keep that room alive.
        reachedFrom = FSaveRef::ReadRef<Room>(reader);
    }
};

/// A room with a treasure in it, so that a file holds more than one class.
class TreasureRoom final : public Room {
public:
    std::int32_t coins = 0;

    // The base part goes first and the coins after it; LoadInternal mirrors this, and swapping the
    // two on one side would shift every later read.
    void SaveInternal(FSavegameWriter& writer) const override {
        Room::SaveInternal(writer);
        writer.Write(coins);
    }
    void LoadInternal(FSavegameReader& reader) override {
        Room::LoadInternal(reader);
        coins = reader.ReadInt();
    }
};

/// A value saved by value wherever it occurs.
class Spot final : public core::ISaveNonRef {
public:
    std::int32_t x = 0;
    std::int32_t y = 0;

    void Save(FSavegameWriter& writer) const override {
        writer.Write(x);
        writer.Write(y);
    }
    void Load(FSavegameReader& reader) override {
        x = reader.ReadInt();
        y = reader.ReadInt();
    }
};

class AlwaysTrue final : public math::FRequirement<int> {};

// The two door enumerations stand for one saved enumeration in an older and a newer program. Open
// moves from 0 to 7 and Sealed from 2 to 0, so an old Open read as a bare number would turn into
// Sealed.
enum class DoorV1 { Open = 0, Locked = 1, Sealed = 2 };
enum class DoorV2 { Sealed = 0, Jammed = 4, Open = 7 };  // renumbered; Locked became Jammed
// Never registered as a save enumeration by any test, which is what provokes the assertions about
// remapping.
enum class Unremappable { A = 0 };

// The unnamed parameter serves only to select the overload by enumeration type. The span refers to
// a function-local static array, so it stays valid after the return.
std::span<const core::FEnumMember<DoorV1>> FEnumMembers(DoorV1) {
    static const std::array<core::FEnumMember<DoorV1>, 3> members{
        {{"Open", DoorV1::Open}, {"Locked", DoorV1::Locked}, {"Sealed", DoorV1::Sealed}}};
    return members;
}
std::span<const core::FEnumMember<DoorV2>> FEnumMembers(DoorV2) {
    static const std::array<core::FEnumMember<DoorV2>, 3> members{
        {{"Sealed", DoorV2::Sealed}, {"Jammed", DoorV2::Jammed}, {"Open", DoorV2::Open}}};
    return members;
}
std::span<const core::FEnumMember<Unremappable>> FEnumMembers(Unremappable) {
    static const std::array<core::FEnumMember<Unremappable>, 1> members{{{"A", Unremappable::A}}};
    return members;
}

class FSavegameTest : public AssertionCapture {
protected:
    // Each base is registered before the classes that name it. Both room classes use Made as their
    // factory so that rooms created by a reader can be taken apart later. The abstract steps of
    // the hierarchy get no factory, as they are never created themselves.
    void SetUp() override {
        AssertionCapture::SetUp();
        FReflection::Class<core::ISaveRef>("Core.ISaveRef");
        FReflection::Class<Room>("Dungeon.Room").Base<core::ISaveRef>().Factory([] { return Made<Room>(); });
        FReflection::Class<TreasureRoom>("Dungeon.TreasureRoom").Base<Room>().Factory([] {
            return Made<TreasureRoom>();
        });
        FReflection::Class<Spot>("Dungeon.Spot").Factory();
        FReflection::Class<math::FRequirementBase>("Math.FRequirementBase").Base<core::ISaveRef>();
        FReflection::Class<math::FRequirement<int>>("Math.FRequirement").Base<math::FRequirementBase>();
        FReflection::Class<AlwaysTrue>("Dungeon.AlwaysTrue").Base<math::FRequirement<int>>().Factory();
    }
    // Rooms are taken apart first, then the static tables are emptied, so that a version or
    // enumeration added by one test cannot show up in the file of the next. The base class closes
    // last, mirroring SetUp.
    void TearDown() override {
        Dismantle();
        FSavegameStaticData::Clear();
        FReflection::Clear();
        AssertionCapture::TearDown();
    }

    /// Rooms made by loading, so that the exits of damaged maps, which may form any cycle, can be undone.
    template <class R>
    static std::shared_ptr<R> Made() {
        auto room = std::make_shared<R>();
        sLoaded.push_back(room);
        return room;
    }
    // Clearing the exits of every room still alive removes all strong links between loaded rooms,
    // whatever shape they form. The locked pointer keeps the current room alive while its exits
    // go, even if one of them was its last owner. Rooms already gone simply fail to lock.
    static void Dismantle() {
        for (const std::weak_ptr<Room>& loaded : sLoaded)
            if (const std::shared_ptr<Room> room = loaded.lock()) room->exits.clear();
        sLoaded.clear();
    }
    // Holds weak pointers, so the list itself never prolongs a room's life. It is static because
    // the factories run without a fixture instance, and it therefore has to be emptied between
    // tests.
    static inline std::vector<std::weak_ptr<Room>> sLoaded;

    template <class WriteFunc>
    static FBytes Save(WriteFunc&& write) {
        FBinWriter file;
        {
            FSavegameWriter writer(file, false, cFileTag);
            write(writer);
            // Finishes the file, so the bytes may be fetched only after this. If the callback
            // throws, this step is skipped and the exception leaves Save, which the nesting test
            // relies on.
            writer.Dispose();
        }
        return *file.GetBytes();
    }

    /// A file around a body of our own making, as the writer would store it.
    static FBytes FileWithBody(const FBytes& body) {
        const FBytes stored = core::FLzmaAlone::Compress(body);
        FBinWriter file;
        file.WriteTag(cFileTag, 0);
        file.WriteRawBytes(stored, 0, core::FLzmaAlone::cHeaderBytes);
        file.Write(static_cast<std::int64_t>(stored.size() - core::FLzmaAlone::cHeaderBytes));
        file.WriteRawBytes(stored, core::FLzmaAlone::cHeaderBytes, stored.size() - core::FLzmaAlone::cHeaderBytes);
        return *file.GetBytes();
    }

    /// The rooms of a small map: the hall leads to a corridor and a vault, both of which lead to one shared cellar;
    /// every room was reached from the hall, and the cellar leads back to the hall.
    static std::shared_ptr<Room> MakeMap() {
        auto hall = std::make_shared<Room>();
        auto corridor = std::make_shared<Room>();
        auto vault = std::make_shared<TreasureRoom>();
        auto cellar = std::make_shared<Room>();
        hall->name = "hall";
        corridor->name = "corridor";
        vault->name = "vault";
        vault->coins = 250;
        cellar->name = "cellar";
        // The null in the middle checks that an absent exit keeps its place: the vault must still
        // be at index 2 after loading.
        hall->exits = {corridor, nullptr, vault};
        corridor->exits = {cellar};
        vault->exits = {cellar};
        for (Room* room : {corridor.get(), static_cast<Room*>(vault.get()), cellar.get()}) room->reachedFrom = hall;
        // Replaces the link to the hall set by the loop above, so the cellar ends up pointing to
        // the corridor.
        cellar->reachedFrom = corridor;
        return hall;
    }

    /// The map's rooms own one another in a cycle only through the weak back links; the cellar's exit back to
    /// the hall is a strong cycle that the caller breaks.
    static void CloseTheLoop(const std::shared_ptr<Room>& hall) { hall->exits[0]->exits[0]->exits.push_back(hall); }
    static void BreakTheLoop(const std::shared_ptr<Room>& hall) {
        if (hall && !hall->exits.empty() && hall->exits[0] && !hall->exits[0]->exits.empty())
            hall->exits[0]->exits[0]->exits.clear();
    }

    // Opening the file and reading one reference both happen here, so a test expecting an
    // exception accepts it from either step. The reader is gone on return, and the rooms live on
    // only through the returned pointer and their exits.
    static std::shared_ptr<Room> LoadMap(const FBytes& file) {
        FBinReader input(file);
        FSavegameReader reader(input, false, cFileTag);
        return FSaveRef::ReadRef<Room>(reader);
    }
};

TEST_F(FSavegameTest, EmptySaveHoldsOnlyTheTwoEmptyTables) {
    const FBytes file = Save([](FSavegameWriter&) {});

    FBinReader header(file);
    EXPECT_EQ(header.ReadUInt(), core::FCRC32::CalculateDigest(cFileTag));
    EXPECT_EQ(header.ReadInt(), 0);
    header.ReadByteArray(5);
    EXPECT_EQ(header.ReadLong(), 16);  // the body's length
    EXPECT_EQ(header.ReadLong(), static_cast<std::int64_t>(file.size()) - header.Position() - 8);

    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    // The reader starts after the tables, and positions count bytes of the decoded body rather
    // than of the file. Here the tables are the whole body, so position and length are both 16.
    EXPECT_EQ(reader.Position(), 16);
    EXPECT_EQ(reader.Stream().Length(), 16);
    reader.SetPosition(0);
    std::array<std::uint8_t, 16> body{};
    reader.Stream().ReadExactly(body);
    EXPECT_EQ(body, (std::array<std::uint8_t, 16>{0, 0, 0, 0, 0xA2, 0x9E, 0x7E, 0x15, 0x0C, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FSavegameTest, SharedAndCyclicRoomsComeBackAsOneGraph) {
    const std::shared_ptr<Room> original = MakeMap();
    CloseTheLoop(original);
    const FBytes file = Save([&](FSavegameWriter& writer) {
        FSaveRef::WriteRef(writer, original);
        FSaveRef::WriteRef(writer, original);  // a second occurrence is only its number
    });
    // The cellar is reached through the corridor and the vault, and the hall is written twice, yet
    // the cellar's contents may be stored only once.
    EXPECT_EQ(original->exits[0]->exits[0]->timesSaved, 1);

    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    const std::shared_ptr<Room> hall = FSaveRef::ReadRef<Room>(reader);
    EXPECT_EQ(FSaveRef::ReadRef<Room>(reader), hall);
    // Done before the first ASSERT, which would leave the test early and so leak the original
    // rooms with their cycle.
    BreakTheLoop(original);

    ASSERT_TRUE(hall);
    ASSERT_EQ(hall->exits.size(), 3u);
    const std::shared_ptr<Room>& corridor = hall->exits[0];
    // The exits are declared as plain rooms, so this cast succeeds only if the reader created the
    // object from the class recorded in the file.
    const auto vault = std::dynamic_pointer_cast<TreasureRoom>(hall->exits[2]);
    EXPECT_EQ(hall->exits[1], nullptr);
    ASSERT_TRUE(corridor && vault);
    EXPECT_EQ(vault->coins, 250);
    EXPECT_EQ(corridor->exits[0], vault->exits[0]) << "the cellar is shared";
    const std::shared_ptr<Room>& cellar = corridor->exits[0];
    EXPECT_EQ(cellar->name, "cellar");
    EXPECT_EQ(cellar->reachedFrom.lock(), corridor);
    EXPECT_EQ(vault->reachedFrom.lock(), hall);
    EXPECT_EQ(cellar->exits.at(0), hall) << "the way back closes the cycle";
    BreakTheLoop(hall);
    EXPECT_TRUE(Assertions().empty());
}

TEST_F(FSavegameTest, ConditionsAndValuesTravelInTheirOwnForms) {
    auto condition = std::make_shared<AlwaysTrue>();
    condition->Negate = true;
    Spot spot;
    spot.x = -3;
    spot.y = 9;
    const std::vector<Spot> spots{spot, spot};
    const FBytes file = Save([&](FSavegameWriter& writer) {
        FSaveRef::WriteRef(writer, condition);
        core::FSaveNonRef::WriteList(writer, &spots);
    });

    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    // Asked for by its base type although an AlwaysTrue was written; the registered base classes
    // have to link the two.
    const auto loaded = FSaveRef::ReadRef<math::FRequirement<int>>(reader);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->Negate);
    const auto loadedSpots = core::FSaveNonRef::ReadList<Spot>(reader);
    ASSERT_TRUE(loadedSpots && loadedSpots->size() == 2);
    // The second of two equal values is checked because it must carry its own numbers, not a
    // reference to the first.
    EXPECT_EQ((*loadedSpots)[1].x, -3);
    EXPECT_EQ((*loadedSpots)[1].y, 9);
}

TEST_F(FSavegameTest, CollectionsKeepAbsentItemsAndAbsentCollections) {
    const std::map<std::string, std::shared_ptr<Room>> byName{{"none", nullptr}, {"hall", MakeMap()}};
    const std::vector<std::shared_ptr<Room>>* absent = nullptr;
    const FBytes file = Save([&](FSavegameWriter& writer) {
        FSaveRef::WriteStringRefDict(writer, &byName);
        FSaveRef::WriteRefQueue(writer, absent);
        // The item function dereferences the room without a check, so it depends on WriteList
        // handling the null at index 1 itself and never passing it on.
        writer.WriteList(&byName.at("hall")->exits, [](FSavegameWriter& w, const auto& room) { w.Write(room->name); });
    });

    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    const auto dict = FSaveRef::ReadStringRefDict<Room>(reader);
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->at("none"), nullptr);
    EXPECT_EQ(dict->at("hall")->exits[2]->name, "vault");
    // A null collection must come back as absent, which is different from an empty one.
    EXPECT_FALSE(FSaveRef::ReadRefQueue<Room>(reader));
    // An item function that gives nothing for a present item makes the whole list absent.
    const auto names = reader.ReadList([](FSavegameReader& r) {
        const std::string name = r.ReadString();
        return name == "vault" ? std::optional<std::string>() : std::optional<std::string>(name);
    });
    EXPECT_FALSE(names);
}

TEST_F(FSavegameTest, EnumerationsAreRemappedByMemberName) {
    FSavegameStaticData::AddSaveEnum<DoorV1>("Dungeon.Door");
    const FBytes file = Save([](FSavegameWriter& writer) {
        writer.WriteEnum(DoorV1::Open);
        writer.WriteEnum(DoorV1::Locked);
        writer.WriteEnum(DoorV1::Sealed);
        // Still written, but it causes the single assertion expected below; the three door values
        // cause none.
        writer.WriteEnum(Unremappable::A);
    });
    ASSERT_EQ(Assertions().size(), 1u);
    EXPECT_NE(Assertions()[0].find("cannot be remapped on load"), std::string::npos);

    // The next version of the game renumbered the doors and renamed one.
    FSavegameStaticData::Clear();
    FSavegameStaticData::AddSaveEnum<DoorV2>("Dungeon.Door");
    // Drops what was captured while writing, so the counts and indexes below refer to reading
    // alone.
    lines.clear();
    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    // Raised by opening the reader, before any value is read, since the file carries the old
    // member names with it.
    EXPECT_EQ(Texts("warning"), std::vector<std::string>{"Dungeon.Door no longer has a value for Locked"});
    // The argument is the default for a value that cannot be mapped, and here it differs from the
    // expected result on purpose. The stored 0 is looked up as Open in the old names and becomes
    // 7; the stored 1 was Locked, which has no successor, so the default is returned with an
    // assertion; the stored 2 was Sealed and becomes 0.
    EXPECT_EQ(reader.ReadEnum(DoorV2::Sealed), DoorV2::Open);
    EXPECT_EQ(reader.ReadEnum(DoorV2::Open), DoorV2::Open) << "Locked falls back to the default";
    EXPECT_EQ(reader.ReadEnum(DoorV2::Open), DoorV2::Sealed);
    EXPECT_EQ(reader.ReadEnum(Unremappable::A), Unremappable::A);
    ASSERT_EQ(Assertions().size(), 2u);
    EXPECT_NE(Assertions()[0].find("Value of 1 could not be remapped for enum: Dungeon.Door"), std::string::npos);
    EXPECT_NE(Assertions()[1].find("Trying to remap an enum that doesn't exist in savegame map"), std::string::npos);
}

TEST_F(FSavegameTest, VersionsAreReadBackAndVanishedClassesSkipped) {
    FSavegameStaticData::AddSaveVersion<Room>(3);
    FSavegameStaticData::AddSaveVersion<Spot>(1);
    const FBytes file = Save([](FSavegameWriter&) {});

    // Takes all classes away and brings back only Room, as if the program had dropped Spot since
    // saving. The file still names it, so opening must warn and go on.
    FReflection::Clear();
    FReflection::Class<Room>("Dungeon.Room").Factory();
    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    EXPECT_EQ(reader.GetVersion<Room>(), 3);
    // -1 is the answer for a class without a usable version in the file.
    EXPECT_EQ(reader.GetVersion<Spot>(), -1);
    EXPECT_EQ(Texts("warning"),
              std::vector<std::string>{
                  "Could not find type 'Dungeon.Spot' which had a version in the savegame version info."});
}

TEST_F(FSavegameTest, ReadingIntoAnInstanceChecksItsClassAndFirstOccurrence) {
    const std::shared_ptr<Room> original = MakeMap();
    const FBytes file = Save([&](FSavegameWriter& writer) {
        FSaveRef::WriteRef(writer, original);
        FSaveRef::WriteRef(writer, original);
        FSaveRef::WriteRef(writer, original->exits[2]);
    });

    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    const auto hall = std::make_shared<Room>();
    FSaveRef::ReadRefIntoInstance(reader, hall);
    EXPECT_EQ(hall->exits[0]->reachedFrom.lock(), hall);
    // The second record refers to the hall already loaded. Filling another instance from it would
    // give one saved object two identities, so it has to be refused.
    EXPECT_THROW(FSaveRef::ReadRefIntoInstance(reader, std::make_shared<Room>()), FSavegameLoadException);
    EXPECT_NE(Assertions().back().find("There was an existing reference"), std::string::npos);

    FBinReader again(file);
    FSavegameReader second(again, false, cFileTag);
    // The first record is a Room. A TreasureRoom is refused although it derives from Room, so the
    // class has to match exactly.
    EXPECT_THROW(FSaveRef::ReadRefIntoInstance(second, std::make_shared<TreasureRoom>()), FSavegameLoadException);
    EXPECT_NE(Assertions().back().find("Trying to load type Dungeon.Room into instance of type Dungeon.TreasureRoom"),
              std::string::npos);
}

TEST_F(FSavegameTest, AFileOfItsOwnIsWrittenWhenTheWriterGoes) {
    const testing_support::TempFolder folder("savegame");
    // The test does not create the slots folder, so the writer has to.
    const std::string filename = (folder.Path() / "slots" / "slot1.sav").string();
    {
        FSavegameWriter writer(filename, cFileTag);
        // No Dispose follows; leaving the scope is what puts the file on disk, and the reader
        // below may be opened only after that.
        FSaveRef::WriteRef(writer, MakeMap());
    }
    FSavegameReader reader(filename, cFileTag);
    EXPECT_EQ(FSaveRef::ReadRef<Room>(reader)->exits[2]->name, "vault");
    // A file that cannot be opened is reported as a system error, distinct from the exception for
    // bad contents.
    EXPECT_THROW(FSavegameReader((folder.Path() / "missing.sav").string(), cFileTag), std::system_error);
}

TEST_F(FSavegameTest, BadHeadersAreRefused) {
    const FBytes file = Save([](FSavegameWriter&) {});
    FBinReader input(file);
    try {
        FSavegameReader reader(input, false, "OtherSave");
        FAIL() << "a file of another tag was read";
    } catch (const FSavegameLoadException& error) {
        EXPECT_STREQ(error.what(), "Invalid header");
    }

    FBinWriter newer;
    // Right tag, but version 1 where Save writes 0. Nothing follows the tag, so the version by
    // itself has to lead to the refusal.
    newer.WriteTag(cFileTag, 1);
    FBinReader newerInput(*newer.GetBytes());
    EXPECT_THROW(FSavegameReader(newerInput, false, cFileTag), FSavegameLoadException);
}

TEST_F(FSavegameTest, EveryCutFileRaises) {
    const std::shared_ptr<Room> map = MakeMap();
    const FBytes file = Save([&](FSavegameWriter& writer) { FSaveRef::WriteRef(writer, map); });
    // Tries every proper prefix, from the empty file up to one byte short. Which layer notices the
    // cut depends on its place, so any standard exception counts.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const FBytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(LoadMap(cut), std::exception) << "cut at " << length;
    }
    // And a body whose caller's data end early.
    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    // Opening has already moved past the tables, so the stream is rewound to copy the body from
    // its very start.
    reader.SetPosition(0);
    FBytes body(static_cast<std::size_t>(reader.Stream().Length()));
    reader.Stream().ReadExactly(body);
    body.resize(body.size() - 1);
    EXPECT_THROW(LoadMap(FileWithBody(body)), std::exception);
}

TEST_F(FSavegameTest, LengthsAndCountsFromTheFileAreBoundedBeforeAllocating) {
    FBytes file = Save([](FSavegameWriter&) {});
    // Tag and version take 8 bytes and the compression header 13, made up of 5 property bytes and
    // an 8-byte body length, so the compressed length starts at offset 21.
    const std::size_t compressedLengthAt = 8 + core::FLzmaAlone::cHeaderBytes;
    FBytes hugeCompressed = file;
    // Lengths are stored with the lowest byte first, so byte 3 set to 0x40 adds 0x40000000, or
    // 1,073,741,824. The expected end-of-stream error means the length was compared with the bytes
    // really there.
    hugeCompressed[compressedLengthAt + 3] = 0x40;  // about a gigabyte
    EXPECT_THROW(LoadMap(hugeCompressed), core::FEndOfStreamError);
    FBytes negative = file;
    // Byte 7 is the highest of the 64-bit length, so 0x80 sets the sign bit and makes the length
    // negative.
    negative[compressedLengthAt + 7] = 0x80;
    EXPECT_THROW(LoadMap(negative), core::FStreamError);
    FBytes hugeBody = file;
    // The body length starts at offset 13, after tag, version and 5 property bytes; its byte 5 set
    // to 1 adds 2 to the power of 40.
    hugeBody[8 + 5 + 5] = 0x01;  // a body of a terabyte
    EXPECT_THROW(LoadMap(hugeBody), std::runtime_error);

    // Read lowest byte first this is 2147483647, the largest 32-bit count, with no entries behind
    // it.
    const FBytes manyVersions{0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_THROW(LoadMap(FileWithBody(manyVersions)), core::FEndOfStreamError);
    FBinWriter manyEnums;
    // A first count of zero lets the reader get past the version table and meet the oversized
    // count in the enumeration table.
    manyEnums.Write(0);
    manyEnums.BeginChunk("EnumMap");
    manyEnums.Write(0x7FFFFFFF);
    manyEnums.EndChunk("EnumMap");
    EXPECT_THROW(LoadMap(FileWithBody(*manyEnums.GetBytes())), core::FEndOfStreamError);
}

TEST_F(FSavegameTest, ObjectsNestedBeyondTheLimitAreRefusedOnBothSides) {
    auto first = std::make_shared<Room>();
    Room* last = first.get();
    // Adds one room per level below the first, so the chain is one room longer than the limit.
    // Each room is first met while the one before it is still being saved, which makes them all
    // nest.
    for (int i = 0; i < FSavegameWriter::cMaxNestingDepth; ++i) {
        last->exits.push_back(std::make_shared<Room>());
        last = last->exits.back().get();
    }
    EXPECT_THROW(Save([&](FSavegameWriter& writer) { FSaveRef::WriteRef(writer, first); }), std::length_error);
    // Cuts the chain down to two rooms, showing that the refusal came from the depth alone.
    first->exits.front()->exits.clear();
    EXPECT_NO_THROW(LoadMap(Save([&](FSavegameWriter& writer) { FSaveRef::WriteRef(writer, first); })));
}

TEST_F(FSavegameTest, DamagedFilesNeverCrashOrHangTheReader) {
    const std::shared_ptr<Room> map = MakeMap();
    CloseTheLoop(map);
    const FBytes file = Save([&](FSavegameWriter& writer) {
        FSaveRef::WriteRef(writer, map);
        FSaveRef::WriteRef(writer, map->exits[2]);
    });
    BreakTheLoop(map);
    FBinReader input(file);
    FSavegameReader reader(input, false, cFileTag);
    reader.SetPosition(0);
    FBytes body(static_cast<std::size_t>(reader.Stream().Length()));
    reader.Stream().ReadExactly(body);

    constexpr int cTrials = 400;
    constexpr unsigned cSeed = 20261228;
    // The standard fixes the sequence of this generator for a given seed, so a failing trial can
    // be repeated.
    std::mt19937 random(cSeed);
    int loaded = 0;
    for (int trial = 0; trial < cTrials; ++trial) {
        // Half the trials damage the stored file, half the decoded body, which reaches the object reader.
        const bool damageBody = trial % 2 == 1;
        FBytes damaged = damageBody ? body : file;
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            const std::size_t at = random() % damaged.size();
            // Between 1 and 255, never 0, so each XOR really changes its byte. Two flips landing
            // on the same byte may still cancel each other.
            const auto bits = static_cast<std::uint8_t>(1 + random() % 255);
            damaged[at] ^= bits;
        }
        try {
            LoadMap(damageBody ? FileWithBody(damaged) : damaged);
            // A damaged file may load without complaint, for instance when only the coins or a
            // letter of a name changed, so success is counted and not treated as a failure.
            ++loaded;
        } catch (const std::exception&) {
        }
        // Damage can redirect exits into cycles, and a load that throws may leave some behind;
        // without this step such rooms would pile up over the trials.
        Dismantle();
    }
    // Demands only that at least one trial was refused, which guards against damage that has no
    // effect at all.
    EXPECT_LT(loaded, cTrials);
}

}  // namespace
