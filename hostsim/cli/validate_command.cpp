// grifonet-host validate MODULE [--seed N] [--quick] [--case NAME]: every robustness check of
// the validator against a module of this interface, each group in a child process, and a
// report with the figures; the exit status is 1 when any case failed.
//
// The children are this program again, with the hidden options --child GROUP[:UNIT],
// --report FILE, --companion PROGRAM and (POSIX) --drive-c FOLDER.
#include <cstdio>

#include "hostsim/cli/commands.h"
#include "hostsim/cli/option_values.h"
#include "hostsim/system/installed_file.h"
#include "validator/validation.h"

namespace hostsim {

int RunValidateCommand(const CommandLine& line) {
  validator::ValidateOptions options;
  options.modulePath = line.words[0];
  options.quick = line.options.count("quick") != 0;
  options.onlyCase = OptionValue(line, "case");
  std::string error;
  if (!ReadSeedOption(line, &options.seed, &error)) return Fail(kExitUsage, error);
  // The build's stand-in companion, or where the parent found it.
  options.companionProgram = OptionValue(line, "companion");
  if (options.companionProgram.empty()) options.companionProgram = InstalledFile("companion/Quillane.exe");
  if (line.options.count("child") != 0) {
    if (OptionValue(line, "report").empty()) return Fail(kExitUsage, "--child needs --report FILE");
    options.driveC = OptionValue(line, "drive-c");
    return validator::RunValidationChild(options, OptionValue(line, "child"), OptionValue(line, "report"));
  }
  std::FILE* probe = std::fopen(options.modulePath.c_str(), "rb");
  if (probe == nullptr) return Fail(kExitUsage, options.modulePath + ": no such module file");
  std::fclose(probe);
  const int status = validator::RunValidation(options, stdout);
  return status == 0 ? kExitDone : status == 2 ? kExitUsage : kExitFailed;
}

}  // namespace hostsim
