/*
 * Loads XML text into a pugixml tree and reads elements from it. Parse and TryParse use the same
 * options and both demand a document element; the first throws on failure, the second returns
 * nullopt. Root gives a light view into the tree, from which the accessors walk on and copy names
 * and values into strings. Copies of a document share one tree.
 */
#include "base/Xml.h"

#include <algorithm>

namespace base {

std::string XmlElement::Name() const { return node_.name(); }

std::optional<std::string> XmlElement::Attribute(std::string_view name) const {
  // The first attribute with the name wins. One that is present but empty gives an empty string,
  // not nullopt.
  for (pugi::xml_attribute a : node_.attributes())
    if (name == a.name()) return std::string(a.value());
  return std::nullopt;
}

std::string XmlElement::AttributeOr(std::string_view name, std::string_view fallback) const {
  auto value = Attribute(name);
  return value ? *value : std::string(fallback);
}

// Text inside nested elements is left out: <a>x<b>y</b>z</a> gives "xz" for a.
std::string XmlElement::Text() const {
  std::string out;
  for (pugi::xml_node child : node_.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
  return out;
}

XmlElement XmlElement::Child(std::string_view name) const {
  // The type is tested as well as the name, since a processing instruction such as <?item?> also
  // has a name that could match.
  for (pugi::xml_node child : node_.children())
    if (child.type() == pugi::node_element && (name.empty() || name == child.name())) return XmlElement(child);
  return XmlElement();
}

std::optional<std::string> XmlElement::ChildText(std::string_view name) const {
  XmlElement child = Child(name);
  // Keeps a missing child (nullopt) apart from one without text (an empty string).
  if (!child) return std::nullopt;
  return child.Text();
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
  std::vector<XmlElement> out;
  for (pugi::xml_node child : node_.children())
    if (child.type() == pugi::node_element && (name.empty() || name == child.name())) out.emplace_back(child);
  return out;
}

std::vector<std::pair<std::string, std::string>> XmlElement::Attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (pugi::xml_attribute a : node_.attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

namespace {

// The parser reports a fault at the end of a truncated text one past that end.
size_t FaultOffset(const pugi::xml_parse_result& result, std::string_view text) {
  // An offset of 3 reported for a text of 2 bytes becomes 2, so callers can use it as a position
  // in the text.
  return std::min(static_cast<size_t>(result.offset), text.size());
}

// Comments and processing instructions stay in the tree, so a reader that requires an element's
// children to be elements sees them; the accessors above skip them.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

}  // namespace

std::optional<XmlDocument> XmlDocument::TryParse(std::string_view text, std::string* error) {
  XmlDocument doc;
  // The tree lives on the heap, so views into it stay valid when the XmlDocument itself is moved
  // or copied.
  doc.doc_ = std::make_shared<pugi::xml_document>();
  // Entity references beyond the predefined ones stay as text, DTDs are skipped.
  pugi::xml_parse_result result =
      doc.doc_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) {
    if (error) *error = std::string(result.description()) + " at offset " + std::to_string(FaultOffset(result, text));
    return std::nullopt;
  }
  if (!doc.doc_->document_element()) {
    if (error) *error = "No document element";
    return std::nullopt;
  }
  return doc;
}

XmlDocument XmlDocument::Parse(std::string_view text) {
  XmlDocument doc;
  doc.doc_ = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result result =
      doc.doc_->load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) throw XmlError(result.description(), FaultOffset(result, text));
  // Root relies on this check: a document that leaves here has an element to return.
  if (!doc.doc_->document_element()) throw XmlError("No document element", 0);
  return doc;
}

XmlElement XmlDocument::Root() const { return XmlElement(doc_->document_element()); }

}  // namespace base
