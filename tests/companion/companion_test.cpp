// The stand-in companion program, run as the module runs it: with no arguments, in
// C:\GrifonetAi, started before the export writes the plot file. The test plays the export,
// writing through the same exclusive open.
//
// Outside Windows a scratch folder stands for drive C (GRIFONET_DRIVE_C, which the companion
// inherits). On Windows the companion knows only the real C:\GrifonetAi, which the test
// makes and removes again.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/drive_c.h"
#include "plotfile/plot_reader.h"
#include "plotfile/regular_file.h"
#include "platform/exclusive_file.h"
#include "platform/windows_shell.h"
#include "tests/support/child_run.h"
#include "tests/support/drive_c.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr char kPlotWindowsPath[] = "C:\\GrifonetAi\\VarselAi.plt";
constexpr char kReportWindowsPath[] = "C:\\GrifonetAi\\VarselAi.report.txt";
constexpr char kFolderWindowsPath[] = "C:\\GrifonetAi";
constexpr char kWorkedExample[] = "U0,0;D400,0;D400,200;D0,0;U141,282;D-70,705;";
constexpr int kLongestRunSeconds = 30;
// The export writes in text mode, which on Windows turns a line feed into CR LF.
#ifdef _WIN32
constexpr char kLineBreakFound[] = "byte 0x0d";
#else
constexpr char kLineBreakFound[] = "byte 0x0a";
#endif

enum CompanionExit { kReported = 0, kMalformed = 1, kTimedOut = 2 };

void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  SetEnvironmentVariableA(name, value);
#else
  setenv(name, value, 1);
#endif
}

std::string CompanionProgram() {
  std::string path = std::string(GRIFONET_BUILD_DIR) + "/companion/Quillane.exe";
#ifdef _WIN32
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

class Companion : public testing::Test {
 protected:
  void SetUp() override {
    drive_ = std::make_unique<testsupport::ScratchDriveC>();
    drive_->MakeCompanionFolder();
    folder_ = MapWindowsPath(kFolderWindowsPath);
    plot_ = MapWindowsPath(kPlotWindowsPath);
    report_ = MapWindowsPath(kReportWindowsPath);
  }

  void TearDown() override { drive_.reset(); }

  void RemoveOutputs() {
    std::error_code ignored;
    fs::remove(plot_, ignored);
    fs::remove(report_, ignored);
  }

  // Starts the companion in its folder, stopped after kLongestRunSeconds.
  bool Start(const char* timeoutSeconds) {
    SetVariable("GRIFONET_COMPANION_TIMEOUT", timeoutSeconds);
    testsupport::RunOptions options;
    options.folder = folder_.string();
    options.timeoutSeconds = kLongestRunSeconds;
    std::string error;
    const bool started = companion_.Start(CompanionProgram(), {}, options, &error);
    ended_ = testsupport::Outcome{};
    ended_.output = error;
    return started;
  }

  // The exit status, or -1 when the companion had to be stopped.
  int WaitForExit() {
    ended_ = companion_.Wait();
    return ended_.status;
  }

  // What it printed, once it has ended.
  std::string Errors() const { return ended_.output; }

  // The export's side: the exclusive open, the pieces written one after another with a
  // pause after each while the file stays held, then the close.
  static void WritePlot(const std::vector<std::string>& pieces, int pauseMilliseconds) {
    std::FILE* file = nullptr;
    ASSERT_EQ(OpenFileExclusive(&file, kPlotWindowsPath, "w"), 0);
    for (const std::string& piece : pieces) {
      std::fputs(piece.c_str(), file);
      std::fflush(file);
      std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
    }
    ASSERT_EQ(std::fclose(file), 0);
  }

  std::vector<std::string> LeftoverTemporaryReports() const {
    std::vector<std::string> leftovers;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("VarselAi.report.txt.", 0) == 0) leftovers.push_back(name);
    }
    return leftovers;
  }

  std::unique_ptr<testsupport::ScratchDriveC> drive_;
  fs::path folder_;
  fs::path plot_;
  fs::path report_;
  testsupport::ChildRun companion_;
  testsupport::Outcome ended_;
};

const char kWorkedExampleReport[] =
    "status: ok\n"
    "plot file: C:\\GrifonetAi\\VarselAi.plt\n"
    "bytes: 44\n"
    "commands: 6 (2 pen up, 4 pen down)\n"
    "pen-down length: 37.998 mm\n"
    "bounding box: x -1.750 to 10.000 mm, y 0.000 to 17.625 mm\n"
    "preview: C:\\GrifonetAi\\VarselAi.preview.svg\n";

