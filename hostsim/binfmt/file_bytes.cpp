#include "hostsim/binfmt/file_bytes.h"

#include <fstream>
#include <limits>

namespace hostsim {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = FileNameOf(path) + ": cannot open " + path;
    return false;
  }
  file.seekg(0, std::ios::end);
  std::streamoff size = file.tellg();
  file.seekg(0, std::ios::beg);
  if (size < 0 || static_cast<uint64_t>(size) > std::numeric_limits<size_t>::max() ||
      size > std::numeric_limits<std::streamsize>::max()) {
    *error = FileNameOf(path) + ": cannot read " + path;
    return false;
  }
  bytes->resize(static_cast<size_t>(size));
  if (size > 0)
    file.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(size));
  if (!file) {
    *error = FileNameOf(path) + ": cannot read " + path;
    return false;
  }
  return true;
}

std::string FileNameOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace hostsim
