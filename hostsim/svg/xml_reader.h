// The XML under a drawing, read safely: no network, no external entities or DTDs, no
// entity expansion, a size limit, and line numbers kept for messages. Linux build only
// (xml_reader_posix.cpp, over libxml2).
#ifndef HOSTSIM_SVG_XML_READER_H
#define HOSTSIM_SVG_XML_READER_H

#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>

namespace hostsim {
namespace svg {

// Far above any real drawing (a 100,000-path drawing is about 30 MB).
constexpr std::size_t kLargestDrawingBytes = std::size_t{256} << 20;

struct XmlDocumentFree {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

// Parses the text; null with "SOURCE:LINE: what is wrong" on malformed XML, a document type
// declaration (refused outright, with any entity declarations in it), or a text past the
// limit.
XmlDocument ReadXml(const std::string& text, const std::string& source, std::string* error);

// "SOURCE:LINE: <path id="wheel">" for messages about an element.
std::string ElementPlace(const std::string& source, const xmlNode* node);
// "path#wheel", or "path (line 12)" when it has no id: a name for the art it becomes.
std::string ElementLabel(const xmlNode* node);
// The attribute's value, "" when absent.
std::string AttributeText(const xmlNode* node, const char* name);

}  // namespace svg
}  // namespace hostsim

#endif
