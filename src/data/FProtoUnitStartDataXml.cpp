/*
 * Writes a unit's start data as an XML element for the save and reads it back as an object of the
 * same kind. The door and loot kinds are marked by a type attribute, which Read uses to create the
 * right class before it fills in the shared fields and then those of that class. Children are
 * found by name, so their order does not matter to Read, and a missing one leaves the field at its
 * default. Element names are spelled out separately on both sides, so a new or renamed field has
 * to be changed in both.
 */
#include "data/FProtoUnitStartDataXml.h"

#include <string>
#include <string_view>

#include "core/FEnum.h"
#include "data/FSaveXml.h"

namespace game {

namespace {

constexpr const char* cTypeAttribute = "xsi:type";
constexpr const char* cNilAttribute = "xsi:nil";
constexpr std::string_view cDoorKind = "FProtoDoorStartData";
constexpr std::string_view cLootKind = "FProtoDroppedLootStartData";

void WritePoint(pugi::xml_node parent, const char* name, math::FPoint2 point) {
    pugi::xml_node element = parent.append_child(name);
    FSaveXml::AddInt(element, "x", point.x);
    FSaveXml::AddInt(element, "y", point.y);
}

// A missing coordinate keeps its value from the invalid point, so an element with neither child
// reads as the invalid point itself.
math::FPoint2 ReadPoint(pugi::xml_node element) {
    math::FPoint2 point = math::FPoint2::invalid;
    if (pugi::xml_node x = element.child("x")) point.x = FSaveXml::ReadInt(x);
    if (pugi::xml_node y = element.child("y")) point.y = FSaveXml::ReadInt(y);
    return point;
}

// Each value carries its type in an attribute, because the text alone is ambiguous: the string "5"
// and the number 5 have the same content and differ only in xsd:string and xsd:long.
void WriteValue(pugi::xml_node list, const FProtoUnitStartData::PropertyValue& value) {
    struct Writer {
        pugi::xml_node list;
        void Typed(const char* type, const std::string& text) const {
            pugi::xml_node item = FSaveXml::AddText(list, "anyType", text);
            item.append_attribute(cTypeAttribute) = type;
        }
        // An empty value still gets an item. Values belong to keys by position, so leaving it out
        // would shift every later value to the wrong key: none, 5, true must come back as three
        // items.
        void operator()(std::monostate) const {
            pugi::xml_node item = FSaveXml::AddText(list, "anyType", "");
            item.append_attribute(cNilAttribute) = "true";
        }
        void operator()(const std::string& text) const { Typed("xsd:string", text); }
        void operator()(std::int64_t number) const { Typed("xsd:long", std::to_string(number)); }
        void operator()(double number) const {
            pugi::xml_node item = FSaveXml::AddDouble(list, "anyType", number);
            item.append_attribute(cTypeAttribute) = "xsd:double";
        }
        void operator()(bool flag) const { Typed("xsd:boolean", flag ? "true" : "false"); }
    };
    std::visit(Writer{list}, value);
}

FProtoUnitStartData::PropertyValue ReadValue(pugi::xml_node item) {
    // This has to come first, because an item marked nil is written without a type and would
    // otherwise end in the failure below.
    if (item.attribute(cNilAttribute).as_bool()) return std::monostate{};
    const std::string_view type = item.attribute(cTypeAttribute).as_string();
    if (type == "xsd:string") return FSaveXml::ReadText(item);
    // xsd:int is accepted in reading only; such a value is held as a 64-bit integer and goes out
    // as xsd:long at the next write.
    if (type == "xsd:long" || type == "xsd:int") return static_cast<std::int64_t>(FSaveXml::ReadLong(item));
    if (type == "xsd:double") return FSaveXml::ReadDouble(item);
    if (type == "xsd:boolean") return FSaveXml::ReadBool(item);
    // Reached for an unknown type and also for a missing one, which reads as an empty string. No
    // return follows, so Fail must not come back.
    FSaveXml::Fail(item, "a value of a known kind");
}

// No type attribute means the plain kind, which is how Write leaves it; the plain kind's own name
// is accepted too. An unknown kind throws instead of being read as plain, which would silently
// drop its extra fields.
std::shared_ptr<FProtoUnitStartData> MakeOfKind(pugi::xml_node element) {
    const pugi::xml_attribute kind = element.attribute(cTypeAttribute);
    if (!kind) return std::make_shared<FProtoUnitStartData>();
    const std::string_view name = kind.as_string();
    if (name == cDoorKind) return std::make_shared<FProtoDoorStartData>();
    if (name == cLootKind) return std::make_shared<FProtoDroppedLootStartData>();
    if (name == FProtoUnitStartDataXml::cElementName) return std::make_shared<FProtoUnitStartData>();
    throw FSaveXml::FormatError("unknown start data kind '" + std::string(name) + "'");
}

// Fills the fields common to all kinds. A pugixml node that was not found tests as false, so its
// field is left untouched, and of repeated children the first is used.
void ReadBase(pugi::xml_node element, FProtoUnitStartData& data) {
    if (pugi::xml_node node = element.child("ProtoUnit")) data.ProtoUnit = FSaveXml::ReadText(node);
    if (pugi::xml_node node = element.child("Position")) data.Position = ReadPoint(node);
    if (pugi::xml_node node = element.child("Name")) data.Name = FSaveXml::ReadText(node);
    if (pugi::xml_node node = element.child("Facing")) {
        // Unlike a missing facing, which keeps the default, a facing text that does not parse is
        // an error.
        if (!core::FEnum::TryParse(FSaveXml::ReadText(node), data.Facing)) FSaveXml::Fail(node, "a facing");
    }
    if (pugi::xml_node node = element.child("PropertyKeys")) data.PropertyKeys = FSaveXml::ReadStrings(node);
    if (pugi::xml_node node = element.child("PropertyValues")) {
        std::vector<FProtoUnitStartData::PropertyValue> values;
        for (pugi::xml_node item : node.children("anyType")) values.push_back(ReadValue(item));
        // Assigned even when no items were found, so an empty element gives a present but empty
        // list, distinct from the absent list that a missing element leaves.
        data.PropertyValues = std::move(values);
    }
    if (pugi::xml_node node = element.child("PatrolPoints")) data.PatrolPoints = FSaveXml::ReadStrings(node);
    if (pugi::xml_node node = element.child("ProtoCollectible")) data.ProtoCollectible = FSaveXml::ReadText(node);
    if (pugi::xml_node node = element.child("PurchasePrice")) data.PurchasePrice = FSaveXml::ReadInt(node);
    if (pugi::xml_node node = element.child("LootTableOverride")) data.LootTableOverride = FSaveXml::ReadText(node);
    if (pugi::xml_node node = element.child("IsFanfareReveal")) data.IsFanfareReveal = FSaveXml::ReadBool(node);
    if (pugi::xml_node node = element.child("DoFanfare")) data.DoFanfare = FSaveXml::ReadBool(node);
    if (pugi::xml_node node = element.child("World")) data.World = FSaveXml::ReadText(node);
    if (pugi::xml_node node = element.child("Room")) data.Room = FSaveXml::ReadText(node);
}

}  // namespace

pugi::xml_node FProtoUnitStartDataXml::Write(pugi::xml_node parent, const FProtoUnitStartData& data) {
    pugi::xml_node element = parent.append_child(cElementName);
    // Both classes are final and unrelated to each other, so at most one of these pointers is set;
    // with neither, the element gets no type attribute.
    const auto* door = dynamic_cast<const FProtoDoorStartData*>(&data);
    const auto* loot = dynamic_cast<const FProtoDroppedLootStartData*>(&data);
    // The string_view is copied into a std::string to get a terminated C string; the temporary
    // lives until the assignment is done, and pugixml keeps its own copy.
    if (door) element.append_attribute(cTypeAttribute) = std::string(cDoorKind).c_str();
    if (loot) element.append_attribute(cTypeAttribute) = std::string(cLootKind).c_str();

    // The optional fields are written only when set, so that absent and empty stay different after
    // reading back; the plain fields are written even at their defaults.
    if (data.ProtoUnit) FSaveXml::AddText(element, "ProtoUnit", *data.ProtoUnit);
    WritePoint(element, "Position", data.Position);
    FSaveXml::AddText(element, "Name", data.Name);
    FSaveXml::AddText(element, "Facing", AnimFacingName(data.Facing));
    if (data.PropertyKeys) FSaveXml::AddStrings(element, "PropertyKeys", *data.PropertyKeys);
    if (data.PropertyValues) {
        pugi::xml_node values = element.append_child("PropertyValues");
        for (const auto& value : *data.PropertyValues) WriteValue(values, value);
    }
    FSaveXml::AddStrings(element, "PatrolPoints", data.PatrolPoints);
    FSaveXml::AddText(element, "ProtoCollectible", data.ProtoCollectible);
    FSaveXml::AddInt(element, "PurchasePrice", data.PurchasePrice);
    FSaveXml::AddText(element, "LootTableOverride", data.LootTableOverride);
    FSaveXml::AddBool(element, "IsFanfareReveal", data.IsFanfareReveal);
    FSaveXml::AddBool(element, "DoFanfare", data.DoFanfare);
    FSaveXml::AddText(element, "World", data.World);
    FSaveXml::AddText(element, "Room", data.Room);

    if (door) {
        FSaveXml::AddBool(element, "Locked", door->Locked);
        FSaveXml::AddBool(element, "CloseOnSpawn", door->CloseOnSpawn);
        FSaveXml::AddBool(element, "UnlockPersists", door->UnlockPersists);
    }
    if (loot) {
        FSaveXml::AddBool(element, "IsDroppedLoot", loot->IsDroppedLoot);
        WritePoint(element, "PositionSpawnedFrom", loot->PositionSpawnedFrom);
        FSaveXml::AddBool(element, "AutoAwardToPlayer", loot->AutoAwardToPlayer);
    }
    return element;
}

std::shared_ptr<FProtoUnitStartData> FProtoUnitStartDataXml::Read(pugi::xml_node element) {
    std::shared_ptr<FProtoUnitStartData> data = MakeOfKind(element);
    ReadBase(element, *data);
    // The object's class, chosen from the type attribute, decides which extra children are read: a
    // Locked child in an element without that attribute is ignored.
    if (auto* door = dynamic_cast<FProtoDoorStartData*>(data.get())) {
        if (pugi::xml_node node = element.child("Locked")) door->Locked = FSaveXml::ReadBool(node);
        if (pugi::xml_node node = element.child("CloseOnSpawn")) door->CloseOnSpawn = FSaveXml::ReadBool(node);
        if (pugi::xml_node node = element.child("UnlockPersists")) door->UnlockPersists = FSaveXml::ReadBool(node);
    }
    if (auto* loot = dynamic_cast<FProtoDroppedLootStartData*>(data.get())) {
        if (pugi::xml_node node = element.child("IsDroppedLoot")) loot->IsDroppedLoot = FSaveXml::ReadBool(node);
        if (pugi::xml_node node = element.child("PositionSpawnedFrom")) loot->PositionSpawnedFrom = ReadPoint(node);
        if (pugi::xml_node node = element.child("AutoAwardToPlayer"))
            loot->AutoAwardToPlayer = FSaveXml::ReadBool(node);
    }
    return data;
}

}  // namespace game
