// grifonet-host setup: C:\GrifonetAi with the companion program in it, as a person installs
// the real one next to the real host.
#include <cstdio>

#include "hostsim/cli/commands.h"
#include "hostsim/system/companion_install.h"
#include "hostsim/system/installed_file.h"
#include "hostsim/system/shown_place.h"

namespace hostsim {

int RunSetupCommand(const CommandLine& line) {
  auto option = line.options.find("companion");
  const std::string companion = option != line.options.end() ? option->second : InstalledFile("companion/Quillane.exe");
  std::string installedAt;
  std::string error;
  if (!InstallCompanion(companion, &installedAt, &error)) return Fail(kExitFailed, error);
  const std::string windowsPath = std::string(kCompanionFolderPath) + "\\Quillane.exe";
  std::printf("Companion program installed as %s (%s)\n", ShownPlace(windowsPath.c_str()).c_str(), windowsPath.c_str());
  return kExitDone;
}

}  // namespace hostsim
