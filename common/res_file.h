// Reader of compiled resource files (.res, as resource compilers write them): a sequence of
// resource headers, each followed by its data, each aligned to 4 bytes.
#ifndef COMMON_RES_FILE_H
#define COMMON_RES_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/resource.h"

namespace hostsim {

// Appends the file's resources, in file order, skipping the empty entry that opens a 32-bit
// .res file.
bool ParseResFile(const uint8_t* data, size_t size, std::vector<Resource>* resources,
                  std::string* error);

}  // namespace hostsim

#endif
