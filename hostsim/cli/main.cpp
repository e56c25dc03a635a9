// grifonet-host: the substitute host on the command line.
//
// Besides the options that the usage lists, the commands that run the module take the hidden
// --bad-alloc-in SUITE#ENTRY of the tests (hostsim/cli/bad_alloc_option.h).
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "common/project_version.h"
#include "hostsim/allocator_tuning.h"
#include "hostsim/cli/commands.h"
#include "hostsim/cli/convert_command.h"
#include "hostsim/cli/memory_reserve.h"
#include "hostsim/gui/windows_shown.h"
#include "hostsim/out_of_memory.h"

namespace hostsim {
int RunValidateCommand(const CommandLine& line);  // validate_command.cpp
}  // namespace hostsim

namespace {

using hostsim::CommandLine;

struct Command {
  const char* name;
  const char* usage;
  std::vector<std::string> valueOptions;
  std::vector<std::string> flags;
  std::size_t minWords;
  std::size_t maxWords;
  int (*run)(const CommandLine&);
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"scan", "scan MODULE                 print the module's plug-in property list", {}, {}, 1, 1,
       hostsim::RunScanCommand},
      {"run", "run [MODULE]                start the module, print what it registered, shut it down",
       {"module", "bad-alloc-in"}, {"gui"}, 0, 1, hostsim::RunRunCommand},
      {"setup", "setup                       make C:\\GrifonetAi and install the companion program there",
       {"companion"}, {}, 0, 0, hostsim::RunSetupCommand},
      {"export", "export DOCUMENT             cut DOCUMENT: pick \"To Grifonet...\" and show the plot file\n"
                 "                              (--preview CUT.svg or CUT.png: a picture of the cut)",
       {"module", "wait", "preview", "bad-alloc-in"}, {}, 1, 1, hostsim::RunExportCommand},
      {"convert", "convert DRAWING OUT.json    read a drawing (.svg on Linux, or .json) and save it as a document",
       {}, {}, 2, 2, hostsim::RunConvertCommand},
      {"about", "about                       pick the module's About item and show the box",
       {"module", "bad-alloc-in"}, {"gui"}, 0, 0, hostsim::RunAboutCommand},
      {"filter", "filter DOCUMENT             run the filter as the Filter menu would, draw into DOCUMENT",
       {"module", "dialog", "record", "seed", "out", "bad-alloc-in"}, {"gui"}, 1, 1, hostsim::RunFilterCommand},
      {"play", "play ACTIONS DOCUMENT       play recorded actions back into DOCUMENT",
       {"module", "dialog", "out", "seed", "record", "bad-alloc-in"}, {"gui"}, 2, 2, hostsim::RunPlayCommand},
      {"click", "click DOCUMENT X,Y [X,Y ...] click with the module's tool at each point",
       {"module", "out", "bad-alloc-in"}, {}, 2, 100000, hostsim::RunClickCommand},
      {"select", "select DOCUMENT WHICH...    set which paths are selected (indexes, 'all' or 'none')",
       {"out"}, {}, 2, 100000, hostsim::RunSelectCommand},
      {"validate", "validate MODULE [--seed N] [--quick] [--case NAME]  run every robustness check on MODULE",
       {"seed", "case", "child", "report", "companion", "drive-c"}, {"quick"}, 1, 1, hostsim::RunValidateCommand},
  };
  return commands;
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: grifonet-host COMMAND ...\n\ncommands:\n");
  for (const Command& command : Commands()) std::fprintf(out, "  %s\n", command.usage);
  std::fprintf(out,
               "\noptions: --module PATH (default: the module beside grifonet-host), --wait SECONDS\n"
               "(how long export waits for the companion's report, default 40), --gui (Windows build: the\n"
               "filter's dialog, the About box and, with run, the tool palette in real windows)\n");
}

// Runs the command; a failure that escapes it as an exception ends the job with a message
// and status 1 instead of an abort. The messages are written from fixed text: when memory ran
// out, building a new string could fail again.
int RunCaught(const Command& command, const CommandLine& line) {
  try {
    return command.run(line);
  } catch (const hostsim::OutOfMemoryWhile& fault) {
    std::fprintf(stderr, "grifonet-host: %s: out of memory while %s: the job needs more memory than the system gives it\n",
                 command.name, fault.what());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "grifonet-host: %s: out of memory: the job needs more memory than the system gives it\n",
                 command.name);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "grifonet-host: %s: the job failed: %s\n", command.name, fault.what());
  }
  std::fflush(stdout);
  return hostsim::kExitFailed;
}

bool Allowed(const Command& command, const std::string& option) {
  for (const std::string& name : command.valueOptions) {
    if (name == option) return true;
  }
  for (const std::string& name : command.flags) {
    if (name == option) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  hostsim::TuneAllocatorForLargeDrawings();
  hostsim::KeepMemoryReserve();
  std::vector<std::string> valueOptions;
  for (const Command& command : Commands()) {
    valueOptions.insert(valueOptions.end(), command.valueOptions.begin(), command.valueOptions.end());
  }
  CommandLine line;
  std::string error;
  if (!hostsim::ParseCommandLine(argc, argv, valueOptions, &line, &error)) {
    return hostsim::Fail(hostsim::kExitUsage, error);
  }
  // Usage asked for goes to standard output with success; a line without a command is an
  // error, and the usage that follows it goes to standard error.
  if (line.command == "help" || line.command == "-h" || line.options.count("help") != 0) {
    PrintUsage(stdout);
    return hostsim::kExitDone;
  }
  if (line.command == "version" || line.options.count("version") != 0) {
    std::printf("grifonet-host %s\n", GRIFONET_PROJECT_VERSION);
    return hostsim::kExitDone;
  }
  if (line.command.empty()) {
    PrintUsage(stderr);
    return hostsim::kExitUsage;
  }
  for (const Command& command : Commands()) {
    if (line.command != command.name) continue;
    for (const auto& option : line.options) {
      if (!Allowed(command, option.first)) {
        return hostsim::Fail(hostsim::kExitUsage, "unknown option --" + option.first + " for " + command.name);
      }
    }
    if (line.words.size() < command.minWords || line.words.size() > command.maxWords) {
      return hostsim::Fail(hostsim::kExitUsage, std::string("usage: grifonet-host ") + command.usage);
    }
    // --gui: dialogs, the About box and the tool palette in real windows (Windows build).
    if (line.options.count("gui") != 0 && !hostsim::ShowWindows(&error)) {
      return hostsim::Fail(hostsim::kExitUsage, error);
    }
    return RunCaught(command, line);
  }
  return hostsim::Fail(hostsim::kExitUsage, "unknown command \"" + line.command + "\" (try grifonet-host help)");
}
