// A Windows program gets its arguments as one command line, which its C run-time splits back
// into words: each word written so that the split gives it back unchanged.
#ifndef HOSTSIM_SYSTEM_COMMAND_LINE_QUOTING_H
#define HOSTSIM_SYSTEM_COMMAND_LINE_QUOTING_H

#include <string>
#include <vector>

namespace hostsim {

// The word as it stands in a command line: as it is when it holds no blank and no quote,
// otherwise in quotes, with a backslash before each quote of its own and the backslashes
// that come before a quote (its own or the closing one) doubled.
std::string QuotedArgument(const std::string& word);

// The program and its arguments as one command line.
std::string CommandLineOf(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace hostsim

#endif
