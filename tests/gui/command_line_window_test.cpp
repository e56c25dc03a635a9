// grifonet-host.exe with --gui, as a person runs it on Windows: the filter's dialog, the About
// box and the tool palette come up as windows of the program, are worked there, and the
// program reports what came of them and ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostsim/gui/wide_text.h"
#include "tests/gui/window_driver.h"
#include "tests/support/module_fixture.h"

namespace {

std::string Native(std::string path) {
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

struct GuiRun {
  const char* what;
  const char* arguments;  // after the command's name; the module of this build is added
  const wchar_t* caption;
  void (*work)(HWND window);  // what the person does in the window, ending with closing it
  std::vector<const char*> printed;
};

void TypeAndOk(HWND dialog) {
  guitest::TypeInto(GetDlgItem(dialog, 4), L"20");
  guitest::TypeInto(GetDlgItem(dialog, 6), L"144");
  guitest::Click(GetDlgItem(dialog, IDOK));
}

void ClickOk(HWND box) { guitest::Click(GetDlgItem(box, IDOK)); }

void ClickTheToolThenClose(HWND palette) {
  HWND tool = guitest::ChildWithClass(palette, L"Button");
  if (tool != nullptr) guitest::Click(tool);
  PostMessageW(palette, WM_CLOSE, 0, 0);
}

void PrintTo(const GuiRun& run, std::ostream* out) { *out << run.what; }

class CommandLineWindowTest : public testing::TestWithParam<GuiRun> {};

TEST_P(CommandLineWindowTest, ShowsItsWindowAndReportsWhatCameOfIt) {
  const GuiRun& run = GetParam();
  const std::string program = Native(std::string(GRIFONET_BUILD_DIR) + "/grifonet-host.exe");
  const std::string example = Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/square-and-curve.json");
  std::string arguments = run.arguments;
  const std::size_t document = arguments.find("DOCUMENT");
  if (document != std::string::npos) arguments.replace(document, 8, example);
  const std::string command =
      program + " " + arguments + " --gui --module " + Native(testsupport::ModulePath()) + " < NUL 2>&1";
  std::FILE* pipe = _popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);

  HWND window = guitest::WaitForWindow(run.caption);
  if (window != nullptr) run.work(window);
  std::string output;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
  const int status = _pclose(pipe);

  EXPECT_NE(window, nullptr) << "no window \"" << hostsim::Utf8Text(run.caption) << "\" came";
  EXPECT_EQ(status, 0) << output;
  for (const char* line : run.printed) EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
}

INSTANTIATE_TEST_SUITE_P(
    FilterAboutAndRun, CommandLineWindowTest,
    testing::Values(GuiRun{"Filter", "filter DOCUMENT -o -", L"Tutorial Filter", TypeAndOk,
                           {"OK with corners 20, size 144", "Drawn: a closed path with 20 segment(s)"}},
                    GuiRun{"About", "about", L"About Tutorial", ClickOk,
                           {"+-- About Tutorial", "| A plug-in SDK sample."}},
                    GuiRun{"Run", "run", L"Tools", ClickTheToolThenClose, {"Shutdown: done"}}),
    [](const testing::TestParamInfo<GuiRun>& param) { return std::string(param.param.what); });

}  // namespace
