/*
 * Checks that player slots survive a round trip through XML text, and how reading treats
 * incomplete or damaged text. FullSlot builds a slot with non-default values, which the main test
 * writes together with an untouched slot, reads back and compares field by field. Reading gives a
 * result holding either the slots or an error text, so a test must assert that slots are present
 * before indexing into them. Spawned units are shared pointers to a base type and its derived
 * kinds, so their fields are checked in two stages: the common ones in ExpectSameUnit, the derived
 * ones after a cast.
 */
#include "app/FPlayerStateXml.h"

#include <gtest/gtest.h>

#include "data/FProtoUnitStartData.h"

using game::FPlayerState;
using game::FPlayerStateXml;

namespace {

/// A slot with every field away from its default, and one spawned unit of each kind.
FPlayerState FullSlot() {
    FPlayerState slot;
    // The quotes, tilde, bar and slash must come back as plain text, although this string looks
    // structured itself.
    slot.SerializedOutfits = "Garrick/{\"Name\":\"2\"}~|Bram/";
    slot.SaveType = 1;
    // 1234/3 has no finite decimal or binary form, so the exact comparison later passes only if
    // the writer emits enough digits to restore the same double.
    slot.TotalGameTime = 1234.0 / 3.0;
    slot.MaxHealth = 7;
    slot.Health = 6;
    slot.MaxCoins = 500;
    slot.Coins = 42;
    slot.MaxKeyCards = 9;
    slot.KeyCards = 3;
    // The ampersand and angle brackets are XML syntax, so this entry reads back only if the writer
    // escapes them.
    slot.Collectibles = {"Owl", "Heart & Soul <1>"};
    slot.CurrentCharacter = "Tamsin";
    slot.LastCharacter = "Bram";
    slot.MaxRocks = 50;
    slot.Rocks = 12;
    slot.MaxHoney = 100;
    slot.Honey = 8;
    slot.CurrentChapter = 2;
    slot.CurrentWorld = "Town";
    slot.CurrentRoom = "Square";
    slot.UnlockedDoors = {"Town_Gate"};
    slot.CurrentQuests = {3, -1};
    slot.CompletedQuests = {1};
    slot.DeadUnits = {"Town|Square|Rat|1, 2"};
    // A visited room may carry the value 0, so the zero entry has to be kept as well and not be
    // taken for an absent one.
    slot.VisitedRooms = {{"Town|Square", 2}, {"Town|Well", 0}};
    slot.DialogueIndices = {"Town_Bob|2"};
    slot.SavedUnitInfo = {{{"On", "Turns"}, {"1", "3"}, "Town|Square|Lever|4, 7"}};

    auto unit = std::make_shared<game::FProtoUnitStartData>();
    unit->ProtoUnit = "Rat";
    unit->Position = {4, -7};
    unit->Name = "Rat";
    unit->Facing = game::AnimFacing::LEFT;
    unit->PropertyKeys = std::vector<std::string>{"Text", "Whole", "Real", "Flag", "None"};
    // Values pair with the keys above by position, one for each kind a property can hold. The
    // whole number does not fit in 32 bits, 0.1 has no exact binary form, and monostate is a key
    // without a value, which must stay distinct from an empty string.
    unit->PropertyValues = std::vector<game::FProtoUnitStartData::PropertyValue>{
        std::string("a b"), std::int64_t{-5000000000}, 0.1, true, std::monostate{}};
    unit->PatrolPoints = {"P1", "P2"};
    unit->ProtoCollectible = "Owl";
    unit->PurchasePrice = 15;
    unit->LootTableOverride = "Rich";
    unit->IsFanfareReveal = true;
    unit->DoFanfare = true;
    unit->World = "Town";
    unit->Room = "Square";
    // ProtoUnit is left unset on the door, so the test can also check that an absent optional text
    // stays absent.
    auto door = std::make_shared<game::FProtoDoorStartData>();
    door->Name = "Gate";
    door->Locked = true;
    door->CloseOnSpawn = true;
    door->UnlockPersists = true;
    auto loot = std::make_shared<game::FProtoDroppedLootStartData>();
    loot->Name = "Coin";
    loot->IsDroppedLoot = true;
    loot->PositionSpawnedFrom = {3, 1};
    loot->AutoAwardToPlayer = true;
    slot.SpawnedUnits = {unit, door, loot};
    return slot;
}

// Compares only the fields of the base type. Door and loot arguments bind to the base reference,
// so what they add has to be checked by the caller after a cast.
void ExpectSameUnit(const game::FProtoUnitStartData& a, const game::FProtoUnitStartData& b) {
    EXPECT_EQ(a.ProtoUnit, b.ProtoUnit);
    EXPECT_EQ(a.Position, b.Position);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Facing, b.Facing);
    EXPECT_EQ(a.PropertyKeys, b.PropertyKeys);
    EXPECT_EQ(a.PropertyValues, b.PropertyValues);
    EXPECT_EQ(a.PatrolPoints, b.PatrolPoints);
    EXPECT_EQ(a.ProtoCollectible, b.ProtoCollectible);
    EXPECT_EQ(a.PurchasePrice, b.PurchasePrice);
    EXPECT_EQ(a.LootTableOverride, b.LootTableOverride);
    EXPECT_EQ(a.IsFanfareReveal, b.IsFanfareReveal);
    EXPECT_EQ(a.DoFanfare, b.DoFanfare);
    EXPECT_EQ(a.World, b.World);
    EXPECT_EQ(a.Room, b.Room);
}

