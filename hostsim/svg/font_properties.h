// The properties that set text: the font (family list, size, weight, style, stretch, and the
// "font" shorthand over them), the anchor of each line, and the spacing of letters and words.
// All of them are inherited; sizes are kept as computed CSS pixels, so "em" and percentages
// are taken of the parent's font size where they are declared.
#ifndef HOSTSIM_SVG_FONT_PROPERTIES_H
#define HOSTSIM_SVG_FONT_PROPERTIES_H

#include <string>
#include <vector>

namespace hostsim {
namespace svg {

enum class FontSlant { kNormal, kOblique, kItalic };
enum class TextAnchor { kStart, kMiddle, kEnd };

// The font size that "medium" and a drawing without any font size get, in px.
constexpr double kMediumFontSizePx = 12.0;

struct TextStyle {
  std::string fontFamily = "sans-serif";  // the family list as written: "'DejaVu Sans', sans-serif"
  double fontSizePx = kMediumFontSizePx;
  int fontWeight = 400;  // 1 to 1000
  FontSlant fontStyle = FontSlant::kNormal;
  int fontStretch = 4;  // ultra-condensed (0) to ultra-expanded (8), normal 4
  TextAnchor anchor = TextAnchor::kStart;
  double letterSpacingPx = 0.0;
  double wordSpacingPx = 0.0;
};

// A length in px: an absolute unit (px, pt, pc, in, cm, mm, q), em and ex of `emPx`, a
// percentage of `percentOfPx`, or a bare number (px).
bool ParseCssLength(const std::string& text, double emPx, double percentOfPx, double* out);

// Each reader takes a trimmed value (never "inherit": the cascade takes that from the parent)
// and the parent's style for relative values; false when the value does not parse.
bool ParseFontFamily(const std::string& value, std::string* out);
bool ParseFontSize(const std::string& value, double parentSizePx, double* out);
bool ParseFontWeight(const std::string& value, int parentWeight, int* out);
bool ParseFontStyle(const std::string& value, FontSlant* out);
bool ParseFontStretch(const std::string& value, int* out);
bool ParseTextAnchor(const std::string& value, TextAnchor* out);
// letter-spacing and word-spacing: "normal" or a length, "em" of the element's own font size.
bool ParseSpacing(const std::string& value, double fontSizePx, double* out);

// The keyword of a font-style and of a font-stretch (0 to 8).
const char* FontStyleKeyword(FontSlant slant);
const char* FontStretchKeyword(int stretch);

// The "font" shorthand: [style] [variant] [weight] [stretch] size[/line-height] family. Sets
// every font property it covers, those it leaves out to their initial values.
bool ParseFontShorthand(const std::string& value, const TextStyle& parent, TextStyle* out);

// The families of a list, unquoted, in order: "'DejaVu Sans', serif" gives DejaVu Sans, serif.
std::vector<std::string> FontFamilies(const std::string& list);
// serif, sans-serif, monospace, cursive, fantasy, system-ui: a family that stands for a kind.
bool IsGenericFamily(const std::string& family);

}  // namespace svg
}  // namespace hostsim

#endif
