/*
 * Reads and writes typed values, maps and lists as XML attributes and child elements. A typed
 * attribute read takes its text from AttributeText, and the FXmlValueParser specialisation for the
 * wanted type turns it into a value, with ParseWithDefault supplying the fallback; a child read
 * goes through GetChild and InnerText instead. Writing runs the other way: ValueText picks the
 * text form from the type at compile time, and AddChild or AppendAttribute puts it in the tree.
 * FXmlElementRange walks the live pugi nodes without building a list. The helper class keeps no
 * state, so everything it changes belongs to the element passed in.
 */
#pragma once

#include <nlohmann/ordered_map.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/FDateTime.h"
#include "core/FNumberFormat.h"
#include "core/FParse.h"
#include "core/FXmlAttributeValue.h"
#include "core/FXmlElement.h"

namespace core {

/// Reads a value of type T from text by the data rules; false leaves the value unspecified. Other value types (the
/// fixed-point types among them) specialise this beside their own definitions.
template <class T>
struct FXmlValueParser;

// The primary template has no body, so a type with no specialisation in view, such as
// std::uint32_t with this header alone, stops the build instead of quietly reading as the default.
// The specialisations here only forward to FParse, which holds the text rules.
template <>
struct FXmlValueParser<float> {
    static bool TryParse(std::string_view text, float& value) { return FParse::TryParseFloat(text, value); }
};
template <>
struct FXmlValueParser<double> {
    static bool TryParse(std::string_view text, double& value) { return FParse::TryParseDouble(text, value); }
};
template <>
struct FXmlValueParser<std::int32_t> {
    static bool TryParse(std::string_view text, std::int32_t& value) { return FParse::TryParseInt(text, value); }
};
template <>
struct FXmlValueParser<std::int64_t> {
    static bool TryParse(std::string_view text, std::int64_t& value) { return FParse::TryParseLong(text, value); }
};
template <>
struct FXmlValueParser<std::uint64_t> {
    static bool TryParse(std::string_view text, std::uint64_t& value) { return FParse::TryParseUlong(text, value); }
};
template <>
struct FXmlValueParser<bool> {
    static bool TryParse(std::string_view text, bool& value) { return FParse::TryParseBool(text, value); }
};
template <>
struct FXmlValueParser<FDateTime> {
    static bool TryParse(std::string_view text, FDateTime& value) { return FParse::TryParseDateTime(text, value); }
};

// Keeps entries in the order they were inserted, so the dictionary writers below emit them in that
// order. Lookup is a linear search over a flat list, which suits small collections but not large
// tables.
template <class K, class V>
using FOrderedDict = nlohmann::ordered_map<K, V>;

/// The child elements of a node, all or those of one name, walked lazily in document order.
class FXmlElementRange {
public:
    // Holds a plain pointer to its range, so the range must stay alive and in place while its
    // iterators are in use. A range-for directly over Elements(node) meets this, because the loop
    // keeps the temporary range alive until it ends.
    class Iterator {
    public:
        using value_type = FXmlElement;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        // Skipping at once makes begin() land on the first match: with children comment, A, B and
        // the name B, it starts at B. With no match it ends up on the empty node and already
        // equals end().
        Iterator(const FXmlElementRange* range, pugi::xml_node node) : mRange(range), mNode(node) { SkipToMatch(); }
        // Builds a new FXmlElement on each call and returns it by value, so a loop variable can be
        // a value or a const reference, but not a non-const reference.
        FXmlElement operator*() const { return mRange->mOwner.Wrap(mNode); }
        Iterator& operator++() {
            // The next sibling is read from the current node, so a loop that removes the element
            // it stands on has to advance the iterator first.
            mNode = mNode.next_sibling();
            SkipToMatch();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // Comparing the nodes alone is enough within one range: stepping past the last sibling
        // gives an empty node, which is what end() holds.
        bool operator==(const Iterator& other) const { return mNode == other.mNode; }

    private:
        // The node is tested before mRange is used, so the walk stops at the end of the siblings,
        // and an empty node never reaches Matches.
        void SkipToMatch() {
            while (mNode && !mRange->Matches(mNode)) mNode = mNode.next_sibling();
        }
        const FXmlElementRange* mRange = nullptr;
        pugi::xml_node mNode;
    };

