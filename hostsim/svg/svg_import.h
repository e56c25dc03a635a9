// SVG drawings into the host's document.
//
// Geometry: a CSS pixel is 0.75 pt; the host's y axis points up from the bottom-left corner
// of the canvas, so a point lands at (0.75 x, canvas height - 0.75 y) in points, x and y
// being its SVG coordinates after the viewBox and every transform. The canvas is the outer
// svg element's width and height; a size in percent or a missing one is taken of its viewBox
// (or of a default 300 x 150 px canvas without one), with a warning.
//
// Art: an element's subpaths become paths in one compound path (type 3); g, a, switch,
// nested svg and use become groups (type 1); a text element becomes the outlines of its
// glyphs, one compound path named by its characters (or text art the export skips, when
// asked to keep text); images and the other rendered elements become art the export skips. What a renderer does not show is left out: elements with
// display none, visibility hidden or opacity 0 (from attributes, style attributes or style
// sheets), definitions (defs, symbol, gradients, ...) except where use draws them, and what
// a clip path clips away. Markers are drawn at the vertices of paths, lines, polylines and
// polygons, each as a group of paths beside the shape's own compound path.
//
// Read by the Linux build (libxml2 and the SVG++ parsing library); the Windows build
// refuses .svg and points to 'grifonet-host convert' on Linux.
#ifndef HOSTSIM_SVG_SVG_IMPORT_H
#define HOSTSIM_SVG_SVG_IMPORT_H

#include <string>
#include <vector>

#include "hostsim/document/document.h"

namespace hostsim {

struct SvgImportOptions {
  // Text stays text art, which the cut skips, instead of becoming outlines; a warning counts it.
  bool keepText = false;
};

// Replace the document with the drawing's (its text, or the text gzipped as in .svgz); false
// with "SOURCE:LINE: <element>: what" and the document untouched. What was drawn other than
// the file says, or left out although the file asks for it (an assumed size, a use of a
// missing element), comes back in `warnings`, one "SOURCE:LINE: <element>: what" each; then,
// once for the whole drawing ("SOURCE: what"), what it shows that the cut does not take
// (images, text, foreign objects, pattern and gradient fills) counted by kind, and its wide
// and dashed strokes.
// Throws std::bad_alloc when memory runs out, with the document untouched.
bool ImportSvgText(const std::string& text, const std::string& source, Document* document, std::string* error,
                   std::vector<std::string>* warnings = nullptr, const SvgImportOptions& options = {});
// The same for a file, read only when it is a regular file within the size limit.
bool ImportSvgFile(const std::string& path, Document* document, std::string* error,
                   std::vector<std::string>* warnings = nullptr, const SvgImportOptions& options = {});

}  // namespace hostsim

#endif