TEST(FPlayerStateXmlTest, EveryFieldAndEveryKindOfSpawnedUnitReadsBack) {
    const FPlayerState written = FullSlot();
    // The untouched slot goes first, so the full one must be found at index 1, which also shows
    // that the order of slots is kept.
    const FPlayerStateXml::ReadResult read = FPlayerStateXml::Read(FPlayerStateXml::Write({FPlayerState(), written}));
    ASSERT_TRUE(read.slots) << read.error;
    ASSERT_EQ(read.slots->size(), 2u);
    EXPECT_EQ((*read.slots)[0].SerializedOutfits, std::nullopt) << "an absent text stays absent";
    const FPlayerState& slot = (*read.slots)[1];
    EXPECT_EQ(slot.SerializedOutfits, written.SerializedOutfits);
    // FullSlot never sets the version, so this is the number a new slot carries by itself.
    EXPECT_EQ(slot.SaveVersion, 6);
    EXPECT_EQ(slot.SaveType, written.SaveType);
    EXPECT_EQ(slot.TotalGameTime, written.TotalGameTime);
    // The tuples compare by position, so both lists must name the fields in the same order. A
    // mismatch here does not say which field by name.
    EXPECT_EQ(std::tie(slot.MaxHealth, slot.Health, slot.MaxCoins, slot.Coins, slot.MaxKeyCards, slot.KeyCards),
              std::tie(written.MaxHealth, written.Health, written.MaxCoins, written.Coins, written.MaxKeyCards,
                       written.KeyCards));
    EXPECT_EQ(std::tie(slot.MaxRocks, slot.Rocks, slot.MaxHoney, slot.Honey, slot.CurrentChapter),
              std::tie(written.MaxRocks, written.Rocks, written.MaxHoney, written.Honey, written.CurrentChapter));
    EXPECT_EQ(slot.Collectibles, written.Collectibles);
    EXPECT_EQ(slot.CurrentCharacter, written.CurrentCharacter);
    EXPECT_EQ(slot.LastCharacter, written.LastCharacter);
    EXPECT_EQ(slot.CurrentWorld, written.CurrentWorld);
    EXPECT_EQ(slot.CurrentRoom, written.CurrentRoom);
    EXPECT_EQ(slot.UnlockedDoors, written.UnlockedDoors);
    EXPECT_EQ(slot.CurrentQuests, written.CurrentQuests);
    EXPECT_EQ(slot.CompletedQuests, written.CompletedQuests);
    EXPECT_EQ(slot.DeadUnits, written.DeadUnits);
    EXPECT_EQ(slot.VisitedRooms, written.VisitedRooms);
    EXPECT_EQ(slot.DialogueIndices, written.DialogueIndices);
    EXPECT_EQ(slot.SavedUnitInfo, written.SavedUnitInfo);

    ASSERT_EQ(slot.SpawnedUnits.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) ExpectSameUnit(*slot.SpawnedUnits[i], *written.SpawnedUnits[i]);
    // The cast gives null if the reader built a plain unit instead of a door, so this checks that
    // the concrete type was written and restored, not just the shared fields.
    const auto* door = dynamic_cast<const game::FProtoDoorStartData*>(slot.SpawnedUnits[1].get());
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(door->Locked && door->CloseOnSpawn && door->UnlockPersists);
    const auto* loot = dynamic_cast<const game::FProtoDroppedLootStartData*>(slot.SpawnedUnits[2].get());
    ASSERT_NE(loot, nullptr);
    EXPECT_TRUE(loot->IsDroppedLoot && loot->AutoAwardToPlayer);
    EXPECT_EQ(loot->PositionSpawnedFrom, (math::FPoint2{3, 1}));
    EXPECT_EQ(slot.SpawnedUnits[1]->ProtoUnit, std::nullopt);
}

