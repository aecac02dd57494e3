/*
 * Reads and changes XML trees through pugixml handles and writes whole documents as text. The
 * dictionary readers share ReadDict and differ in the lambda that reads one entry; new elements go
 * through AddChild, which passes its attributes on to AddAttributes and AppendAttribute. Something
 * absent shows as an empty handle, an empty optional or the caller's default, while an odd number
 * of attribute values throws. No state is kept here: changes land in the shared document, where
 * every other handle on it sees them.
 */
#include "core/FXmlElementExtensions.h"

#include <stdexcept>

namespace core {

namespace {

// pugixml takes null-terminated names, which a string_view does not promise, hence the copy.
std::string Str(std::string_view text) {
    return std::string(text);
}

// Fills a dictionary from the elements under the named child. The callback reads one entry and
// returns false to have it skipped. A missing child gives no value or an empty dictionary, as
// returnNull says; a child that is there but has no entries gives an empty one either way.
template <class K, class V, class ReadEntry>
std::optional<FOrderedDict<K, V>> ReadDict(const FXmlElement& element, std::string_view childName, bool returnNull,
                                           ReadEntry readEntry) {
    const FXmlElement child = FXmlElementExtensions::GetChild(element, childName);
    if (!child) {
        if (returnNull) return std::nullopt;
        return FOrderedDict<K, V>();
    }
    FOrderedDict<K, V> out;
    for (FXmlElement entry : FXmlElementExtensions::Elements(child)) {
        // Made anew for each entry, so that a half-read entry leaves nothing behind for the next.
        // A repeated key is assigned again.
        K key{};
        V value{};
        if (readEntry(entry, key, value)) out[key] = value;
    }
    return out;
}

// Joins the text under a node in document order. The walk follows the tree's own links instead of recursing, so
// that a file nested however deep (a save handed over by a player, say) cannot exhaust the stack.
void CollectText(pugi::xml_node top, std::string& out) {
    pugi::xml_node node = top.first_child();
    while (node) {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) out += node.value();
        // Only an element with children is entered; an empty one falls through to the step to its
        // sibling. For an element holding "x", a child with "y" and then "z", the result is "xyz".
        if (type == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        // After a last child the walk climbs until some ancestor has a next sibling. Reaching the
        // top ends it, before the top's own siblings could be read.
        while (!node.next_sibling()) {
            node = node.parent();
            if (node == top) return;
        }
        node = node.next_sibling();
    }
}

// Quotes, line feeds and tabs are replaced only in attribute values; in text they stay as they
// are.
std::string Escaped(std::string_view text, bool attribute) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += attribute ? "&quot;" : "\""; break;
            // A reader folds these into spaces in attribute values, and a carriage return into a line feed in text.
            case '\n': out += attribute ? "&#xA;" : "\n"; break;
            case '\t': out += attribute ? "&#x9;" : "\t"; break;
            case '\r': out += "&#xD;"; break;
            default: out += c;
        }
    }
    return out;
}

// Looks at direct children only: text deeper down does not count, so the outer element is still
// laid out over several lines.
bool HasText(pugi::xml_node node) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return true;
    return false;
}

constexpr int cIndentSpaces = 2;

// Writes a node the way the game's documents are laid out: each piece of markup on a line of its own, indented by
// depth, except inside an element that holds text, whose content stays as written.
void WriteNode(std::string& out, pugi::xml_node node, int depth, bool indent) {
    // The line break comes before the node, not after it. At depth 2 it is followed by four
    // spaces.
    if (indent) out += "\n" + std::string(static_cast<std::size_t>(depth * cIndentSpaces), ' ');
    switch (node.type()) {
        case pugi::node_pcdata: out += Escaped(node.value(), false); return;
        case pugi::node_cdata: out += std::string("<![CDATA[") + node.value() + "]]>"; return;
        case pugi::node_comment: out += std::string("<!--") + node.value() + "-->"; return;
        case pugi::node_pi: out += std::string("<?") + node.name() + " " + node.value() + "?>"; return;
        case pugi::node_doctype: out += std::string("<!DOCTYPE ") + node.value() + ">"; return;
        case pugi::node_element: break;
        default: return;
    }
    out += "<";
    out += node.name();
    for (pugi::xml_attribute attribute : node.attributes())
        out += std::string(" ") + attribute.name() + "=\"" + Escaped(attribute.value(), true) + "\"";
    if (!node.first_child()) {
        out += " />";
        return;
    }
    out += ">";
    // Once an element holds text, indenting is off for everything beneath it, because added white
    // space would become part of its content.
    const bool indentChildren = indent && !HasText(node);
    for (pugi::xml_node child : node.children()) WriteNode(out, child, depth + 1, indentChildren);
    // The closing tag gets its own line only if the children did.
    if (indentChildren) out += "\n" + std::string(static_cast<std::size_t>(depth * cIndentSpaces), ' ');
    out += std::string("</") + node.name() + ">";
}

}  // namespace

