/*
 * Turns save slots into XML text and back through a pugixml document held in memory. Writing
 * appends a slot's fields one after another; reading starts from a new slot and overwrites the
 * fields whose elements it finds, looking them up by name, so their order in the text does not
 * matter. The element names are spelled out on each side and must agree, because a differing name
 * reads as a missing field without an error. A value that does not convert surfaces as an
 * exception, which the outer read turns into an error text.
 */
#include "app/FPlayerStateXml.h"

#include <pugixml.hpp>

#include <sstream>

#include "data/FProtoUnitStartDataXml.h"
#include "data/FSaveXml.h"

namespace game {

namespace {

// A field added to the slot needs a line here and one in ReadSlot, or it comes back with a new
// slot's value.
void WriteSlot(pugi::xml_node parent, const FPlayerState& slot) {
    pugi::xml_node element = parent.append_child(FPlayerStateXml::cSlotName);
    // No element at all stands for no outfits stored yet, which keeps that case apart from an
    // empty text.
    if (slot.SerializedOutfits) FSaveXml::AddText(element, "SerializedOutfits", *slot.SerializedOutfits);
    FSaveXml::AddInt(element, "SaveVersion", slot.SaveVersion);
    FSaveXml::AddInt(element, "SaveType", slot.SaveType);
    FSaveXml::AddDouble(element, "TotalGameTime", slot.TotalGameTime);
    FSaveXml::AddInt(element, "MaxHealth", slot.MaxHealth);
    FSaveXml::AddInt(element, "Health", slot.Health);
    FSaveXml::AddInt(element, "MaxCoins", slot.MaxCoins);
    FSaveXml::AddInt(element, "Coins", slot.Coins);
    FSaveXml::AddInt(element, "MaxKeyCards", slot.MaxKeyCards);
    FSaveXml::AddInt(element, "KeyCards", slot.KeyCards);
    FSaveXml::AddStrings(element, "Collectibles", slot.Collectibles);
    FSaveXml::AddText(element, "CurrentCharacter", slot.CurrentCharacter);
    FSaveXml::AddText(element, "LastCharacter", slot.LastCharacter);
    FSaveXml::AddInt(element, "MaxRocks", slot.MaxRocks);
    FSaveXml::AddInt(element, "Rocks", slot.Rocks);
    FSaveXml::AddInt(element, "MaxHoney", slot.MaxHoney);
    FSaveXml::AddInt(element, "Honey", slot.Honey);
    FSaveXml::AddInt(element, "CurrentChapter", slot.CurrentChapter);
    FSaveXml::AddText(element, "CurrentWorld", slot.CurrentWorld);
    FSaveXml::AddText(element, "CurrentRoom", slot.CurrentRoom);
    FSaveXml::AddStrings(element, "UnlockedDoors", slot.UnlockedDoors);
    FSaveXml::AddInts(element, "CurrentQuests", slot.CurrentQuests);
    FSaveXml::AddInts(element, "CompletedQuests", slot.CompletedQuests);
    FSaveXml::AddStrings(element, "DeadUnits", slot.DeadUnits);
    pugi::xml_node spawned = element.append_child("SpawnedUnits");
    // Null entries are skipped, so the list read back can be shorter.
    for (const auto& unit : slot.SpawnedUnits)
        if (unit) FProtoUnitStartDataXml::Write(spawned, *unit);
    FSaveXml::AddStrings(element, "TemporarilyDeadUnits", slot.TemporarilyDeadUnits);
    pugi::xml_node rooms = element.append_child("VisitedRooms");
    for (const SavedRoomDesc& room : slot.VisitedRooms) {
        pugi::xml_node desc = rooms.append_child("SavedRoomDesc");
        FSaveXml::AddText(desc, "ID", room.ID);
        FSaveXml::AddInt(desc, "EntranceUsed", room.EntranceUsed);
    }
    FSaveXml::AddStrings(element, "DialogueIndices", slot.DialogueIndices);
    pugi::xml_node infos = element.append_child("SavedUnitInfo");
    for (const SavedUnitInfoDesc& info : slot.SavedUnitInfo) {
        pugi::xml_node desc = infos.append_child("SavedUnitInfoDesc");
        FSaveXml::AddStrings(desc, "Keys", info.Keys);
        FSaveXml::AddStrings(desc, "Values", info.Values);
        FSaveXml::AddText(desc, "UnitIdentifier", info.UnitIdentifier);
    }
}

// Replaces the field when the child element exists and leaves it alone otherwise. A null pugixml
// node tests false, so a missing element never reaches the reader; an element that is present but
// empty does.
template <class T, class Reader>
void ReadField(pugi::xml_node slot, const char* name, T& field, Reader read) {
    if (pugi::xml_node node = slot.child(name)) field = read(node);
}

// Reads one slot as it stands: no range check happens here, so a Health of -3 comes through as -3
// and BringIntoRange has to be called separately.
FPlayerState ReadSlot(pugi::xml_node element) {
    FPlayerState slot;
    if (pugi::xml_node node = element.child("SerializedOutfits")) slot.SerializedOutfits = FSaveXml::ReadText(node);
    // A slot whose text has no SaveVersion keeps cCurrentSaveVersion, 6, and so counts as one of
    // the present format.
    ReadField(element, "SaveVersion", slot.SaveVersion, &FSaveXml::ReadInt);
    ReadField(element, "SaveType", slot.SaveType, &FSaveXml::ReadInt);
    ReadField(element, "TotalGameTime", slot.TotalGameTime, &FSaveXml::ReadDouble);
    ReadField(element, "MaxHealth", slot.MaxHealth, &FSaveXml::ReadInt);
    ReadField(element, "Health", slot.Health, &FSaveXml::ReadInt);
    ReadField(element, "MaxCoins", slot.MaxCoins, &FSaveXml::ReadInt);
    ReadField(element, "Coins", slot.Coins, &FSaveXml::ReadInt);
    ReadField(element, "MaxKeyCards", slot.MaxKeyCards, &FSaveXml::ReadInt);
    ReadField(element, "KeyCards", slot.KeyCards, &FSaveXml::ReadInt);
    ReadField(element, "Collectibles", slot.Collectibles, &FSaveXml::ReadStrings);
    ReadField(element, "CurrentCharacter", slot.CurrentCharacter, &FSaveXml::ReadText);
    ReadField(element, "LastCharacter", slot.LastCharacter, &FSaveXml::ReadText);
    ReadField(element, "MaxRocks", slot.MaxRocks, &FSaveXml::ReadInt);
    ReadField(element, "Rocks", slot.Rocks, &FSaveXml::ReadInt);
    ReadField(element, "MaxHoney", slot.MaxHoney, &FSaveXml::ReadInt);
    ReadField(element, "Honey", slot.Honey, &FSaveXml::ReadInt);
    ReadField(element, "CurrentChapter", slot.CurrentChapter, &FSaveXml::ReadInt);
    ReadField(element, "CurrentWorld", slot.CurrentWorld, &FSaveXml::ReadText);
    ReadField(element, "CurrentRoom", slot.CurrentRoom, &FSaveXml::ReadText);
    ReadField(element, "UnlockedDoors", slot.UnlockedDoors, &FSaveXml::ReadStrings);
    ReadField(element, "CurrentQuests", slot.CurrentQuests, &FSaveXml::ReadInts);
    ReadField(element, "CompletedQuests", slot.CompletedQuests, &FSaveXml::ReadInts);
    ReadField(element, "DeadUnits", slot.DeadUnits, &FSaveXml::ReadStrings);
    if (pugi::xml_node spawned = element.child("SpawnedUnits"))
        for (pugi::xml_node unit : spawned.children(FProtoUnitStartDataXml::cElementName))
            slot.SpawnedUnits.push_back(FProtoUnitStartDataXml::Read(unit));
    ReadField(element, "TemporarilyDeadUnits", slot.TemporarilyDeadUnits, &FSaveXml::ReadStrings);
    if (pugi::xml_node rooms = element.child("VisitedRooms"))
        for (pugi::xml_node desc : rooms.children("SavedRoomDesc")) {
            // Each entry starts from its default values, so an entry without an EntranceUsed
            // element is still kept, with the default number.
            SavedRoomDesc room;
            ReadField(desc, "ID", room.ID, &FSaveXml::ReadText);
            ReadField(desc, "EntranceUsed", room.EntranceUsed, &FSaveXml::ReadInt);
            slot.VisitedRooms.push_back(std::move(room));
        }
    ReadField(element, "DialogueIndices", slot.DialogueIndices, &FSaveXml::ReadStrings);
    if (pugi::xml_node infos = element.child("SavedUnitInfo"))
        for (pugi::xml_node desc : infos.children("SavedUnitInfoDesc")) {
            SavedUnitInfoDesc info;
            ReadField(desc, "Keys", info.Keys, &FSaveXml::ReadStrings);
            ReadField(desc, "Values", info.Values, &FSaveXml::ReadStrings);
            ReadField(desc, "UnitIdentifier", info.UnitIdentifier, &FSaveXml::ReadText);
            slot.SavedUnitInfo.push_back(std::move(info));
        }
    return slot;
}

}  // namespace

std::string FPlayerStateXml::Write(const std::vector<FPlayerState>& slots) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child(cRootName);
    root.append_attribute("xmlns:xsi") = FSaveXml::cInstanceNamespace;
    root.append_attribute("xmlns:xsd") = FSaveXml::cSchemaNamespace;
    for (const FPlayerState& slot : slots) WriteSlot(root, slot);
    std::ostringstream text;
    // Two spaces indent each level. pugixml writes its own declaration only when the document has
    // none, so the one above is not doubled.
    document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return text.str();
}

// Ends in one of four ways: the parser's message, the wrong-root message, the text of a conversion
// error, or the slots with an empty error. An array without slots is a success with an empty list,
// not a failure.
FPlayerStateXml::ReadResult FPlayerStateXml::Read(std::string_view text) {
    pugi::xml_document document;
    // The length is passed along, so the view need not end in a null character.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) return {std::nullopt, parsed.description()};
    const pugi::xml_node root = document.document_element();
    // Wrapping in a string_view compares the characters; the two bare pointers would compare as
    // addresses.
    if (std::string_view(root.name()) != cRootName) return {std::nullopt, "the text holds no slot array"};
    // One value that does not convert gives up the whole text: the slots read so far are local to
    // this block and go with it.
    try {
        std::vector<FPlayerState> slots;
        for (pugi::xml_node slot : root.children(cSlotName)) slots.push_back(ReadSlot(slot));
        return {std::move(slots), ""};
    } catch (const FSaveXml::FormatError& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace game
