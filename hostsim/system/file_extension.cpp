/*
 * Finds the last dot after the last separator, so a dot in a folder's name does not count, and
 * lowers the letters for plain comparison.
 */
#include "hostsim/system/file_extension.h"

#include <boost/algorithm/string/case_conv.hpp>

namespace hostsim {

std::string LowerExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return boost::to_lower_copy(path.substr(dot));
}

}  // namespace hostsim
