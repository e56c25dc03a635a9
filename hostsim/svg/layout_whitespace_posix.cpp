#include "hostsim/svg/layout_whitespace.h"

#include <cstring>
#include <vector>

#include "hostsim/svg/drawing_prep.h"

namespace hostsim {
namespace svg {
namespace {

// SVG elements whose text children are never drawn nor read. Not `a`, which may sit inside a
// text element and hold its words.
constexpr const char* kElementsWithoutCharacterData[] = {
    "svg",      "g",          "defs",     "symbol", "use",    "switch",         "path",
    "rect",     "circle",     "ellipse",  "line",   "polyline", "polygon",      "image",
    "clipPath", "mask",       "marker",   "pattern", "linearGradient", "radialGradient", "stop",
};

bool HoldsNoCharacterData(const xmlNode* element) {
  if (!IsSvgNamespace(element)) return false;
  const char* name = reinterpret_cast<const char*>(element->name);
  for (const char* known : kElementsWithoutCharacterData) {
    if (std::strcmp(name, known) == 0) return true;
  }
  return false;
}

// XML's white space: space, tab, line feed, carriage return.
bool IsBlank(const xmlChar* text) {
  if (text == nullptr) return true;
  for (; *text != 0; ++text) {
    if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
  }
  return true;
}

}  // namespace

void DropLayoutWhitespace(xmlNode* root) {
  std::vector<xmlNode*> pending{root};
  while (!pending.empty()) {
    xmlNode* element = pending.back();
    pending.pop_back();
    const bool dropBlanks = HoldsNoCharacterData(element);
    xmlNode* child = element->children;
    while (child != nullptr) {
      xmlNode* next = child->next;
      if (child->type == XML_ELEMENT_NODE) {
        pending.push_back(child);
      } else if (dropBlanks && child->type == XML_TEXT_NODE && IsBlank(child->content)) {
        xmlUnlinkNode(child);
        xmlFreeNode(child);
      }
      child = next;
    }
  }
}

}  // namespace svg
}  // namespace hostsim
