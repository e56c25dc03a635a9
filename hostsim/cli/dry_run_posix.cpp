/*
 * Builds the scratch drive C under the system's temporary folder and points the environment
 * variable at it. The destructor puts the variable back and deletes the folder.
 */
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "hostsim/cli/dry_run.h"

namespace hostsim {

namespace {

const char kDriveCVariable[] = "GRIFONET_DRIVE_C";

}  // namespace

bool DryRunDriveC::Make(std::string* error) {
  namespace fs = std::filesystem;
  std::error_code failure;
  const fs::path temporary = fs::temp_directory_path(failure);
  // mkdtemp overwrites the six X's in place, so after the call this string is the real folder's
  // path.
  std::string pattern = (failure ? fs::path("/tmp") : temporary) / "grifonet-dry-run-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    *error = "--dry-run: cannot make a scratch folder like " + pattern;
    return false;
  }
  folder_ = pattern;
  if (!fs::create_directory(fs::path(folder_) / "GrifonetAi", failure)) {
    *error = "--dry-run: cannot make " + folder_ + "/GrifonetAi: " + failure.message();
    return false;
  }
  const char* previous = getenv(kDriveCVariable);
  // Unset and set-but-empty are different states, and the destructor restores each as it was.
  hadDriveC_ = previous != nullptr;
  // Copied, because the setenv below may invalidate the pointer getenv gave.
  if (hadDriveC_) previousDriveC_ = previous;
  setenv(kDriveCVariable, folder_.c_str(), 1);
  return true;
}

DryRunDriveC::~DryRunDriveC() {
  // Empty means that no folder was made and the variable was not changed.
  if (folder_.empty()) return;
  if (hadDriveC_) {
    setenv(kDriveCVariable, previousDriveC_.c_str(), 1);
  } else {
    unsetenv(kDriveCVariable);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace hostsim