// A missing attribute reads as empty text, just like an empty one. The view points into the
// document, so it must not outlive the document or a change to the attribute.
std::string_view FXmlElementExtensions::AttributeText(const FXmlElement& element, std::string_view name) {
    return element.Node().attribute(Str(name).c_str()).value();
}

// Unlike AttributeText, this tells a missing attribute (no value) from an empty one (empty text).
std::optional<std::string> FXmlElementExtensions::GetAttrib(const FXmlElement& element, std::string_view name) {
    const pugi::xml_attribute attribute = element.Node().attribute(Str(name).c_str());
    if (!attribute) return std::nullopt;
    return std::string(attribute.value());
}

std::string FXmlElementExtensions::GetAttrib(const FXmlElement& element, std::string_view name,
                                             const char* defaultValue) {
    // A null default counts as empty text, since a std::string cannot be built from a null
    // pointer.
    return GetAttrib(element, name).value_or(defaultValue ? defaultValue : "");
}

std::string FXmlElementExtensions::GetAttrib(const FXmlElement& element, std::string_view name,
                                             const std::string& defaultValue) {
    return GetAttrib(element, name).value_or(defaultValue);
}

// Leaves result untouched when the attribute is missing.
bool FXmlElementExtensions::TryGetAttrib(const FXmlElement& element, std::string_view name, std::string& result) {
    auto text = GetAttrib(element, name);
    if (!text) return false;
    result = std::move(*text);
    return true;
}

// Writes result in both cases; the return value tells whether the text came from the attribute or
// from the default.
bool FXmlElementExtensions::GetAttrib(const FXmlElement& element, std::string_view name, std::string& result,
                                      const std::string& defaultValue) {
    auto text = GetAttrib(element, name);
    result = text.value_or(defaultValue);
    return text.has_value();
}

// Returns the first direct child element whose full name matches, prefix and letter case included.
// Without a match the handle is empty and tests false.
FXmlElement FXmlElementExtensions::GetChild(const FXmlElement& element, std::string_view name) {
    for (pugi::xml_node child : element.Node().children())
        if (child.type() == pugi::node_element && name == child.name()) return element.Wrap(child);
    return {};
}

std::string FXmlElementExtensions::InnerText(const FXmlElement& element) {
    std::string out;
    CollectText(element.Node(), out);
    return out;
}

std::string FXmlElementExtensions::GetChildValue(const FXmlElement& element, std::string_view name,
                                                 const std::string& defaultValue) {
    const FXmlElement child = GetChild(element, name);
    // The default stands in for a missing child only; a child without text gives an empty string.
    return child ? InnerText(child) : defaultValue;
}

FDateTime FXmlElementExtensions::GetChildValue(const FXmlElement& element, std::string_view name,
                                               FDateTime defaultValue, FDateTimeKind kind) {
    const FXmlElement child = GetChild(element, name);
    // A missing child returns the default whole, with its own kind. Unreadable text below takes
    // only the default's ticks and combines them with the kind asked for.
    if (!child) return defaultValue;
    std::int64_t ticks = 0;
    // A tick count outside the date-time range reads like unreadable text.
    if (!FParse::TryParseLong(InnerText(child), ticks) || !FDateTime::ValidTicks(ticks)) ticks = defaultValue.Ticks;
    return FDateTime{ticks, kind};
}

std::optional<FOrderedDict<std::string, bool>> FXmlElementExtensions::GetChildDictBool(const FXmlElement& element,
                                                                                       std::string_view childName,
                                                                                       std::string_view keyName,
                                                                                       std::string_view valueName,
                                                                                       bool returnNull) {
    return ReadDict<std::string, bool>(element, childName, returnNull, [&](auto& entry, auto& key, auto& value) {
        // Both attributes must be read, or the entry is left out without an error. The entry's
        // element name plays no part.
        return TryGetAttrib(entry, keyName, key) && TryGetAttrib(entry, valueName, value);
    });
}

