// The colour keywords CSS knows: the named colours and the system colours.
#ifndef HOSTSIM_SVG_COLOR_NAMES_H
#define HOSTSIM_SVG_COLOR_NAMES_H

#include <string_view>

namespace hostsim {
namespace svg {

// Whether the word, in lower case, names a colour (none of them is transparent).
bool IsColorName(std::string_view lowerWord);

}  // namespace svg
}  // namespace hostsim

#endif