// A copy is shallow for spawned units, because the pointers themselves are equal, and deep for
// visited rooms, because equal contents sit at different addresses. The temporarily dead list is
// deliberately left behind by the copy constructor.
TEST(FPlayerStateXmlTest, ACopyOfASlotSharesItsSpawnedUnitsButNotItsTemporaryDead) {
    FPlayerState slot = FullSlot();
    slot.TemporarilyDeadUnits = {"Town|Square|Rat|1, 1"};
    const FPlayerState copy(slot);
    EXPECT_TRUE(copy.TemporarilyDeadUnits.empty());
    EXPECT_EQ(copy.SpawnedUnits[0], slot.SpawnedUnits[0]);
    EXPECT_EQ(copy.VisitedRooms, slot.VisitedRooms);
    EXPECT_NE(&copy.VisitedRooms, &slot.VisitedRooms);
}

TEST(FPlayerStateXmlTest, MissingFieldsKeepANewSlotsValuesAndBadValuesRefuseTheWholeText) {
    const auto read = FPlayerStateXml::Read(
        "<ArrayOfFPlayerState><FPlayerState><Coins>4</Coins>"
        "</FPlayerState></ArrayOfFPlayerState>");
    ASSERT_TRUE(read.slots);
    EXPECT_EQ((*read.slots)[0].Coins, 4);
    // The text names only Coins, so Rocks and the character come from the defaults of a new slot.
    EXPECT_EQ((*read.slots)[0].Rocks, 10);
    EXPECT_EQ((*read.slots)[0].CurrentCharacter, "Garrick");

    // In turn: a number that does not parse, an unknown enumerator, an unknown unit type, text
    // that ends before its elements close, and a wrong root element. One bad value deep inside a
    // unit is enough to lose every slot of that text.
    for (const char* bad : {
             "<ArrayOfFPlayerState><FPlayerState><Health>lots</Health></FPlayerState></ArrayOfFPlayerState>",
             "<ArrayOfFPlayerState><FPlayerState><SpawnedUnits><FProtoUnitStartData><Facing>SIDEWAYS</Facing>"
             "</FProtoUnitStartData></SpawnedUnits></FPlayerState></ArrayOfFPlayerState>",
             "<ArrayOfFPlayerState><FPlayerState><SpawnedUnits><FProtoUnitStartData "
             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"FProtoCrate\"/>"
             "</SpawnedUnits></FPlayerState></ArrayOfFPlayerState>",
             "<ArrayOfFPlayerState><FPlayerState>",
             "<SomethingElse/>",
         }) {
        const auto refused = FPlayerStateXml::Read(bad);
        EXPECT_FALSE(refused.slots) << bad;
        EXPECT_FALSE(refused.error.empty());
    }
}

}  // namespace
