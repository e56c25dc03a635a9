/*
 * Answers whether a word is a CSS colour keyword by comparing it with two constant tables, one of
 * named colours and one of system colours. IsColorName passes the word to Listed for the first
 * table and, only when that finds nothing, for the second. The tables hold lower-case text and
 * nothing here folds case or trims, so the caller has to do both first. The answer is yes or no;
 * no colour value is looked up.
 */
#include "hostsim/svg/color_names.h"

#include <cstddef>

namespace hostsim {
namespace svg {

namespace {

// The named colours, in lower case.
const char* const kNamedColors[] = {
    "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black", "blanchedalmond",
    "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse", "chocolate", "coral",
    "cornflowerblue", "cornsilk", "crimson", "cyan", "darkblue", "darkcyan", "darkgoldenrod", "darkgray",
    "darkgreen", "darkgrey", "darkkhaki", "darkmagenta", "darkolivegreen", "darkorange", "darkorchid", "darkred",
    "darksalmon", "darkseagreen", "darkslateblue", "darkslategray", "darkslategrey", "darkturquoise",
    "darkviolet", "deeppink", "deepskyblue", "dimgray", "dimgrey", "dodgerblue", "firebrick", "floralwhite",
    "forestgreen", "fuchsia", "gainsboro", "ghostwhite", "gold", "goldenrod", "gray", "green", "greenyellow",
    "grey", "honeydew", "hotpink", "indianred", "indigo", "ivory", "khaki", "lavender", "lavenderblush",
    "lawngreen", "lemonchiffon", "lightblue", "lightcoral", "lightcyan", "lightgoldenrodyellow", "lightgray",
    "lightgreen", "lightgrey", "lightpink", "lightsalmon", "lightseagreen", "lightskyblue", "lightslategray",
    "lightslategrey", "lightsteelblue", "lightyellow", "lime", "limegreen", "linen", "magenta", "maroon",
    "mediumaquamarine", "mediumblue", "mediumorchid", "mediumpurple", "mediumseagreen", "mediumslateblue",
    "mediumspringgreen", "mediumturquoise", "mediumvioletred", "midnightblue", "mintcream", "mistyrose",
    "moccasin", "navajowhite", "navy", "oldlace", "olive", "olivedrab", "orange", "orangered", "orchid",
    "palegoldenrod", "palegreen", "paleturquoise", "palevioletred", "papayawhip", "peachpuff", "peru", "pink",
    "plum", "powderblue", "purple", "rebeccapurple", "red", "rosybrown", "royalblue", "saddlebrown", "salmon",
    "sandybrown", "seagreen", "seashell", "sienna", "silver", "skyblue", "slateblue", "slategray", "slategrey",
    "snow", "springgreen", "steelblue", "tan", "teal", "thistle", "tomato", "turquoise", "violet", "wheat",
    "white", "whitesmoke", "yellow", "yellowgreen",
};

// The system colours, the current ones and those kept for old style sheets, in lower case.
const char* const kSystemColors[] = {
    "accentcolor", "accentcolortext", "activetext", "buttonborder", "buttonface", "buttontext", "canvas",
    "canvastext", "field", "fieldtext", "graytext", "highlight", "highlighttext", "linktext", "mark", "marktext",
    "selecteditem", "selecteditemtext", "visitedtext", "activeborder", "activecaption", "appworkspace",
    "background", "buttonhighlight", "buttonshadow", "captiontext", "inactiveborder", "inactivecaption",
    "inactivecaptiontext", "infobackground", "infotext", "menu", "menutext", "scrollbar", "threeddarkshadow",
    "threedface", "threedhighlight", "threedlightshadow", "threedshadow", "window", "windowframe", "windowtext",
};

// N is deduced from the array passed in, so one body serves both tables and an entry added to
// either is searched without a count to update.
template <std::size_t N>
bool Listed(const char* const (&names)[N], std::string_view word) {
  for (const char* name : names) {
    // The whole word has to match, length included: "blue" does not stop at "blueviolet", and
    // "Red" or " red" matches nothing.
    if (word == name) return true;
  }
  // An empty word ends up here too, since neither table has an empty entry.
  return false;
}

}  // namespace

// Words such as "none" and "currentcolor" are in neither table and give false, so a caller that
// accepts them has to test for them itself.
bool IsColorName(std::string_view lowerWord) {
  return Listed(kNamedColors, lowerWord) || Listed(kSystemColors, lowerWord);
}

}  // namespace svg
}  // namespace hostsim
