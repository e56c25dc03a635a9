// The values of a command's options as its job reads them: text, or a whole number within
// bounds, with the message for the command line when the value is not one.
#ifndef HOSTSIM_CLI_OPTION_VALUES_H
#define HOSTSIM_CLI_OPTION_VALUES_H

#include <cstdint>
#include <string>

#include "hostsim/cli/command_line.h"
#include "hostsim/text/whole_number.h"

namespace hostsim {

// The option's value; "" when it was not given (or is a flag).
std::string OptionValue(const CommandLine& line, const char* name);

// --NAME's value as a whole number from `lowest` to `highest`. True, `*value` untouched, when
// the option was not given; false when its value is no such number, with "--NAME needs
// NEEDS: " and the reason in `error` ("--wait needs a number of seconds: \"x\" is not a whole
// number").
template <typename Number>
bool ReadNumberOption(const CommandLine& line, const char* name, const char* needs, Number lowest, Number highest,
                      Number* value, std::string* error) {
  auto found = line.options.find(name);
  if (found == line.options.end()) return true;
  std::string reason;
  if (ReadWholeNumber(found->second, lowest, highest, value, &reason)) return true;
  *error = std::string("--") + name + " needs " + needs + ": " + reason;
  return false;
}

// --seed, of the commands whose random numbers it starts: any 64-bit whole number from 0 on.
bool ReadSeedOption(const CommandLine& line, uint64_t* seed, std::string* error);

}  // namespace hostsim

#endif