    /// Every child element.
    explicit FXmlElementRange(FXmlElement owner) : mOwner(std::move(owner)), mAnyName(true) {}
    /// The child elements of one name.
    FXmlElementRange(FXmlElement owner, std::string_view name) : mOwner(std::move(owner)), mName(name) {}
    Iterator begin() const { return Iterator(this, mOwner.Node().first_child()); }
    Iterator end() const { return Iterator(this, pugi::xml_node()); }

private:
    bool Matches(pugi::xml_node node) const {
        // Text, comments and other non-element nodes are passed over even when every name is
        // wanted. The name comparison is exact and case-sensitive.
        return node.type() == pugi::node_element && (mAnyName || mName == node.name());
    }

    // Held by value, so a range made from a temporary element still has its owner when an iterator
    // calls Wrap.
    FXmlElement mOwner;
    // A copy of the name, since the caller's view may point at text that is gone before the walk
    // ends.
    std::string mName;
    // A separate flag rather than an empty mName, so that passing an empty name still filters by
    // that name and does not turn into a walk over every child.
    bool mAnyName = false;
};

/// The vocabulary with which every data loader reads and writes XML. Readers never fail: a missing, empty or
/// malformed value gives the default.
class FXmlElementExtensions {
public:
    static constexpr const char* cAttributePairsError = "Attributes params must be in name, value pairs";

    // Attributes. An absent attribute reads as the empty text.
    static std::optional<std::string> GetAttrib(const FXmlElement& element, std::string_view name);
    // A string literal as default binds here, because a non-template wins over an equally good
    // template. Otherwise T would be deduced as const char*, which has no parser here.
    static std::string GetAttrib(const FXmlElement& element, std::string_view name, const char* defaultValue);
    static std::string GetAttrib(const FXmlElement& element, std::string_view name, const std::string& defaultValue);
    static bool TryGetAttrib(const FXmlElement& element, std::string_view name, std::string& result);
    static bool GetAttrib(const FXmlElement& element, std::string_view name, std::string& result,
                          const std::string& defaultValue);

    // The type of the default chooses the parser: a default of 1 reads an std::int32_t, 1.0f a
    // float and 1.0 a double. Write the default in the type wanted, or name T explicitly.
    template <class T>
    static T GetAttrib(const FXmlElement& element, std::string_view name, T defaultValue) {
        T value{};
        ParseWithDefault(AttributeText(element, name), value, defaultValue);
        return value;
    }
    /// True and result set when the attribute parses; result untouched otherwise.
    template <class T>
    static bool TryGetAttrib(const FXmlElement& element, std::string_view name, T& result) {
        // Parsed into a local because a failed TryParse may leave anything in its output; result
        // is assigned only after success.
        T value{};
        if (!FXmlValueParser<T>::TryParse(AttributeText(element, name), value)) return false;
        result = value;
        return true;
    }
    /// For points and vectors, a failure at a later component keeps the earlier ones read.
    template <class T>
    static bool GetAttrib(const FXmlElement& element, std::string_view name, T& result,
                          std::type_identity_t<T> defaultValue) {
        // T is deduced from result alone, since type_identity_t keeps the default out of
        // deduction. A float result with a default of 0 therefore compiles, and the 0 is converted
        // to float.
        return ParseWithDefault(AttributeText(element, name), result, defaultValue);
    }

