#include "hostsim/system/companion_install.h"

#include <filesystem>
#include <system_error>

#include "common/drive_c.h"

namespace hostsim {

const char kCompanionFolderPath[] = "C:\\GrifonetAi";
const char kPlotFileWindowsPath[] = "C:\\GrifonetAi\\VarselAi.plt";
const char kReportWindowsPath[] = "C:\\GrifonetAi\\VarselAi.report.txt";
const char kPreviewWindowsPath[] = "C:\\GrifonetAi\\VarselAi.preview.svg";

std::string LocalPath(const char* windowsPath) { return MapWindowsPath(windowsPath); }

bool InstallCompanion(const std::string& companionProgram, std::string* installedAt, std::string* error) {
  namespace fs = std::filesystem;
  const std::string folder = LocalPath(kCompanionFolderPath);
  if (folder.empty()) {
    *error = "no folder stands for drive C (set GRIFONET_DRIVE_C to an absolute path)";
    return false;
  }
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (failure) {
    *error = folder + ": cannot make the folder: " + failure.message();
    return false;
  }
  if (!fs::is_regular_file(companionProgram, failure)) {
    *error = companionProgram + ": no companion program there";
    return false;
  }
  const fs::path target = fs::path(folder) / "Quillane.exe";
  fs::copy_file(companionProgram, target, fs::copy_options::overwrite_existing, failure);
  if (failure) {
    *error = target.string() + ": cannot install the companion program: " + failure.message();
    return false;
  }
  *installedAt = target.string();
  return true;
}

}  // namespace hostsim
