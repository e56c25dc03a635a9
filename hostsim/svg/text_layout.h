// A text element set as outlines, as a drawing program turns type into paths: its characters
// (white space collapsed unless xml:space keeps it), the spans inside it (tspan, a, textPath,
// and tref, which takes the characters of another element) with their own properties, the x, y, dx and dy lists that place characters, text-anchor
// over each chunk of text that starts at an absolute place, letter- and word-spacing, and
// glyphs set along a path by textPath from its startOffset. Linux build only
// (text_layout_posix.cpp, over libxml2 and TextFonts).
#ifndef HOSTSIM_SVG_TEXT_LAYOUT_H
#define HOSTSIM_SVG_TEXT_LAYOUT_H

#include <libxml/tree.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hostsim/svg/presentation.h"
#include "hostsim/svg/svg_geometry.h"
#include "hostsim/svg/text_fonts.h"

namespace hostsim {
namespace svg {

// Spans nested deeper than this inside one text element are refused.
constexpr int kDeepestTextSpans = 32;
// The characters that the drawing's texts may draw in all: each becomes a glyph's outline of
// a few dozen segments, so a drawing of text alone would otherwise grow a thousandfold.
constexpr std::size_t kMostTextCharacters = 200'000;

struct TextInput {
  const xmlNode* node = nullptr;  // the text element
  Presentation presentation;      // its properties
  // A child's properties from its parent's, as the rest of the drawing cascades them.
  std::function<Presentation(const xmlNode*, const Presentation&)> cascade;
  const std::unordered_map<std::string, xmlNode*>* ids = nullptr;  // textPath's references
  double viewportWidth = 0;   // for x and dx in percent
  double viewportHeight = 0;  // for y and dy in percent
  std::size_t* charactersLeft = nullptr;  // of kMostTextCharacters for the drawing, counted down
};

struct TextOutlines {
  PathSteps steps;         // every glyph's outline, in the text element's user space
  std::string characters;  // the text as it is drawn, white space collapsed
  std::vector<std::pair<const xmlNode*, std::string>> warnings;
  // On a refusal: the element and what is wrong.
  const xmlNode* faultNode = nullptr;
  std::string fault;
};

// False, with the fault set, when the text cannot be laid out (spans nested too deep, too
// many characters in the drawing).
bool LayTextOut(const TextInput& input, TextFonts* fonts, TextOutlines* out);

}  // namespace svg
}  // namespace hostsim

#endif