    // Children.
    static FXmlElement GetChild(const FXmlElement& element, std::string_view name);
    /// All text of the node's descendants joined.
    static std::string InnerText(const FXmlElement& element);
    static std::string GetChildValue(const FXmlElement& element, std::string_view name,
                                     const std::string& defaultValue);
    // Keeps literals away from the template below, as with GetAttrib. The default must not be
    // null, because a std::string is built from it before the child is looked up.
    static std::string GetChildValue(const FXmlElement& element, std::string_view name, const char* defaultValue) {
        return GetChildValue(element, name, std::string(defaultValue));
    }
    // An FDateTime default selects the non-template overload that reads ticks, not this one.
    // Unlike GetAttrib, this calls TryParse directly and never TryParseWithDefault, so a text that
    // fails partway gives the whole default and no partly read value.
    template <class T>
    static T GetChildValue(const FXmlElement& element, std::string_view name, T defaultValue) {
        const FXmlElement child = GetChild(element, name);
        if (!child) return defaultValue;
        T value{};
        return FXmlValueParser<T>::TryParse(InnerText(child), value) ? value : defaultValue;
    }
    /// The child's text as a tick count (the default's ticks when unreadable) with the given kind.
    static FDateTime GetChildValue(const FXmlElement& element, std::string_view name, FDateTime defaultValue,
                                   FDateTimeKind kind = FDateTimeKind::Unspecified);

    // Small collections stored as child elements.
    static std::optional<FOrderedDict<std::string, bool>> GetChildDictBool(const FXmlElement& element,
                                                                           std::string_view childName,
                                                                           std::string_view keyName = "Key",
                                                                           std::string_view valueName = "Value",
                                                                           bool returnNull = false);
    static std::optional<FOrderedDict<std::string, std::int32_t>> GetChildDictInt(const FXmlElement& element,
                                                                                  std::string_view childName,
                                                                                  std::string_view keyName = "Key",
                                                                                  std::string_view valueName = "Value",
                                                                                  bool returnNull = false);
    static std::optional<FOrderedDict<std::int32_t, std::string>> GetChildDictIntString(
        const FXmlElement& element, std::string_view childName, std::int32_t defaultKey,
        std::string_view keyName = "Key", std::string_view valueName = "Value", bool returnNull = false);
    static std::optional<FOrderedDict<std::string, FDateTime>> GetChildDictDateTimeTicks(
        const FXmlElement& element, std::string_view childName, std::string_view keyName = "Key",
        std::string_view valueName = "Value", bool returnNull = false);
    static std::optional<FOrderedDict<std::string, std::string>> GetChildDictString(
        const FXmlElement& element, std::string_view childName, std::string_view keyName = "Key",
        std::string_view valueName = "Value", bool returnNull = false);
    static std::optional<std::vector<std::string>> GetChildListString(const FXmlElement& element,
                                                                      std::string_view childName,
                                                                      bool returnNull = false);

    // Walks.
    static FXmlElementRange Elements(const FXmlElement& node) { return FXmlElementRange(node); }
    static FXmlElementRange Elements(const FXmlElement& node, std::string_view elementName) {
        return FXmlElementRange(node, elementName);
    }
    using NodeVisitor = std::function<void(const FXmlElement& node)>;
    /// enter(root), then every child node of any kind depth first, then exit(root).
    static void DoDepthFirst(const FXmlElement& root, const NodeVisitor& enter, const NodeVisitor& exit);

    // Writers.
    static FXmlElement AddChild(const FXmlElement& element, std::string_view childName,
                                const std::optional<std::string>& text = std::nullopt,
                                const std::vector<FXmlAttributeValue>& attributePairs = {});
    /// A child whose text is the value in a fixed form: integers as integers, floats exactly, bools as True or False,
    /// date-times as ticks, other types through ToString().
    template <class T>
    static FXmlElement AddChildValue(const FXmlElement& element, std::string_view childName, const T& value) {
        // Ticks match the FDateTime overload of GetChildValue, which reads a child's text as a
        // tick count; ISO text here would not read back through it.
        return AddChild(element, childName, ValueText(value, DateForm::Ticks));
    }
    /// Throws std::invalid_argument, before adding anything, for an odd number of items.
    static void AddAttributes(const FXmlElement& element, const std::vector<FXmlAttributeValue>& attributePairs);
    static void CheckAttributePairs(std::size_t count);
    /// Integers as integers, floats exactly, bools as True or False, date-times as ISO text.
    template <class T>
    static pugi::xml_attribute AddAttribute(const FXmlElement& element, std::string_view name, const T& value) {
        // Attributes carry dates as ISO text while child values carry ticks, so a date written by
        // one method should be read by the reader of the same kind.
        return AppendAttribute(element, name, ValueText(value, DateForm::Iso));
    }

