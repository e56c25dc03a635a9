// Where a fixed Windows path of drive C lies for the person at the machine, for messages:
// on Linux the file of the folder that stands for drive C; under Wine the Unix file that the
// prefix's drive holds it as; on Windows itself the path as it is.
#ifndef HOSTSIM_SYSTEM_SHOWN_PLACE_H
#define HOSTSIM_SYSTEM_SHOWN_PLACE_H

#include <string>

namespace hostsim {

// The local place of the path; the path itself when it has no other ("" when it cannot be
// mapped at all).
std::string ShownPlace(const char* windowsPath);

// "C:\GrifonetAi (here /home/me/.wine/drive_c/GrifonetAi)", or the path alone when it has no
// other place.
std::string WithShownPlace(const char* windowsPath);

}  // namespace hostsim

#endif
