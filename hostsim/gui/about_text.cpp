/*
 * Copies the text in one pass, turning each backslash followed by n into a single line feed.
 */
#include "hostsim/gui/about_box_window.h"

namespace hostsim {

std::string AboutTextAsShown(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash that ends the text has no partner and is copied as it stands.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      shown += '\n';
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

}  // namespace hostsim
