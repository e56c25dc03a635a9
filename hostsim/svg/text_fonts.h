// Fonts for text set as outlines: runs of text shaped into glyphs with Pango (fonts found by
// fontconfig, as the desktop finds them), and each glyph's outline taken through cairo as
// lines and cubic curves. Hinting is off, so outlines and advances scale with the size.
// Linux build only (text_fonts_posix.cpp).
#ifndef HOSTSIM_SVG_TEXT_FONTS_H
#define HOSTSIM_SVG_TEXT_FONTS_H

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/svg/font_properties.h"
#include "hostsim/svg/svg_geometry.h"

namespace hostsim {
namespace svg {

// One glyph of a shaped run, in px at the run's font size, y down as in SVG.
struct ShapedGlyph {
  const void* font;  // the font that draws it (owned by TextFonts)
  unsigned glyph;
  std::size_t byte;  // where its cluster begins in the run's text
  double advance;
  double xOffset;
  double yOffset;
  bool unknown;  // no installed font has the character: nothing is drawn
};

class TextFonts {
 public:
  TextFonts();
  ~TextFonts();
  TextFonts(const TextFonts&) = delete;
  TextFonts& operator=(const TextFonts&) = delete;

  // The glyphs of the run (UTF-8) in the style's font, in the order they are seen (a run of
  // right-to-left script reversed). When none of the
  // families the style names is installed, `substitute` gets the first of them and the
  // family fontconfig chose in its place, once for each such family; otherwise it is left
  // as it was.
  std::vector<ShapedGlyph> Shape(const std::string& text, const TextStyle& style,
                                 std::pair<std::string, std::string>* substitute);

  // The glyph's outline at a font size of 1 px, its origin on the baseline at (0, 0).
  const PathSteps& Outline(const void* font, unsigned glyph);

 private:
  struct Pango;
  std::unique_ptr<Pango> pango_;
  std::map<std::pair<const void*, unsigned>, PathSteps> outlines_;
  std::map<std::string, bool> installed_;  // by family, as fontconfig answered
  std::set<std::string> reported_;  // families whose substitute Shape gave
  bool Installed(const std::string& family);
};

}  // namespace svg
}  // namespace hostsim

#endif
