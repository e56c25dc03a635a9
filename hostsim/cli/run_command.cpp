// grifonet-host run [MODULE]: Startup, what the module registered, Shutdown.
#include <cstdio>

#include "hostsim/cli/commands.h"
#include "hostsim/gui/tool_palette.h"
#include "hostsim/gui/windows_shown.h"
#include "hostsim/core/menus.h"
#include "hostsim/reports/registrations_report.h"

namespace hostsim {

int RunRunCommand(const CommandLine& line) {
  CommandLine withModule = line;
  if (!line.words.empty()) withModule.options["module"] = line.words[0];
  Host host;
  int status = kExitDone;
  if (!StartModule(&host, withModule, &status)) return status;
  std::printf("Startup of %s: %s\n", host.module_path().c_str(), DescribeResult(0).c_str());
  std::printf("%s", RegistrationsReport(host).c_str());
  std::fflush(stdout);
  // --gui: the module's tools in their palette window until the person closes it.
  std::string paletteError;
  const bool paletteShown = !WindowsShown() || ShowToolPalette(host, &paletteError);
  StopModule(&host);
  std::printf("Shutdown: done\n");
  if (!paletteShown) return Fail(kExitFailed, paletteError);
  return kExitDone;
}

}  // namespace hostsim
