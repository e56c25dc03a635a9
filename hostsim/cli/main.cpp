// grifonet-host: the substitute host on the command line. The commands, their words and
// options are the command table's (command_table.cpp); this file picks the command, reads its
// line and runs it.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "common/project_version.h"
#include "hostsim/system/allocator_tuning.h"
#include "hostsim/cli/commands.h"
#include "hostsim/cli/document_out.h"
#include "hostsim/cli/file_size_signal.h"
#include "hostsim/cli/memory_reserve.h"
#include "hostsim/gui/windows_shown.h"
#include "hostsim/system/out_of_memory.h"

namespace {

using hostsim::CommandLine;
using hostsim::CommandSpec;

// The list of commands: each one's usage, and its summary beside it or, when both do not fit
// in 80 columns, under it.
constexpr std::size_t kSummaryColumn = 28;
constexpr std::size_t kLineWidth = 80;

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: grifonet-host COMMAND ...\n\ncommands:\n");
  for (const CommandSpec& command : hostsim::CommandTable()) {
    std::string usage = hostsim::UsageLine(command).substr(std::string("grifonet-host ").size());
    const std::string options = " [OPTIONS]";
    if (usage.size() > options.size() && usage.compare(usage.size() - options.size(), options.size(), options) == 0) {
      usage.resize(usage.size() - options.size());
    }
    std::string line = "  " + usage;
    if (line.size() + 1 < kSummaryColumn && kSummaryColumn + std::string(command.summary).size() <= kLineWidth) {
      line.resize(kSummaryColumn, ' ');
    } else {
      line += "\n" + std::string(kSummaryColumn, ' ');
    }
    std::fprintf(out, "%s%s\n", line.c_str(), command.summary);
  }
  std::fprintf(out,
               "\n'grifonet-host COMMAND --help' lists the command's options.\n"
               "'grifonet-host --version' prints the version.\n");
}

const CommandSpec* FindCommand(const std::string& name) {
  for (const CommandSpec& command : hostsim::CommandTable()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

// Runs the command; a failure that escapes it as an exception ends the job with a message
// and status 1 instead of an abort. The messages are written from fixed text: when memory ran
// out, building a new string could fail again.
int RunCaught(const CommandSpec& command, const CommandLine& line) {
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

}  // namespace

int main(int argc, char** argv) {
  hostsim::TuneAllocatorForLargeDrawings();
  hostsim::KeepMemoryReserve();
  hostsim::IgnoreFileSizeSignal();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Usage asked for goes to standard output with success; a line without a command is an
  // error, and the usage that follows it goes to standard error.
  if (arguments.empty()) {
    PrintUsage(stderr);
    return hostsim::kExitUsage;
  }
  const std::string& first = arguments[0];
  if (first == "help" || first == "-h" || first == "--help") {
    // help COMMAND: that command's help.
    const CommandSpec* command = arguments.size() > 1 ? FindCommand(arguments[1]) : nullptr;
    if (command != nullptr) {
      std::fputs(hostsim::CommandHelp(*command).c_str(), stdout);
    } else {
      PrintUsage(stdout);
    }
    return hostsim::kExitDone;
  }
  if (first == "version" || first == "--version") {
    std::printf("grifonet-host %s\n", GRIFONET_PROJECT_VERSION);
    return hostsim::kExitDone;
  }
  const CommandSpec* command = FindCommand(first);
  if (command == nullptr) {
    const std::string what = first.size() > 1 && first[0] == '-' ? "the command comes first, before \"" + first + "\""
                                                                   : "unknown command \"" + first + "\"";
    return hostsim::Fail(hostsim::kExitUsage, what + " (try grifonet-host help)");
  }
  CommandLine line;
  int status = hostsim::kExitDone;
  if (!hostsim::ParseCommandLine(*command, std::vector<std::string>(arguments.begin() + 1, arguments.end()), &line,
                                 &status)) {
    return status;
  }
  // --gui: dialogs, the About box and the tool palette in real windows (Windows build).
  std::string error;
  if (line.options.count("gui") != 0 && !hostsim::ShowWindows(&error)) {
    return hostsim::Fail(hostsim::kExitUsage, error);
  }
  if (line.documentToStandardOutput && !hostsim::KeepStandardOutputForTheDocument(&error)) {
    return hostsim::Fail(hostsim::kExitFailed, error);
  }
  return RunCaught(*command, line);
}
