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

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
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
  const std::string outputPath = drive.Local("C:\\output.txt");

  const std::string program = std::string(GRIFONET_BUILD_DIR) + "/grifonet-host";
  std::string arguments[] = {program, "export", drawing, "--module", GRIFONET_MODULE_PATH, "--wait", "30"};
  char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(),
                  arguments[4].data(), arguments[5].data(), arguments[6].data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t host = 0;
  ASSERT_EQ(posix_spawn(&host, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // The module has begun to write once the plot file exists and holds a few bytes. Reading
  // the drawing comes first and may take long on a loaded machine or a sanitizer build: the
  // wait has no deadline of its own (ctest's timeout ends a host that never writes).
  int wait = 0;
  pid_t ended = 0;
  std::error_code failure;
  while (!(fs::exists(plotPath, failure) && fs::file_size(plotPath, failure) > 0) &&
         (ended = waitpid(host, &wait, WNOHANG)) == 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_EQ(ended, 0) << "the host ended before it wrote the plot file";
  kill(host, GetParam().signal);
  ASSERT_EQ(waitpid(host, &wait, 0), host);
  std::ifstream outputFile(outputPath);
  const std::string output((std::istreambuf_iterator<char>(outputFile)), std::istreambuf_iterator<char>());

  ASSERT_TRUE(WIFEXITED(wait)) << "ended by signal " << (WIFSIGNALED(wait) ? WTERMSIG(wait) : 0) << "\n" << output;
  EXPECT_EQ(WEXITSTATUS(wait), GetParam().status) << output;
  EXPECT_NE(output.find("interrupted"), std::string::npos) << output;
  hostsim::PlotReadOptions options;
  options.keepCommands = false;
  const hostsim::PlotReadResult plot = hostsim::ReadPlotFile(plotPath, options);
  EXPECT_TRUE(plot.ok) << hostsim::DescribePlotError(plot.error);
  // Every closed path of eight corners: a pen-up move to its start, seven runs, the closing run.
  EXPECT_EQ(plot.report.commandCount, 120000u * 9u) << output;
}

INSTANTIATE_TEST_SUITE_P(Signals, ExportInterruptionTest,
                         testing::Values(Interruption{"ctrl_c", SIGINT, 130}, Interruption{"sigterm", SIGTERM, 143}),
                         [](const testing::TestParamInfo<Interruption>& param) { return std::string(param.param.name); });

#endif

}  // namespace
