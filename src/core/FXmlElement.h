#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string_view>

namespace core {

/// A handle on one element of a parsed XML document. It shares ownership of the document, so an element that a
/// loader keeps stays valid after the code that parsed the text has gone.
class FXmlElement {
public:
    /// Comments, processing instructions and the declaration are kept, as the document had them.
    static constexpr unsigned cParseOptions =
        pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

    FXmlElement() = default;
    FXmlElement(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
        : mDocument(std::move(document)), mNode(node) {}

    /// A new, empty document of its own with no root yet; the handle points at the document node.
    static FXmlElement NewDocument() {
        auto document = std::make_shared<pugi::xml_document>();
        pugi::xml_node node = *document;
        return FXmlElement(std::move(document), node);
    }

    explicit operator bool() const { return mDocument && mNode; }
    bool IsElement() const { return mNode.type() == pugi::node_element; }

    pugi::xml_node Node() const { return mNode; }
    std::string_view Name() const { return mNode.name(); }
    pugi::xml_document& Document() const { return *mDocument; }
    const std::shared_ptr<pugi::xml_document>& DocumentRef() const { return mDocument; }

    /// Another node of the same document, sharing its ownership.
    FXmlElement Wrap(pugi::xml_node node) const { return node ? FXmlElement(mDocument, node) : FXmlElement(); }
    FXmlElement Parent() const { return Wrap(mNode.parent()); }

    bool operator==(const FXmlElement& other) const { return mNode == other.mNode; }

private:
    std::shared_ptr<pugi::xml_document> mDocument;
    pugi::xml_node mNode;
};

}  // namespace core
