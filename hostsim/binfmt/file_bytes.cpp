/*
 * Reads a module file whole through ReadInputFile, which is given the size limit, and cuts paths
 * to their last component.
 */
#include "hostsim/binfmt/file_bytes.h"

#include "hostsim/system/input_file.h"

namespace hostsim {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::string text;
  if (!ReadInputFile(path, kModuleFileLimit, &text, error)) return false;
  bytes->assign(text.begin(), text.end());
  return true;
}

std::string FileNameOf(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  // A path that ends in a slash gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace hostsim
