/*
 * Edits a libxml2 tree in place and gathers its ids and style sheets. PrepareDrawing visits each
 * element once, tidies its attributes through PrepareAttributes and SeparateNumbers, then records
 * its id and any style text. Style elements are recognised only in SVG's namespace, so a drawing
 * without one has to go through AdoptSvgNamespace first. The collected ids point into the tree and
 * are good only while those nodes live. Both walks keep their own stack, so deep nesting does not
 * use up the call stack.
 */
#include "hostsim/svg/drawing_prep.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <cctype>
#include <cstring>
#include <vector>

#include "hostsim/svg/xml_reader.h"

namespace hostsim {
namespace svg {

namespace {

// XML's white space, which an attribute's value may carry around a length.
constexpr char kXmlBlanks[] = " \t\r\n";

const xmlChar* Name(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// Attributes whose value is one length: blanks around it are allowed, and an empty one is as
// good as none.
const char* const kLengthAttributes[] = {"x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2"};

bool IsLengthAttribute(const xmlAttr* attribute) {
  // A prefixed attribute such as "a:width" belongs to another vocabulary and is left alone.
  if (attribute->ns != nullptr) return false;
  for (const char* name : kLengthAttributes) {
    if (std::strcmp(Text(attribute->name), name) == 0) return true;
  }
  return false;
}

std::string ValueOf(const xmlAttr* attribute) {
  // libxml2 hands over an allocated copy, which has to be released with xmlFree once the string
  // has its own.
  xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
  std::string out = value != nullptr ? Text(value) : "";
  xmlFree(value);
  return out;
}

void PrepareAttributes(xmlNode* node) {
  xmlAttr* attribute = node->properties;
  while (attribute != nullptr) {
    // Read before any change, because xmlRemoveProp frees the attribute and its link with it.
    xmlAttr* next = attribute->next;
    if (IsLengthAttribute(attribute)) {
      const std::string value = ValueOf(attribute);
      const std::string trimmed = boost::trim_copy_if(value, boost::is_any_of(kXmlBlanks));
      if (trimmed.empty()) {
        xmlRemoveProp(attribute);
      } else if (trimmed != value) {
        // " 10 " is written back as "10"; a value that needs no trimming is not touched.
        xmlSetProp(node, attribute->name, Name(trimmed.c_str()));
      }
    } else if (attribute->ns == nullptr && std::strcmp(Text(attribute->name), "transform") == 0) {
      const std::string value = ValueOf(attribute);
      const std::string separated = SeparateNumbers(value);
      if (separated != value) xmlSetProp(node, attribute->name, Name(separated.c_str()));
    }
    attribute = next;
  }
}

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && std::strcmp(Text(node->name), name) == 0 && IsSvgNamespace(node);
}

void AddStyleSheet(const xmlNode* style, StyleSheet* sheet) {
  const std::string type = AttributeText(style, "type");
  // An empty type counts as CSS; with any type but "text/css" the text never reaches the sheet.
  if (!type.empty() && type != "text/css") return;
  std::string text;
  // The pieces are joined before parsing, since one rule may run from plain text into a CDATA
  // section.
  for (const xmlNode* child = style->children; child != nullptr; child = child->next) {
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content != nullptr) {
      text += Text(child->content);
    }
  }
  sheet->Add(text);
}

}  // namespace

void AdoptSvgNamespace(xmlNode* root) {
  if (root->ns != nullptr) return;
  // The null prefix makes this the default namespace, declared on the root and freed with the
  // tree.
  xmlNs* ns = xmlNewNs(root, Name(kSvgNamespace), nullptr);
  std::vector<xmlNode*> stack{root};
  while (!stack.empty()) {
    xmlNode* node = stack.back();
    stack.pop_back();
    // Elements that already have a namespace keep it, but the walk still goes on into their
    // children.
    if (node->ns == nullptr) node->ns = ns;
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
      if (child->type == XML_ELEMENT_NODE) stack.push_back(child);
    }
  }
}

bool IsSvgNamespace(const xmlNode* node) {
  return node->ns != nullptr && node->ns->href != nullptr && std::strcmp(Text(node->ns->href), kSvgNamespace) == 0;
}

void PrepareDrawing(xmlNode* root, PreparedDrawing* out) {
  // In document order, so that the first element of an id wins and style sheets keep their
  // order.
  std::vector<xmlNode*> stack{root};
  while (!stack.empty()) {
    xmlNode* node = stack.back();
    stack.pop_back();
    PrepareAttributes(node);
    const std::string id = AttributeText(node, "id");
    // emplace leaves an existing entry as it is, so a repeated id keeps its first element.
    if (!id.empty()) out->ids.emplace(id, node);
    if (IsElement(node, "style")) AddStyleSheet(node, &out->sheet);
    std::vector<xmlNode*> children;
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
      if (child->type == XML_ELEMENT_NODE) children.push_back(child);
    }
    // Pushed in reverse, so the first child is popped next and its whole subtree is done before
    // its sibling.
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
}

std::string SeparateNumbers(const std::string& text) {
  std::string out;
  // Room for a few added spaces; the string grows if more are needed.
  out.reserve(text.size() + 8);
  bool inNumber = false;
  bool seenPoint = false;
  bool seenExponent = false;
  char previous = ' ';
  for (char c : text) {
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    // In "-1.5-2" the first sign opens a number and stays, while the second meets one in progress
    // and gets a space before it. In "1e-5" the sign follows the "e" and belongs to the exponent.
    if ((c == '-' || c == '+') && inNumber && previous != 'e' && previous != 'E') {
      out += ' ';
      // inNumber stays set, but the point is forgotten, so "1-.5" becomes "1 -.5" and the new
      // number may have its own point.
      seenPoint = seenExponent = false;
    } else if (c == '.' && inNumber && (seenPoint || seenExponent)) {
      // An exponent takes no point, so "1e5.5" becomes "1e5 .5".
      out += ' ';
      seenExponent = false;
    } else if ((c == 'e' || c == 'E') && inNumber) {
      seenExponent = true;
    } else if (!digit && c != '.' && c != '-' && c != '+') {
      inNumber = false;
      seenPoint = seenExponent = false;
    }
    if (digit || c == '.') inNumber = true;
    if (c == '.') seenPoint = true;
    out += c;
    previous = c;
  }
  return out;
}

}  // namespace svg
}  // namespace hostsim