TEST_F(Companion, WaitsForASlowWriterThatHoldsTheFileAndReportsTheWholeOfIt) {
  ASSERT_TRUE(Start("20"));
  // Half a command sits in the file while the writer holds it: a companion that read it
  // then would call the file malformed.
  WritePlot({"U0,0;D400,0;D40", "0,200;D0,0;U141,", "282;D-70,705;"}, 300);
  EXPECT_EQ(WaitForExit(), kReported) << Errors();
  EXPECT_EQ(plotfile::ReadWholeTextFile(report_.string()), kWorkedExampleReport);
  EXPECT_EQ(plotfile::ReadWholeTextFile(plot_.string()), kWorkedExample) << "the companion changed the plot file";
  EXPECT_TRUE(LeftoverTemporaryReports().empty());
  const std::string preview = plotfile::ReadWholeTextFile(drive_->Local("C:\\GrifonetAi\\VarselAi.preview.svg"));
  EXPECT_NE(preview.find("<svg"), std::string::npos) << "a picture of the cut beside the plot file";
}

TEST_F(Companion, StartedThroughTheShellAsTheModuleStartsItReportsTheExportThatFollows) {
  drive_->InstallCompanion();
  SetVariable("GRIFONET_COMPANION_TIMEOUT", "20");
  HINSTANCE started =
      ShellExecuteA(nullptr, nullptr, "Quillane.exe ", nullptr, kFolderWindowsPath, SW_SHOW);
  ASSERT_GT(reinterpret_cast<std::intptr_t>(started), 32);
  // At once, as the module does: the companion may not even have begun to look.
  WritePlot({kWorkedExample}, 0);
  // A report is never empty, so the first one read whole is the whole one.
  EXPECT_EQ(drive_->WaitForReport(kLongestRunSeconds), kWorkedExampleReport);
}

struct PlotCase {
  const char* description;
  const char* content;
  int exitStatus;
  std::string reportLines;  // lines the report must hold, in order
};

TEST_F(Companion, ReportsWhatTheExportLeftAndCallsABrokenFileMalformed) {
  const PlotCase cases[] = {
      {"the worked example", kWorkedExample, kReported, kWorkedExampleReport},
      {"an export that found no path", "", kReported,
       "status: ok\n"
       "bytes: 0\n"
       "commands: 0 (0 pen up, 0 pen down)\n"
       "pen-down length: 0.000 mm\n"
       "bounding box: none\n"},
      {"a command cut off", "U0,0;D1,2", kMalformed,
       "status: malformed\n"
       "error: byte 9: expected a digit or ';', found the end of the file\n"
       "commands before the error: 1\n"},
      {"a line break at the end", "U0,0;\n", kMalformed,
       std::string("status: malformed\n"
                   "error: byte 5: expected 'U' or 'D', found ") +
           kLineBreakFound + "\n"},
  };
  for (const PlotCase& c : cases) {
    RemoveOutputs();
    ASSERT_TRUE(Start("20")) << c.description;
    WritePlot({c.content}, 0);
    EXPECT_EQ(WaitForExit(), c.exitStatus) << c.description;
    std::string report = plotfile::ReadWholeTextFile(report_.string());
    std::istringstream lines(c.reportLines);
    std::size_t searchFrom = 0;
    for (std::string line; std::getline(lines, line);) {
      std::size_t at = report.find(line + "\n", searchFrom);
      EXPECT_NE(at, std::string::npos) << c.description << ": no line \"" << line << "\" in\n"
                                       << report;
      if (at != std::string::npos) searchFrom = at;
    }
  }
}

