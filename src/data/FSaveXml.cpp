/*
 * Writes values as text in child elements and reads them back. The scalar writers all end in
 * AddText, and the list writers call a scalar writer once per item. The number and flag readers
 * pass the node's text to FParse and go to Fail when it is refused, so a value they return is one
 * that parsed.
 */
#include "data/FSaveXml.h"

#include "core/FNumberFormat.h"
#include "core/FParse.h"

namespace game {

namespace {

// Fifteen digits would not do: 0.1 + 0.2 and 0.3 are different doubles, yet both come out as 0.3.
constexpr int cDoubleRoundTripDigits = 17;

}  // namespace

pugi::xml_node FSaveXml::AddText(pugi::xml_node parent, const char* name, std::string_view text) {
    pugi::xml_node child = parent.append_child(name);
    // A string_view need not end in a null character, which the set call relies on, hence the
    // copy.
    child.text().set(std::string(text).c_str());
    return child;
}

pugi::xml_node FSaveXml::AddInt(pugi::xml_node parent, const char* name, long long value) {
    return AddText(parent, name, std::to_string(value));
}

pugi::xml_node FSaveXml::AddBool(pugi::xml_node parent, const char* name, bool value) {
    return AddText(parent, name, value ? "true" : "false");
}

pugi::xml_node FSaveXml::AddDouble(pugi::xml_node parent, const char* name, double value) {
    return AddText(parent, name, core::FNumberFormat::General(value, cDoubleRoundTripDigits));
}

// An empty list still writes its own element, without children.
pugi::xml_node FSaveXml::AddStrings(pugi::xml_node parent, const char* name, const std::vector<std::string>& items) {
    pugi::xml_node list = parent.append_child(name);
    for (const std::string& item : items) AddText(list, "string", item);
    return list;
}

pugi::xml_node FSaveXml::AddInts(pugi::xml_node parent, const char* name, const std::vector<int>& items) {
    pugi::xml_node list = parent.append_child(name);
    for (const int item : items) AddInt(list, "int", item);
    return list;
}

int FSaveXml::ReadInt(pugi::xml_node node) {
    std::int32_t value = 0;
    if (!core::FParse::TryParseInt(node.text().get(), value)) Fail(node, "a whole number");
    return value;
}

long long FSaveXml::ReadLong(pugi::xml_node node) {
    std::int64_t value = 0;
    if (!core::FParse::TryParseLong(node.text().get(), value)) Fail(node, "a whole number");
    return value;
}

double FSaveXml::ReadDouble(pugi::xml_node node) {
    double value = 0;
    if (!core::FParse::TryParseDouble(node.text().get(), value)) Fail(node, "a number");
    return value;
}

bool FSaveXml::ReadBool(pugi::xml_node node) {
    bool value = false;
    if (!core::FParse::TryParseBool(node.text().get(), value)) Fail(node, "true or false");
    return value;
}

// A null node has no children, so a missing list reads as an empty one instead of raising an
// error. Children of another name are passed over.
std::vector<std::string> FSaveXml::ReadStrings(pugi::xml_node node) {
    std::vector<std::string> items;
    for (pugi::xml_node item : node.children("string")) items.push_back(ReadText(item));
    return items;
}

std::vector<int> FSaveXml::ReadInts(pugi::xml_node node) {
    std::vector<int> items;
    // One item that does not parse throws out of the loop, so no partial list is returned.
    for (pugi::xml_node item : node.children("int")) items.push_back(ReadInt(item));
    return items;
}

// For an element Level holding abc, ReadInt's message is: 'Level' holds 'abc', which is not a
// whole number.
void FSaveXml::Fail(pugi::xml_node node, std::string_view what) {
    throw FormatError("'" + std::string(node.name()) + "' holds '" + node.text().get() + "', which is not " +
                      std::string(what));
}

}  // namespace game