std::optional<FOrderedDict<std::string, std::int32_t>> FXmlElementExtensions::GetChildDictInt(
    const FXmlElement& element, std::string_view childName, std::string_view keyName, std::string_view valueName,
    bool returnNull) {
    return ReadDict<std::string, std::int32_t>(
        element, childName, returnNull, [&](auto& entry, auto& key, auto& value) {
            return TryGetAttrib(entry, keyName, key) && TryGetAttrib(entry, valueName, value);
        });
}

std::optional<FOrderedDict<std::int32_t, std::string>> FXmlElementExtensions::GetChildDictIntString(
    const FXmlElement& element, std::string_view childName, std::int32_t defaultKey, std::string_view keyName,
    std::string_view valueName, bool returnNull) {
    return ReadDict<std::int32_t, std::string>(element, childName, returnNull,
                                               [&](auto& entry, auto& key, auto& value) {
                                                   // The default key doubles as the mark for "no key".
                                                   // With a default of -1, an entry whose key is
                                                   // written as -1 is skipped just like one that has
                                                   // none.
                                                   key = GetAttrib(entry, keyName, defaultKey);
                                                   return key != defaultKey && TryGetAttrib(entry, valueName, value);
                                               });
}

std::optional<FOrderedDict<std::string, FDateTime>> FXmlElementExtensions::GetChildDictDateTimeTicks(
    const FXmlElement& element, std::string_view childName, std::string_view keyName, std::string_view valueName,
    bool returnNull) {
    return ReadDict<std::string, FDateTime>(element, childName, returnNull, [&](auto& entry, auto& key, auto& value) {
        std::int64_t ticks = 0;
        if (!TryGetAttrib(entry, keyName, key) || !TryGetAttrib(entry, valueName, ticks)) return false;
        // Ticks out of range drop the entry here, whereas GetChildValue falls back to its default.
        if (!FDateTime::ValidTicks(ticks)) return false;
        // The attribute holds ticks alone, so nothing says which kind of time they are.
        value = FDateTime{ticks, FDateTimeKind::Unspecified};
        return true;
    });
}

std::optional<FOrderedDict<std::string, std::string>> FXmlElementExtensions::GetChildDictString(
    const FXmlElement& element, std::string_view childName, std::string_view keyName, std::string_view valueName,
    bool returnNull) {
    return ReadDict<std::string, std::string>(element, childName, returnNull, [&](auto& entry, auto& key, auto& value) {
        return TryGetAttrib(entry, keyName, key) && TryGetAttrib(entry, valueName, value);
    });
}

std::optional<std::vector<std::string>> FXmlElementExtensions::GetChildListString(const FXmlElement& element,
                                                                                  std::string_view childName,
                                                                                  bool returnNull) {
    const FXmlElement child = GetChild(element, childName);
    if (!child) {
        if (returnNull) return std::nullopt;
        return std::vector<std::string>();
    }
    std::vector<std::string> out;
    // An entry without text still adds an empty string, so positions in the list match those in
    // the document.
    for (FXmlElement entry : Elements(child)) out.push_back(InnerText(entry));
    return out;
}

// Calls enter on a node before its children and exit after them. For a root with children b and c
// the order is enter root, enter b, exit b, enter c, exit c, exit root. Text and comment nodes are
// visited too, not just elements.
void FXmlElementExtensions::DoDepthFirst(const FXmlElement& root, const NodeVisitor& enter, const NodeVisitor& exit) {
    // The walk follows the tree's own links instead of recursing, so that a text nested however deep (markup from
    // a server, say) cannot exhaust the stack.
    const pugi::xml_node top = root.Node();
    pugi::xml_node node = top;
    enter(root);
    for (;;) {
        // Asked after enter has run, so children that enter adds are visited as well.
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            enter(root.Wrap(node));
            continue;
        }
        for (;;) {
            // Tested before any sibling is looked up, which keeps the walk inside the root's
            // subtree.
            if (node == top) {
                exit(root);
                return;
            }
            // The node's links are read after this call, so exit must not remove the node from the
            // tree.
            exit(root.Wrap(node));
            if (pugi::xml_node next = node.next_sibling()) {
                node = next;
                enter(root.Wrap(node));
                break;
            }
            node = node.parent();
        }
    }
}

