// Where grifonet-host finds the files that come with it: the module and the stand-in
// companion. A build keeps them beside the program (build/linux/GrifonetAi_CS4_CS5.aip,
// build/linux/companion/Quillane.exe); `make install` puts the program into PREFIX/bin and
// them into PREFIX/lib/grifonet (the install rules of cmake/install.cmake).
#ifndef HOSTSIM_SYSTEM_INSTALLED_FILE_H
#define HOSTSIM_SYSTEM_INSTALLED_FILE_H

#include <string>

namespace hostsim {

// The local path of a file that comes with the program, given relative to its folder with '/'
// between names ("companion/Quillane.exe"): beside the program when it is there, else in
// ../lib/grifonet from the program's folder when it is there, else beside the program (so
// that a message names the place a build keeps it).
std::string InstalledFile(const std::string& relative);

}  // namespace hostsim

#endif
