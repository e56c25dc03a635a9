// The Windows resources of a plug-in module, whatever its platform: a Windows DLL carries them
// in its resource directory, a Linux shared object as a .res file in its ".winres" section.
#ifndef HOSTSIM_BINFMT_MODULE_RESOURCES_H
#define HOSTSIM_BINFMT_MODULE_RESOURCES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/resource.h"

namespace hostsim {

// The ELF sections that carry a module's resources on systems without Windows resources.
extern const char* const kWindowsResourcesSection;  // ".winres": the whole .res file
extern const char* const kPropertyListSection;      // ".pipl": the property list alone

// Resources of a module given as bytes; the format is told by the first bytes.
bool ParseModuleResources(const uint8_t* data, size_t size, std::vector<Resource>* resources,
                          std::string* error);

// Resources of the module file at `path` (a Windows image as LoadPeImage sees it); errors start
// with the file's name.
bool ReadModuleResources(const std::string& path, std::vector<Resource>* resources,
                         std::string* error);

}  // namespace hostsim

#endif