    // Each pair becomes one entry element with two attributes, so a map of a to 1 gives an Entry
    // with Key "a" and Value "1" under the new child. The braced items must stay in name, value
    // order. An empty map still adds the child itself, without entries.
    template <class Map>
    static FXmlElement AddChildDict(const FXmlElement& element, std::string_view childName, const Map& dictionary,
                                    std::string_view keyName = "Key", std::string_view valueName = "Value",
                                    std::string_view entryName = "Entry") {
        FXmlElement child = AddChild(element, childName);
        for (const auto& [key, value] : dictionary)
            AddChild(child, entryName, std::nullopt,
                     {FXmlAttributeValue(keyName), FXmlAttributeValue(key), FXmlAttributeValue(valueName),
                      FXmlAttributeValue(value)});
        return child;
    }
    // Differs from AddChildDict only in passing value.Ticks, so the mapped type needs a Ticks
    // member and the attribute holds a number, the form GetChildDictDateTimeTicks is meant to
    // read.
    template <class Map>
    static FXmlElement AddChildDictDateTimeTicks(const FXmlElement& element, std::string_view childName,
                                                 const Map& dictionary, std::string_view keyName = "Key",
                                                 std::string_view valueName = "Value",
                                                 std::string_view entryName = "Entry") {
        FXmlElement child = AddChild(element, childName);
        for (const auto& [key, value] : dictionary)
            AddChild(child, entryName, std::nullopt,
                     {FXmlAttributeValue(keyName), FXmlAttributeValue(key), FXmlAttributeValue(valueName),
                      FXmlAttributeValue(value.Ticks)});
        return child;
    }
    static FXmlElement AddChildList(const FXmlElement& element, std::string_view childName,
                                    const std::vector<std::optional<std::string>>& list,
                                    std::string_view entryName = "Entry");
    // Needed beside the optional form because a vector of strings does not convert to a vector of
    // optional strings.
    static FXmlElement AddChildList(const FXmlElement& element, std::string_view childName,
                                    const std::vector<std::string>& list, std::string_view entryName = "Entry");

    static void RemoveFromParent(const FXmlElement& element);
    /// The whole owner document as text, declaration first.
    static std::string ConvertDocToString(const FXmlElement& element, bool indent = true);

private:
    // Matters only to the FDateTime branch of ValueText; the other types come out the same with
    // either choice.
    enum class DateForm { Ticks, Iso };

    // Uses the parser's own TryParseWithDefault when it has one, which lets a type with several
    // components keep those already read. Other parsers are all or nothing: for a float with
    // default 2, "3" gives 3 and true, while "abc" gives 2 and false.
    template <class T>
    static bool ParseWithDefault(std::string_view text, T& value, const T& defaultValue) {
        if constexpr (requires { FXmlValueParser<T>::TryParseWithDefault(text, value, defaultValue); }) {
            return FXmlValueParser<T>::TryParseWithDefault(text, value, defaultValue);
        } else {
            T parsed{};
            const bool ok = FXmlValueParser<T>::TryParse(text, parsed);
            value = ok ? parsed : defaultValue;
            return ok;
        }
    }

    // Returns a view, not a copy, so the typed readers above parse it at once and keep only the
    // resulting value.
    static std::string_view AttributeText(const FXmlElement& element, std::string_view name);
    static pugi::xml_attribute AppendAttribute(const FXmlElement& element, std::string_view name,
                                               const std::string& text);

    // The order of the branches matters. Text-like types come first so that strings and literals
    // pass through unchanged, and bool must precede the integral test, since bool is itself an
    // integral type and would otherwise be written as 1 or 0.
    template <class T>
    static std::string ValueText(const T& value, DateForm dateForm) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_floating_point_v<T>) {
            return FNumberFormat::Exact(static_cast<float>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_same_v<T, FDateTime>) {
            return dateForm == DateForm::Ticks ? std::to_string(value.Ticks) : value.ToIsoString();
        } else {
            // The last resort for types such as the fixed-point ones; a type without ToString()
            // fails to compile here.
            return value.ToString();
        }
    }
};

}  // namespace core
