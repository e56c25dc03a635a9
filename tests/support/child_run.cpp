/*
 * Carries a child program from start to collected output, around two steps that each platform
 * supplies, Launch and WaitForEnd. Start first waits out an earlier child, then names a fresh
 * output file and launches; Wait lets the child end, moves the file's text into outcome_ and
 * deletes the file. An empty outputPath_ means the output was already collected, so a further Wait
 * returns the same outcome. RunProgram joins Start and Wait.
 */
#include "tests/support/child_run.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

namespace {

// A fresh file for one child's output, in the system's folder for temporary files.
std::string NewOutputPath() {
  // Keeps names apart within this process even if the random numbers repeat.
  static std::atomic<unsigned> count{0};
  std::random_device random;
  const std::string name = "grifonet-test-child-" + std::to_string(random()) + "-" + std::to_string(count++) + ".txt";
  return (std::filesystem::temp_directory_path() / name).string();
}

std::string ReadAndRemove(const std::string& path) {
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    text = whole.str();
  }
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
#ifdef _WIN32
  // Windows programs end their lines with CR LF.
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before an LF is dropped; a lone CR stays.
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
  }
  text = std::move(lines);
#endif
  return text;
}

}  // namespace

ChildRun::~ChildRun() {
  options_.timeoutSeconds = -1;  // a child still running is stopped at once
  Wait();
}

bool ChildRun::Start(const std::string& program, const std::vector<std::string>& arguments, const RunOptions& options,
                     std::string* error) {
  Wait();
  options_ = options;
  outcome_ = Outcome{};
  outputPath_ = NewOutputPath();
  if (!Launch(program, arguments, error)) {
    // Launch can fail after it has made the file, so the file is removed here too.
    ReadAndRemove(outputPath_);
    outputPath_.clear();
    return false;
  }
  running_ = true;
  return true;
}

Outcome ChildRun::Wait() {
  if (running_) WaitForEnd();
  running_ = false;
  if (!outputPath_.empty()) {
    outcome_.output = ReadAndRemove(outputPath_);
    outputPath_.clear();
  }
  return outcome_;
}

Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments, const RunOptions& options) {
  ChildRun child;
  std::string error;
  if (!child.Start(program, arguments, options, &error)) {
    Outcome failed;
    failed.output = error;
    return failed;
  }
  return child.Wait();
}

}  // namespace testsupport
