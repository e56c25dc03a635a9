// grifonet-host setup: C:\GrifonetAi with the companion program in it, as a person installs
// the real one next to the real host.
#include <cstdio>

#include "hostsim/cli/commands.h"
#include "hostsim/companion_install.h"
#include "hostsim/self_path.h"

namespace hostsim {

int RunSetupCommand(const CommandLine& line) {
  auto option = line.options.find("companion");
#ifdef _WIN32
  const std::string companion = option != line.options.end() ? option->second : ExecutableFolder() + "\\companion\\Quillane.exe";
#else
  const std::string companion = option != line.options.end() ? option->second : ExecutableFolder() + "/companion/Quillane.exe";
#endif
  std::string installedAt;
  std::string error;
  if (!InstallCompanion(companion, &installedAt, &error)) return Fail(kExitFailed, error);
  std::printf("Companion program installed as %s (%s\\Quillane.exe)\n", installedAt.c_str(), kCompanionFolderPath);
  return kExitDone;
}

}  // namespace hostsim
