// A file's kind by its name, as the commands tell drawings, documents and pictures apart.
#ifndef HOSTSIM_SYSTEM_FILE_EXTENSION_H
#define HOSTSIM_SYSTEM_FILE_EXTENSION_H

#include <string>

namespace hostsim {

// ".svg" for "Cut.SVG", "" for "cut" or "my.folder/cut": the last dot of the file's own name on.
std::string LowerExtension(const std::string& path);

}  // namespace hostsim

#endif
