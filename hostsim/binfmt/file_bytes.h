// Whole files read into memory, for the binary readers.
#ifndef HOSTSIM_BINFMT_FILE_BYTES_H
#define HOSTSIM_BINFMT_FILE_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

// The largest module file that is read; a module of this interface is a small fraction of it.
constexpr uint64_t kModuleFileLimit = 256ull * 1024 * 1024;

// Reads the module file at `path` (a regular file of at most kModuleFileLimit bytes); on
// failure `error` says which file and why.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// The last component of a path, after the last '/' or '\', for messages.
std::string FileNameOf(const std::string& path);

}  // namespace hostsim

#endif
