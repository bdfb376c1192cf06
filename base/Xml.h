#pragma once
// Read-only XML helpers over pugixml. Documents are parsed from text only: no DTD is processed
// and no entity other than the five predefined ones and character references is expanded, so
// nothing outside the text is ever read.
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace base {

class XmlError : public std::runtime_error {
 public:
  XmlError(const std::string& message, size_t offset)
      : std::runtime_error(message), offset_(offset) {}
  size_t offset() const { return offset_; }  // byte offset of the fault in the text

 private:
  size_t offset_;
};

// A view of one element; valid while its XmlDocument lives. A default or missing element is
// empty (false): its accessors return empty results.
class XmlElement {
 public:
  XmlElement() = default;
  explicit XmlElement(pugi::xml_node node) : node_(node) {}

  explicit operator bool() const { return node_.type() == pugi::node_element; }
  std::string Name() const;
  std::optional<std::string> Attribute(std::string_view name) const;
  std::string AttributeOr(std::string_view name, std::string_view fallback) const;
  // Concatenated text and CDATA of the element's direct children.
  std::string Text() const;
  // The first child element with that name (any child when name is empty).
  XmlElement Child(std::string_view name = {}) const;
  // Text() of the first child with that name; nullopt when there is none.
  std::optional<std::string> ChildText(std::string_view name) const;
  // Child elements in document order, all or only those with that name.
  std::vector<XmlElement> Children(std::string_view name = {}) const;
  // Attribute names and values in document order.
  std::vector<std::pair<std::string, std::string>> Attributes() const;
  pugi::xml_node node() const { return node_; }

 private:
  pugi::xml_node node_;
};

class XmlDocument {
 public:
  // Throws XmlError with pugixml's description and the offset.
  static XmlDocument Parse(std::string_view text);
  // nullopt on failure; the description goes to *error when given.
  static std::optional<XmlDocument> TryParse(std::string_view text, std::string* error = nullptr);

  XmlElement Root() const;  // the document element

 private:
  XmlDocument() = default;
  std::shared_ptr<pugi::xml_document> doc_;
};

}  // namespace base
