// Loading, starting and stopping the module for a command.
#include <cstdio>

#include "hostsim/cli/bad_alloc_option.h"
#include "hostsim/cli/commands.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/system/installed_file.h"

namespace hostsim {

namespace {

struct NamedResult {
  Err code;
  const char* words;
};

// Searched from the top by DescribeResult; a code without a row here gets the general wording at
// its end.
const NamedResult kResults[] = {
    {0, "done"},
    {kPlotFileErr, "the plot file could not be opened or written completely"},
    {kCompanionErr, "the plot file was written, but the companion program could not be started"},
    {kOutOfMemoryErr, "out of memory"},
    {kDialogCancelledErr, "the dialog was cancelled"},
    {kIconMissingErr, "the tool's icon was not found"},
    {kNoParametersErr, "the filter has no usable parameters"},
    {kUnexpectedExceptionErr, "an unexpected error inside the module"},
};

}  // namespace

std::string DescribeResult(Err result) {
  for (const NamedResult& named : kResults) {
    // Success gives the bare "done"; any other listed code is followed by its DescribeCode text in
    // brackets.
    if (named.code == result) return result == 0 ? named.words : std::string(named.words) + " (" + DescribeCode(result) + ")";
  }
  return "the host reported " + DescribeCode(result);
}

std::string ModulePathFor(const CommandLine& line) {
  auto option = line.options.find("module");
  if (option != line.options.end()) return option->second;
  return InstalledFile("GrifonetAi_CS4_CS5.aip");
}

// On false, `*status` holds what Fail returned: for kExitUsage when loading or arming fails, for
// kExitFailed when Startup does. On true it is left untouched.
bool StartModule(Host* host, const CommandLine& line, int* status) {
  std::string error;
  // The || arms the option only once the module has loaded; whichever step fails, the message is
  // taken from `error`.
  if (!host->LoadModule(ModulePathFor(line), &error) || !ArmBadAllocOption(line, host, &error)) {
    *status = Fail(kExitUsage, error);
    return false;
  }
  // Set before Startup, so that it already applies while the module starts.
  host->log().set_keep_records(false);
  const Err result = host->Startup();
  if (result != 0) {
    ReportCaughtExceptions(host->log());
    *status = Fail(kExitFailed, "the module's Startup failed: " + DescribeResult(result));
    return false;
  }
  return true;
}

void StopModule(Host* host) {
  host->Shutdown();
  ReportCaughtExceptions(host->log());
  // Asked only after Shutdown, since until then the module may rightly still hold things. Leaks
  // only warn on stderr; the command's exit status stays as it is.
  const std::string leaks = host->Leaks();
  if (!leaks.empty()) std::fprintf(stderr, "grifonet-host: warning: the module did not give back:\n%s", leaks.c_str());
}

}  // namespace hostsim
