/*
 * Judges the form of a number's text and words the two refusals, apart from the template that
 * converts it.
 */
#include "hostsim/text/whole_number.h"

namespace hostsim {

bool LooksLikeWholeNumber(std::string_view text) {
  // "-" alone fails, as its size 1 is not above 1, and "5-3" fails at its second character.
  const std::size_t digits = !text.empty() && text.front() == '-' ? 1 : 0;
  return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string_view::npos;
}

std::string NotAWholeNumberMessage(std::string_view text) {
  return "\"" + std::string(text) + "\" is not a whole number";
}

std::string OutsideBoundsMessage(std::string_view text, const std::string& lowest, const std::string& highest) {
  return std::string(text) + " is outside " + lowest + " to " + highest;
}

}  // namespace hostsim
