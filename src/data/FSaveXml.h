#pragma once

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The element form in which save slots keep their records: one child element per member, named after it,
/// numbers and flags in invariant text ("true"/"false"), lists as one child per item. Reading is strict: a value
/// that does not convert raises `FormatError`, so that a damaged slot text is refused whole.
class FSaveXml {
public:
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// The schema-instance namespace, whose attributes mark derived records and typed values.
    static constexpr const char* cInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
    static constexpr const char* cSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

    static pugi::xml_node AddText(pugi::xml_node parent, const char* name, std::string_view text);
    static pugi::xml_node AddInt(pugi::xml_node parent, const char* name, long long value);
    static pugi::xml_node AddBool(pugi::xml_node parent, const char* name, bool value);
    /// Seventeen significant digits, which read back to the same double.
    static pugi::xml_node AddDouble(pugi::xml_node parent, const char* name, double value);
    static pugi::xml_node AddStrings(pugi::xml_node parent, const char* name, const std::vector<std::string>& items);
    static pugi::xml_node AddInts(pugi::xml_node parent, const char* name, const std::vector<int>& items);

    static std::string ReadText(pugi::xml_node node) { return node.text().get(); }
    static int ReadInt(pugi::xml_node node);
    static long long ReadLong(pugi::xml_node node);
    static double ReadDouble(pugi::xml_node node);
    static bool ReadBool(pugi::xml_node node);
    static std::vector<std::string> ReadStrings(pugi::xml_node node);
    static std::vector<int> ReadInts(pugi::xml_node node);

    [[noreturn]] static void Fail(pugi::xml_node node, std::string_view what);
};

}  // namespace game