// A plot of more commands than the reader keeps for a picture: the report still counts every
// one of them, and no preview shows a part of the cut as if it were all of it.
TEST_F(Companion, APlotTooLongForAPreviewIsReportedWholeWithoutAPicture) {
  const std::uint64_t kept = plotfile::kDefaultMaxKeptCommands;
  std::string plot = "U0,0;";
  plot.reserve(5 * (kept + 1));
  for (std::uint64_t i = 0; i < kept; ++i) plot += "D1,1;";
  ASSERT_TRUE(Start("60"));
  WritePlot({plot}, 0);
  EXPECT_EQ(WaitForExit(), kReported) << Errors();
  const std::string report = plotfile::ReadWholeTextFile(report_.string());
  EXPECT_NE(report.find("commands: " + std::to_string(kept + 1) + " (1 pen up, " + std::to_string(kept) + " pen down)\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("preview: not written: the plot file has more than " + std::to_string(kept) + " commands"),
            std::string::npos)
      << report;
  EXPECT_FALSE(fs::exists(drive_->Local("C:\\GrifonetAi\\VarselAi.preview.svg")));
}

struct TimeoutCase {
  const char* description;
  bool staleFile;
  const char* lastSeen;
};

TEST_F(Companion, GivesUpWithAMessageWhenNoNewFileComes) {
  const TimeoutCase cases[] = {
      {"no plot file at all", false, "there was no plot file"},
      {"only an earlier export's file", true, "the plot file was older than the start"},
  };
  for (const TimeoutCase& c : cases) {
    RemoveOutputs();
    if (c.staleFile) {
      std::ofstream(plot_, std::ios::binary) << kWorkedExample;
      fs::last_write_time(plot_, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    ASSERT_TRUE(Start("0.5")) << c.description;
    EXPECT_EQ(WaitForExit(), kTimedOut) << c.description;

    std::string message = std::string("gave up after 0.5 s waiting for an export to write and "
                                      "close C:\\GrifonetAi\\VarselAi.plt (at the end ") +
                          c.lastSeen + ")";
    std::string report = plotfile::ReadWholeTextFile(report_.string());
    EXPECT_EQ(report.rfind("status: timeout\n", 0), 0u) << c.description << ":\n" << report;
    EXPECT_NE(report.find("error: " + message + "\n"), std::string::npos)
        << c.description << ":\n" << report;
    EXPECT_NE(Errors().find(message), std::string::npos) << c.description;
    if (c.staleFile) {
      EXPECT_EQ(plotfile::ReadWholeTextFile(plot_.string()), kWorkedExample) << "the companion changed the old file";
    }
  }
}

// Something other than a regular file in the place of one of the companion's fixed files: it
// reads nothing through it and writes nothing through it, and says so.
struct ForeignEntry {
  const char* description;
  const char* windowsPath;  // where it stands
  enum Kind { kLink, kFifo, kDirectory } kind;
  int exitStatus;
  const char* said;  // in the report, or on standard error when no report could be written
};

TEST_F(Companion, ReadsAndWritesNothingThroughALinkAFifoOrAFolderInAFilesPlace) {
  const ForeignEntry cases[] = {
#ifndef _WIN32
      {"a link in the plot file's place", kPlotWindowsPath, ForeignEntry::kLink, kTimedOut,
       "could not be opened: it is a symbolic link, which the companion does not follow"},
      {"a FIFO in the plot file's place", kPlotWindowsPath, ForeignEntry::kFifo, kTimedOut,
       "could not be opened: it is a FIFO"},
      {"a link in the preview's place", "C:\\GrifonetAi\\VarselAi.preview.svg", ForeignEntry::kLink, kReported,
       "VarselAi.preview.svg is a symbolic link, not a regular file: the companion leaves it alone"},
      {"a link in the report's place", kReportWindowsPath, ForeignEntry::kLink, 3,
       "VarselAi.report.txt is a symbolic link, not a regular file"},
#endif
      {"a folder in the preview's place", "C:\\GrifonetAi\\VarselAi.preview.svg", ForeignEntry::kDirectory,
       kReported, "VarselAi.preview.svg is a directory, not a regular file"},
      {"a folder in the report's place", kReportWindowsPath, ForeignEntry::kDirectory, 3,
       "VarselAi.report.txt is a directory, not a regular file"},
  };
  const fs::path elsewhere = folder_.parent_path() / "elsewhere.txt";
  for (const ForeignEntry& c : cases) {
    RemoveOutputs();
    std::error_code ignored;
    fs::remove_all(MapWindowsPath("C:\\GrifonetAi\\VarselAi.preview.svg"), ignored);
    fs::remove_all(report_, ignored);
    const fs::path place = MapWindowsPath(c.windowsPath);
    fs::remove_all(place, ignored);
    const bool inPlotsPlace = place == plot_;
    // What a link points at: for the plot file a good plot, newer than the companion's start.
    ASSERT_TRUE(Start("1")) << c.description;
    std::ofstream(elsewhere, std::ios::binary) << (inPlotsPlace ? kWorkedExample : "untouched");
    switch (c.kind) {
      case ForeignEntry::kLink:
        fs::create_symlink(elsewhere, place);
        break;
      case ForeignEntry::kFifo:
#ifndef _WIN32
        ASSERT_EQ(mkfifo(place.string().c_str(), 0644), 0) << c.description;
#endif
        break;
      case ForeignEntry::kDirectory:
        fs::create_directory(place);
        break;
    }
    if (!inPlotsPlace) WritePlot({kWorkedExample}, 0);
    EXPECT_EQ(WaitForExit(), c.exitStatus) << c.description << ": " << Errors();
    const std::string said = c.exitStatus == 3 ? Errors() : plotfile::ReadWholeTextFile(report_.string());
    EXPECT_NE(said.find(c.said), std::string::npos) << c.description << ":\n" << said;
    EXPECT_EQ(plotfile::ReadWholeTextFile(elsewhere.string()), inPlotsPlace ? kWorkedExample : "untouched") << c.description;
    EXPECT_EQ(fs::symlink_status(place).type(), c.kind == ForeignEntry::kLink        ? fs::file_type::symlink
                                                 : c.kind == ForeignEntry::kFifo ? fs::file_type::fifo
                                                                                 : fs::file_type::directory)
        << c.description << ": what stood there stays";
    fs::remove_all(place, ignored);
  }
  std::error_code ignored;
  fs::remove(elsewhere, ignored);
}

}  // namespace
