/*
 * Turns a line of arguments into words and runs grifonet-host with them as a child process. The
 * overload that takes words is the one place that starts the program; the others split their line,
 * set their one option and pass through it.
 */
#include "tests/support/host_program.h"

#include "tests/support/module_fixture.h"

namespace testsupport {

std::string Native(std::string path) {
#ifdef _WIN32
  for (char& c : path) c = c == '/' ? '\\' : c;
#endif
  return path;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from the word's text so that a quoted empty word counts: a "" b gives three words,
  // while a run of blanks adds none.
  bool inWord = false;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      // Quotes may open in mid-word: --x="a b" is the one word --x=a b. An unclosed quote takes in
      // the rest of the line.
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it to end it.
  if (inWord) words.push_back(word);
  return words;
}

std::string ModuleOption() { return "--module " + Native(ModulePath()); }

std::string HostProgram() {
#ifdef _WIN32
  return Native(std::string(GRIFONET_BUILD_DIR) + "/grifonet-host.exe");
#else
  return std::string(GRIFONET_BUILD_DIR) + "/grifonet-host";
#endif
}

Outcome RunHost(const std::string& arguments, Streams streams) {
  RunOptions options;
  options.streams = streams;
  return RunHost(Words(arguments), options);
}

Outcome RunHost(const std::vector<std::string>& words, const RunOptions& options) {
  return RunProgram(HostProgram(), words, options);
}

#ifndef _WIN32
Outcome RunHostWithin(int megabytes, const std::string& arguments) {
  RunOptions options;
  options.addressSpaceMegabytes = megabytes;
  return RunHost(Words(arguments), options);
}

Outcome RunHostWithFileLimit(long bytes, const std::string& arguments) {
  RunOptions options;
  options.fileSizeBytes = bytes;
  return RunHost(Words(arguments), options);
}
#endif

}  // namespace testsupport
