// Whole files read into memory, for the binary readers.
#ifndef HOSTSIM_BINFMT_FILE_BYTES_H
#define HOSTSIM_BINFMT_FILE_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

// Reads the file at `path`; on failure `error` says which file and why.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);

// The last component of a path, after the last '/' or '\', for messages.
std::string FileNameOf(const std::string& path);

}  // namespace hostsim

#endif
