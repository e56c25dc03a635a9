// The blanks that lay a drawing's markup out (the line breaks and indents between elements) taken
// out of its XML before the walk: nothing reads them, and in a drawing of a million short paths
// they are an eighth of the memory an import needs. Only under elements whose character data SVG
// never shows nor reads (groups, shapes, definitions, gradients); text, style sheets, titles and
// anything not SVG keep all of theirs. Linux build only (layout_whitespace_posix.cpp, over
// libxml2).
#ifndef HOSTSIM_SVG_LAYOUT_WHITESPACE_H
#define HOSTSIM_SVG_LAYOUT_WHITESPACE_H

#include <libxml/tree.h>

namespace hostsim {
namespace svg {

void DropLayoutWhitespace(xmlNode* root);

}  // namespace svg
}  // namespace hostsim

#endif
