// The XML under a drawing, read safely: no network, no DTD loaded, no entity declared or
// substituted, limits on size, nesting and attributes, and line numbers kept for messages.
// Linux build only (xml_reader_posix.cpp, over libxml2).
#ifndef HOSTSIM_SVG_XML_READER_H
#define HOSTSIM_SVG_XML_READER_H

#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>

namespace hostsim {
namespace svg {

// Far above any real drawing (a 100,000-path drawing is about 30 MB). A single attribute
// value may take all of it (a long path's data).
constexpr std::size_t kLargestDrawingBytes = std::size_t{256} << 20;
// Real drawings nest a few dozen deep and give an element a few dozen attributes.
constexpr int kDeepestNesting = 256;
constexpr std::size_t kMostAttributesPerElement = 10'000;
// Counted while the XML is read, so that the tree never holds more: libxml2 takes some 150
// bytes an element, and a gzipped file of a few hundred KB can hold tens of millions.
constexpr std::size_t kMostElements = 4'000'000;

struct XmlDocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

// Parses the text; null with "SOURCE:LINE: what is wrong" on malformed XML, an entity
// declaration, or a text past a limit. Throws std::bad_alloc when libxml2 runs out of memory. A document type declaration is taken as a comment:
// its external DTD is never read, and declarations of elements, attributes and notations in
// its internal subset are passed over (their attribute defaults are not applied).
XmlDocument ReadXml(const std::string& text, const std::string& source, std::string* error);

// "SOURCE:LINE: <path id="wheel">" for messages about an element.
std::string ElementPlace(const std::string& source, const xmlNode* node);
// "path#wheel", or "path (line 12)" when it has no id: a name for the art it becomes.
std::string ElementLabel(const xmlNode* node);
// The attribute's value, "" when absent.
std::string AttributeText(const xmlNode* node, const char* name);
// An attribute's value where the tree holds it, when that is one text node (an attribute
// without entity references: nearly all of them); null when it must be joined from several.
const char* AttributeTextInPlace(const xmlAttr* attribute);

}  // namespace svg
}  // namespace hostsim

#endif
