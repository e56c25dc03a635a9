/*
 * Adds the local place to a Windows path for messages, or "unmapped" when that place is empty.
 */
#include "hostsim/system/shown_place.h"

namespace hostsim {

std::string WithShownPlace(const char* windowsPath) {
  const std::string place = ShownPlace(windowsPath);
  if (place == windowsPath) return windowsPath;
  return std::string(windowsPath) + " (here " + (place.empty() ? "unmapped" : place) + ")";
}

}  // namespace hostsim
