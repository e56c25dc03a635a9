/*
 * Looks beside the program first and in the install tree's lib folder second, so a build's own
 * copy wins over an installed one.
 */
#include "hostsim/system/installed_file.h"

#include <filesystem>
#include <system_error>

#include "hostsim/system/self_path.h"

namespace hostsim {

std::string InstalledFile(const std::string& relative) {
  namespace fs = std::filesystem;
  const fs::path folder = ExecutableFolder();
  const fs::path beside = folder / relative;
  // PREFIX/lib/grifonet seen from PREFIX/bin, as cmake/install.cmake installs.
  const fs::path installed = folder.parent_path() / "lib" / "grifonet" / relative;
  // With an error_code, exists does not throw; a place that cannot be examined counts as absent.
  std::error_code failure;
  const bool useInstalled = !fs::exists(beside, failure) && fs::exists(installed, failure);
  return (useInstalled ? installed : beside).lexically_normal().make_preferred().string();
}

}  // namespace hostsim