FXmlElement FXmlElementExtensions::AddChild(const FXmlElement& element, std::string_view childName,
                                            const std::optional<std::string>& text,
                                            const std::vector<FXmlAttributeValue>& attributePairs) {
    // Checked before anything is appended, so that a wrong count leaves the tree unchanged.
    CheckAttributePairs(attributePairs.size());
    // pugixml keeps qualified names, so the child takes the parent's prefix to share its namespace.
    std::string name(childName);
    const std::string_view parentName = element.Name();
    const auto colon = parentName.find(':');
    // Under a parent "a:list" the child "item" becomes "a:item"; a child name that has a colon of
    // its own is kept.
    if (colon != std::string_view::npos && name.find(':') == std::string::npos)
        name = std::string(parentName.substr(0, colon + 1)) + name;
    FXmlElement child = element.Wrap(element.Node().append_child(name.c_str()));
    // No text adds no text node, and the element is later written self-closed. Empty text does add
    // one, which gives separate opening and closing tags.
    if (text) child.Node().text().set(text->c_str());
    AddAttributes(child, attributePairs);
    return child;
}

void FXmlElementExtensions::CheckAttributePairs(std::size_t count) {
    if (count % 2 != 0) throw std::invalid_argument(cAttributePairsError);
}

// Names sit at even positions and their values right after them: "id", "7", "on", "True" make two
// attributes.
void FXmlElementExtensions::AddAttributes(const FXmlElement& element,
                                          const std::vector<FXmlAttributeValue>& attributePairs) {
    CheckAttributePairs(attributePairs.size());
    for (std::size_t i = 0; i < attributePairs.size(); i += 2)
        AppendAttribute(element, attributePairs[i].Text(), attributePairs[i + 1].Text());
}

pugi::xml_attribute FXmlElementExtensions::AppendAttribute(const FXmlElement& element, std::string_view name,
                                                           const std::string& text) {
    const std::string key(name);
    // pugixml would append a second attribute of the same name, which XML forbids. Removing the
    // old one first means the last value wins and the attribute moves to the end.
    element.Node().remove_attribute(key.c_str());
    pugi::xml_attribute attribute = element.Node().append_attribute(key.c_str());
    attribute.set_value(text.c_str());
    return attribute;
}

FXmlElement FXmlElementExtensions::AddChildList(const FXmlElement& element, std::string_view childName,
                                                const std::vector<std::optional<std::string>>& list,
                                                std::string_view entryName) {
    FXmlElement child = AddChild(element, childName);
    // An entry without a value still adds an element, so the number and order of the entries are
    // kept.
    for (const auto& entry : list) AddChild(child, entryName, entry);
    return child;
}

FXmlElement FXmlElementExtensions::AddChildList(const FXmlElement& element, std::string_view childName,
                                                const std::vector<std::string>& list, std::string_view entryName) {
    FXmlElement child = AddChild(element, childName);
    for (const auto& entry : list) AddChild(child, entryName, entry);
    return child;
}

// pugixml frees the removed node and all below it, so no handle to any of them may be used
// afterwards. A node without a parent, such as the document itself, is left alone.
void FXmlElementExtensions::RemoveFromParent(const FXmlElement& element) {
    pugi::xml_node parent = element.Node().parent();
    if (parent) parent.remove_child(element.Node());
}

// Writes the whole document that the element belongs to, not just the element. The XML declaration
// is made anew with fixed version and encoding; only a standalone attribute is carried over from
// the document's own.
std::string FXmlElementExtensions::ConvertDocToString(const FXmlElement& element, bool indent) {
    const pugi::xml_document& document = element.Document();
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-16\"";
    for (pugi::xml_node child : document.children()) {
        if (child.type() != pugi::node_declaration) continue;
        const pugi::xml_attribute standalone = child.attribute("standalone");
        if (standalone) text += std::string(" standalone=\"") + standalone.value() + "\"";
    }
    text += "?>";
    for (pugi::xml_node child : document.children()) {
        // Its replacement already stands at the start of the text.
        if (child.type() == pugi::node_declaration) continue;
        WriteNode(text, child, 0, indent);
    }
    return text;
}

}  // namespace core
