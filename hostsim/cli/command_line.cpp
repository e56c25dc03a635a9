/*
 * Sorts the program's arguments into a command, its words and its options, and gives the shared
 * way to report a failure.
 */
#include "hostsim/cli/command_line.h"

#include <algorithm>
#include <cstdio>

namespace hostsim {

bool ParseCommandLine(int argc, char** argv, const std::vector<std::string>& valueOptions, CommandLine* line,
                      std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // A bare "--" or a "-h" is an ordinary word, because an option needs a name after its two
    // dashes.
    if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
      const std::string name = word.substr(2);
      if (std::find(valueOptions.begin(), valueOptions.end(), name) != valueOptions.end()) {
        if (i + 1 >= argc) {
          *error = "option --" + name + " needs a value";
          return false;
        }
        // Takes the next argument whatever it looks like; a repeated option keeps its last value.
        line->options[name] = argv[++i];
      } else {
        line->options[name] = "";
      }
    } else if (line->command.empty()) {
      line->command = word;
    } else {
      line->words.push_back(word);
    }
  }
  return true;
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "grifonet-host: %s\n", message.c_str());
  return status;
}

}  // namespace hostsim
