// grifonet-host validate MODULE [--seed N] [--quick] [--case NAME]: every robustness check of
// the validator against a module of this interface, each group in a child process, and a
// report with the figures; the exit status is 1 when any case failed.
//
// The children are this program again, with the hidden options --child GROUP[:UNIT],
// --report FILE, --companion PROGRAM and (POSIX) --drive-c FOLDER.
#include <cstdio>
#include <limits>

#include "hostsim/cli/commands.h"
#include "hostsim/system/installed_file.h"
#include "validator/validation.h"

namespace hostsim {

namespace {

bool ParseSeed(const std::string& text, uint64_t* seed) {
  if (text.empty() || text.size() > 20) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
    value = value * 10 + digit;
  }
  *seed = value;
  return true;
}

std::string Option(const CommandLine& line, const char* name) {
  auto found = line.options.find(name);
  return found == line.options.end() ? "" : found->second;
}

}  // namespace

int RunValidateCommand(const CommandLine& line) {
  ValidateOptions options;
  options.modulePath = line.words[0];
  options.quick = line.options.count("quick") != 0;
  options.onlyCase = Option(line, "case");
  if (line.options.count("seed") != 0 && !ParseSeed(Option(line, "seed"), &options.seed)) {
    return Fail(kExitUsage, "--seed needs a whole number from 0 on");
  }
  // The build's stand-in companion, or where the parent found it.
  options.companionProgram = Option(line, "companion");
  if (options.companionProgram.empty()) options.companionProgram = InstalledFile("companion/Quillane.exe");
  if (line.options.count("child") != 0) {
    if (Option(line, "report").empty()) return Fail(kExitUsage, "--child needs --report FILE");
    options.driveC = Option(line, "drive-c");
    return RunValidationChild(options, Option(line, "child"), Option(line, "report"));
  }
  std::FILE* probe = std::fopen(options.modulePath.c_str(), "rb");
  if (probe == nullptr) return Fail(kExitUsage, options.modulePath + ": no such module file");
  std::fclose(probe);
  const int status = RunValidation(options, stdout);
  return status == 0 ? kExitDone : status == 2 ? kExitUsage : kExitFailed;
}

}  // namespace hostsim
