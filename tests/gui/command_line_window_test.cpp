// grifonet-host.exe with --gui, as a person runs it on Windows: the filter's dialog, the About
// box and the tool palette come up as windows of the program, are worked there, and the
// program reports what came of them and ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/gui/wide_text.h"
#include "tests/gui/window_driver.h"
#include "tests/support/documents.h"
#include "tests/support/host_program.h"
#include "tests/support/module_fixture.h"

namespace {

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
  std::string arguments = run.arguments;
  const std::size_t document = arguments.find("DOCUMENT");
  if (document != std::string::npos) arguments.replace(document, 8, testsupport::ExampleDocument());
  testsupport::ChildRun host;
  std::string error;
  ASSERT_TRUE(host.Start(testsupport::HostProgram(),
                         testsupport::Words(arguments + " --gui --module " + testsupport::Native(testsupport::ModulePath())),
                         {}, &error))
      << error;

  HWND window = guitest::WaitForWindow(run.caption);
  if (window != nullptr) run.work(window);
  const testsupport::Outcome ended = host.Wait();
  const int status = ended.status;
  const std::string& output = ended.output;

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
