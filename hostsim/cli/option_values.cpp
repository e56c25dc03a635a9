/*
 * Looks options up by name in the parsed line; a seed that was not given leaves the caller's
 * default in place, since ReadNumberOption then writes nothing.
 */
#include "hostsim/cli/option_values.h"

#include <limits>

namespace hostsim {

std::string OptionValue(const CommandLine& line, const char* name) {
  auto found = line.options.find(name);
  return found == line.options.end() ? "" : found->second;
}

bool ReadSeedOption(const CommandLine& line, uint64_t* seed, std::string* error) {
  return ReadNumberOption<uint64_t>(line, "seed", "a whole number from 0 on", 0, std::numeric_limits<uint64_t>::max(),
                                    seed, error);
}

}  // namespace hostsim
