// grifonet-host export interrupted while the module writes a large plot file: the host lets
// the module finish, so the plot file is whole, and then ends with the interruption's status.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "plotfile/plot_reader.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"

#ifndef _WIN32
#include <signal.h>
#endif

namespace {

#ifndef _WIN32

namespace fs = std::filesystem;

// A drawing of many small closed paths: its plot file takes the module a good part of a
// second to write, time enough to interrupt it in the middle.
void WriteLargeDrawing(const std::string& path, int paths) {
  std::ofstream out(path);
  out << R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)";
  for (int i = 0; i < paths; ++i) {
    const int x = 10 + (i % 300) * 2;
    const int y = 10 + (i / 300) % 700;
    out << (i == 0 ? "" : ",") << R"({"type": "path", "closed": true, "segments": [)";
    for (int corner = 0; corner < 8; ++corner) {
      out << (corner == 0 ? "" : ",") << "[" << x + corner % 3 << "." << corner << ", " << y + corner / 3 << ".5]";
    }
    out << "]}";
  }
  out << "]}]}";
}

struct Interruption {
  const char* name;
  int signal;
  int status;
};

class ExportInterruptionTest : public testing::TestWithParam<Interruption> {
 protected:
  testsupport::ScratchDriveC drive;
};

TEST_P(ExportInterruptionTest, LeavesAWholePlotFileAndEndsWithTheSignalsStatus) {
  drive.MakeCompanionFolder();
  const std::string drawing = drive.Local("C:\\large.json");
  WriteLargeDrawing(drawing, 120000);
  const std::string plotPath = drive.Local("C:\\GrifonetAi\\VarselAi.plt");

  testsupport::ChildRun host;
  std::string error;
  ASSERT_TRUE(host.Start(testsupport::HostProgram(),
                         {"export", drawing, "--module", GRIFONET_MODULE_PATH, "--wait", "30"}, {}, &error))
      << error;

  // The module has begun to write once the plot file exists and holds a few bytes. Reading
  // the drawing comes first and may take long on a loaded machine or a sanitizer build: the
  // wait has no deadline of its own (ctest's timeout ends a host that never writes).
  std::error_code failure;
  while (!(fs::exists(plotPath, failure) && fs::file_size(plotPath, failure) > 0) && host.Running()) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(host.Running()) << "the host ended before it wrote the plot file";
  host.Signal(GetParam().signal);
  const testsupport::Outcome ended = host.Wait();
  const std::string& output = ended.output;

  ASSERT_EQ(ended.signal, 0) << "ended by signal " << ended.signal << "\n" << output;
  EXPECT_EQ(ended.status, GetParam().status) << output;
  EXPECT_NE(output.find("interrupted"), std::string::npos) << output;
  plotfile::PlotReadOptions options;
  options.keepCommands = false;
  const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(plotPath, options);
  EXPECT_TRUE(plot.ok) << plotfile::DescribePlotError(plot.error);
  // Every closed path of eight corners: a pen-up move to its start, seven runs, the closing run.
  EXPECT_EQ(plot.report.commandCount, 120000u * 9u) << output;
}

INSTANTIATE_TEST_SUITE_P(Signals, ExportInterruptionTest,
                         testing::Values(Interruption{"ctrl_c", SIGINT, 130}, Interruption{"sigterm", SIGTERM, 143}),
                         [](const testing::TestParamInfo<Interruption>& param) { return std::string(param.param.name); });

#endif

}  // namespace
