/*
 * Takes the shown place straight from the drive C mapping, MapWindowsPath.
 */
#include "common/drive_c.h"
#include "hostsim/system/shown_place.h"

namespace hostsim {

std::string ShownPlace(const char* windowsPath) { return MapWindowsPath(windowsPath); }

}  // namespace hostsim
