// SVG drawings into the host's document.
//
// Geometry: a CSS pixel is 0.75 pt; the host's y axis points up from the bottom-left corner
// of the canvas, so a point lands at (0.75 x, canvas height - 0.75 y) in points, x and y
// being its SVG coordinates after the viewBox and every transform. The canvas is the outer
// svg element's width and height (or its viewBox when they are missing).
//
// Art: an element's subpaths become paths in one compound path (type 3); g, a, switch,
// nested svg and use become groups (type 1); text, images and the other rendered elements
// become art the export skips; elements hidden with display none are left out, and so are
// definitions (defs, symbol, gradients, ...) except where use draws them.
//
// Read by the Linux build (libxml2 and the SVG++ parsing library); the Windows build
// refuses .svg and points to 'grifonet-host convert' on Linux.
#ifndef HOSTSIM_SVG_SVG_IMPORT_H
#define HOSTSIM_SVG_SVG_IMPORT_H

#include <string>

#include "hostsim/document.h"

namespace hostsim {

// Replace the document with the drawing's; false with "SOURCE:LINE: <element>: what" and
// the document untouched.
bool ImportSvgText(const std::string& text, const std::string& source, Document* document, std::string* error);
bool ImportSvgFile(const std::string& path, Document* document, std::string* error);

}  // namespace hostsim

#endif
