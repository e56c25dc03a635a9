// The drawing's XML made ready for the walk over it: SVG's namespace taken where the file
// forgot it, attribute values in the forms SVG allows but the grammar reader does not take
// (blanks around a length, an empty length, numbers run together in a transform), and the
// ids and style sheets collected. Linux build only (drawing_prep_posix.cpp, over libxml2).
#ifndef HOSTSIM_SVG_DRAWING_PREP_H
#define HOSTSIM_SVG_DRAWING_PREP_H

#include <libxml/tree.h>

#include <string>
#include <unordered_map>

#include "hostsim/svg/css.h"

namespace hostsim {
namespace svg {

constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";

struct PreparedDrawing {
  std::unordered_map<std::string, xmlNode*> ids;  // the first element of each id
  StyleSheet sheet;  // every <style> of the drawing, in order
};

// A drawing written without xmlns is taken as SVG all the same.
void AdoptSvgNamespace(xmlNode* root);
bool IsSvgNamespace(const xmlNode* node);

void PrepareDrawing(xmlNode* root, PreparedDrawing* out);

// "translate(-1.5-2)" as "translate(-1.5 -2)", ".5.5" as ".5 .5": numbers that SVG lets run
// together, apart.
std::string SeparateNumbers(const std::string& text);

}  // namespace svg
}  // namespace hostsim

#endif
