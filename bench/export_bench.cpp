// The whole export through the real module: "To Grifonet..." picked in the substitute host on
// generated drawings of 1,000, 10,000 and 100,000 paths of mixed curves.
//
//   BM_Export/N            the export alone: the document is in the host already
//   BM_ImportAndExport/N   the SVG text of the same drawing imported first, then the export
//   BM_Import/N            the SVG import alone
//   BM_HostFlatten/N       the host's own part of the export: its flattener on every path
//                          (and every closing run) of the drawing, with the export's values
//   BM_ModuleWriter/N      the module's own plot writer (WritePlotCommand, linked in from
//                          the module's code) on the same points, as floats in points
//   BM_FormatBaseline/N    the work the plot file's format asks for and nothing else: the
//                          points the export wrote, formatted with the same "U%ld,%ld;" and
//                          "D%ld,%ld;" into a 50-byte buffer and fwrite()n to a file
//
// Counters: paths/s, commands/s, plot MB/s; peak_MB is the peak resident memory (VmHWM) of a
// fresh child process that does the same job once for that size. After the runs the report
// gives, per size, the time per path and its growth from the size before (1.00 is linear);
// with --benchmark_repetitions=N it takes each benchmark's best repetition. Then it measures
// the module's share side by side (PrintShares): rounds of the export, the host's flattening,
// the baseline and the module's writer in turn, the ratios taken within each round.
//
// Run: make bench && build/linux/export_bench
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/generated_drawing.h"
#include "bench/interleaved_rounds.h"
#include "export/plot_file.h"
#include "hostsim/system/allocator_tuning.h"
#include "hostsim/document/document.h"
#include "hostsim/core/host.h"
#include "hostsim/core/menus.h"
#include "plotfile/plot_reader.h"
#include "hostsim/svg/svg_import.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};

using bench::FillDocument;
using bench::GeneratedPath;
using bench::GeneratePaths;
using bench::SvgText;

// The drawings of mixed paths by count; negative counts are the drawings of short paths.
const std::vector<GeneratedPath>& Paths(int count) {
  static std::map<int, std::vector<GeneratedPath>> made;
  auto found = made.find(count);
  if (found == made.end()) {
    const bench::PathShape& shape = count < 0 ? bench::kShortPaths : bench::kMixedPaths;
    found = made.emplace(count, GeneratePaths(count < 0 ? -count : count, bench::kDrawingSeed, shape)).first;
  }
  return found->second;
}

const std::string& Svg(int count) {
  static std::map<int, std::string> made;
  auto found = made.find(count);
  if (found == made.end()) found = made.emplace(count, SvgText(Paths(count))).first;
  return found->second;
}

// A drive C of the benchmark's own, with C:\GrifonetAi made; no companion in it, so that
// the module's start of the companion fails at once and the export is all that is timed.
// The folder goes when the program ends: in memory, a plot file of a large drawing left behind
// would hold its hundred megabytes until the machine restarts.
std::string madeDriveC;

void RemoveDriveC() {
  std::error_code ignored;
  if (!madeDriveC.empty()) std::filesystem::remove_all(madeDriveC, ignored);
}

std::string MakeDriveC() {
  // In memory where the system has it: the disk's write-back is no part of the export.
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/grifonet-bench-XXXXXX" : "/tmp/grifonet-bench-XXXXXX";
  const char* made = mkdtemp(&pattern[0]);
  if (made == nullptr) return "";
  const std::string folder = made;
  madeDriveC = folder;
  std::atexit(RemoveDriveC);
  mkdir((folder + "/GrifonetAi").c_str(), 0755);
  setenv("GRIFONET_DRIVE_C", folder.c_str(), 1);
  return folder;
}

const std::string& DriveC() {
  static const std::string folder = MakeDriveC();
  return folder;
}

std::string PlotPath() { return DriveC() + "/GrifonetAi/VarselAi.plt"; }

// One host with the module started, for the whole run.
hostsim::Host& StartedHost() {
  static hostsim::Host* host = [] {
    DriveC();
    auto* made = new hostsim::Host();
    made->log().set_keep_records(false);
    std::string error;
    if (!made->LoadModule(GRIFONET_BENCH_MODULE_PATH, &error) || made->Startup() != 0) {
      std::fprintf(stderr, "export_bench: cannot start the module: %s\n", error.c_str());
      std::exit(1);
    }
    return made;
  }();
  return *host;
}

void PickExport(hostsim::Host& host) {
  hostsim::MenuItem* item = host.menus().FindItem("Print", "To Grifonet...");
  host.MenuGo(reinterpret_cast<MenuItemRef>(item));
}

struct PlotFigures {
  uint64_t commands = 0;
  uint64_t bytes = 0;
};

PlotFigures ReadFigures() {
  plotfile::PlotReadOptions options;
  options.keepCommands = false;
  const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(PlotPath(), options);
  return PlotFigures{plot.report.commandCount, plot.report.byteCount};
}

// Peak resident memory of fresh child processes, by benchmark name; filled before the runs.
std::map<std::string, double>& PeakMegabytes() {
  static std::map<std::string, double> peaks;
  return peaks;
}

void SetCounters(benchmark::State& state, int paths, const PlotFigures& plot, const std::string& name) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["paths/s"] = benchmark::Counter(paths * iterations, benchmark::Counter::kIsRate);
  state.counters["commands/s"] =
      benchmark::Counter(static_cast<double>(plot.commands) * iterations, benchmark::Counter::kIsRate);
  state.counters["plot_MB/s"] =
      benchmark::Counter(static_cast<double>(plot.bytes) * iterations / 1e6, benchmark::Counter::kIsRate);
  state.counters["plot_MB"] = static_cast<double>(plot.bytes) / 1e6;
  const auto peak = PeakMegabytes().find(name);
  if (peak != PeakMegabytes().end()) state.counters["peak_MB"] = peak->second;
}

// Each benchmark exports once before it is timed, and reads the plot file's figures then.
void BM_Export(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  hostsim::Host& host = StartedHost();
  FillDocument(Paths(count), &host.document());
  PickExport(host);
  const PlotFigures plot = ReadFigures();
  for (auto _ : state) PickExport(host);
  SetCounters(state, count, plot, "BM_Export/" + std::to_string(count));
}

void BM_ImportAndExport(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  hostsim::Host& host = StartedHost();
  const std::string& svg = Svg(count);
  std::string error;
  if (!hostsim::ImportSvgText(svg, "generated.svg", &host.document(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  PickExport(host);
  const PlotFigures plot = ReadFigures();
  for (auto _ : state) {
    hostsim::ImportSvgText(svg, "generated.svg", &host.document(), &error);
    PickExport(host);
  }
  SetCounters(state, count, plot, "BM_ImportAndExport/" + std::to_string(count));
}

void BM_Import(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string& svg = Svg(count);
  hostsim::Document document;
  std::string error;
  for (auto _ : state) {
    if (!hostsim::ImportSvgText(svg, "generated.svg", &document, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["paths/s"] =
      benchmark::Counter(count * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["svg_MB/s"] = benchmark::Counter(
      static_cast<double>(svg.size()) * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_HostFlatten(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<GeneratedPath>& paths = Paths(count);
  std::vector<RealPoint> points;
  std::size_t total = 0;
  for (auto _ : state) {
    total = bench::FlattenPaths(paths, &points);
    benchmark::DoNotOptimize(total);
  }
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(total) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

// The export's points, read back from its plot file.
std::vector<plotfile::PenCommand> ExportedCommands(int count) {
  hostsim::Host& host = StartedHost();
  FillDocument(Paths(count), &host.document());
  PickExport(host);
  plotfile::PlotReadOptions options;
  options.maxKeptCommands = ~uint64_t{0};
  return plotfile::ReadPlotFile(PlotPath(), options).commands;
}

// The plot file's format and nothing else: the points formatted into a 50-byte buffer with
// the same format strings and written with fwrite.
void WriteBaseline(const std::vector<plotfile::PenCommand>& commands, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return;
  char buffer[50];
  for (const plotfile::PenCommand& command : commands) {
    const int length = std::snprintf(buffer, sizeof buffer, command.pen == plotfile::Pen::kUp ? "U%ld,%ld;" : "D%ld,%ld;",
                                     static_cast<long>(command.x), static_cast<long>(command.y));
    std::fwrite(buffer, 1, static_cast<std::size_t>(length), file);
  }
  std::fclose(file);
}

// The same points as the host hands them to the module, in points.
struct HostPoint {
  char pen;
  Real x, y;
};

std::vector<HostPoint> HostPointsOf(const std::vector<plotfile::PenCommand>& commands) {
  std::vector<HostPoint> points;
  points.reserve(commands.size());
  constexpr double kPointsPerUnit = 2.835 / 40.0;
  for (const plotfile::PenCommand& command : commands) {
    // Half a unit further out, so that truncation gives the same number back.
    const double x = (command.x + (command.x < 0 ? -0.5 : 0.5)) * kPointsPerUnit;
    const double y = (command.y + (command.y < 0 ? -0.5 : 0.5)) * kPointsPerUnit;
    points.push_back(
        HostPoint{command.pen == plotfile::Pen::kUp ? 'U' : 'D', static_cast<Real>(x), static_cast<Real>(y)});
  }
  return points;
}

// The module's own writer on them.
void WriteWithModuleWriter(const std::vector<HostPoint>& points, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return;
  for (const HostPoint& point : points) WritePlotCommand(file, point.pen, point.x, point.y);
  std::fclose(file);
}

uint64_t FileBytes(const std::string& path) {
  struct stat written {};
  return stat(path.c_str(), &written) == 0 ? static_cast<uint64_t>(written.st_size) : 0;
}

void BM_FormatBaseline(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<plotfile::PenCommand> commands = ExportedCommands(count);
  const std::string path = DriveC() + "/GrifonetAi/baseline.plt";
  for (auto _ : state) WriteBaseline(commands, path);
  SetCounters(state, count, PlotFigures{commands.size(), FileBytes(path)}, "BM_FormatBaseline/" + std::to_string(count));
}

void BM_ModuleWriter(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::vector<HostPoint> points = HostPointsOf(ExportedCommands(count));
  const std::string path = DriveC() + "/GrifonetAi/writer.plt";
  for (auto _ : state) WriteWithModuleWriter(points, path);
  SetCounters(state, count, PlotFigures{points.size(), FileBytes(path)}, "BM_ModuleWriter/" + std::to_string(count));
}

void Sizes(benchmark::internal::Benchmark* bench) {
  for (int size : kSizes) bench->Arg(size);
  bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Export)->Apply(Sizes);
BENCHMARK(BM_ImportAndExport)->Apply(Sizes);
BENCHMARK(BM_FormatBaseline)->Apply(Sizes);
BENCHMARK(BM_Import)->Apply(Sizes);
BENCHMARK(BM_HostFlatten)->Apply(Sizes);
BENCHMARK(BM_ModuleWriter)->Apply(Sizes);

double VmHwmMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0.0;
}

// The job once in a child process that starts small: what it needs at its peak.
double ChildPeak(int count, bool withImport) {
  int channel[2];
  if (pipe(channel) != 0) return 0.0;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    hostsim::Host& host = StartedHost();
    if (withImport) {
      std::string error;
      const std::string svg = SvgText(GeneratePaths(count));
      hostsim::ImportSvgText(svg, "generated.svg", &host.document(), &error);
    } else {
      FillDocument(GeneratePaths(count), &host.document());
    }
    PickExport(host);
    const double peak = VmHwmMegabytes();
    const ssize_t written = write(channel[1], &peak, sizeof peak);
    _exit(written == sizeof peak ? 0 : 1);
  }
  close(channel[1]);
  double peak = 0.0;
  if (read(channel[0], &peak, sizeof peak) != sizeof peak) peak = 0.0;
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return peak;
}

// Collects the runs for the summary while the console reporter prints them.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        // With repetitions, the best one: on a shared machine the least disturbed.
        const double seconds = run.GetAdjustedRealTime() / 1e3;  // reported in ms
        const auto found = seconds_.find(run.benchmark_name());
        if (found == seconds_.end() || seconds < found->second) seconds_[run.benchmark_name()] = seconds;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  double Seconds(const std::string& family, int size) const {
    const auto found = seconds_.find(family + "/" + std::to_string(size) + "/real_time");
    return found == seconds_.end() ? 0.0 : found->second;
  }

  void PrintSummary() const {
    std::printf("\nTime per path, and its growth from the size before (1.00: linear)\n");
    std::printf("%-22s %10s %12s %10s\n", "benchmark", "paths", "us/path", "growth");
    for (const char* family :
         {"BM_Export", "BM_ImportAndExport", "BM_Import", "BM_FormatBaseline", "BM_HostFlatten", "BM_ModuleWriter"}) {
      double previous = 0.0;
      for (int size : kSizes) {
        const auto found = seconds_.find(std::string(family) + "/" + std::to_string(size) + "/real_time");
        if (found == seconds_.end()) continue;
        const double perPath = found->second / size * 1e6;
        if (previous > 0.0) {
          std::printf("%-22s %10d %12.3f %10.2f\n", family, size, perPath, perPath / previous);
        } else {
          std::printf("%-22s %10d %12.3f %10s\n", family, size, perPath, "");
        }
        previous = perPath;
      }
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

// The module's share, measured side by side (interleaved_rounds.h): per size, rounds of the
// export, the host's flattening of the same paths, the format-and-write loop and the module's
// writer on the export's points, each timed by the thread's CPU time, the ratios taken within a
// round. The plot files of the four go to the same folder in memory.
void PrintShares() {
  std::printf(
      "\nThe export over the loop that only formats and writes the same points (target for the\n"
      "module's share, the export less flattening, <= 1.30), side by side: median of the rounds\n"
      "(lowest to highest)\n");
  std::printf("%-6s %8s %7s %22s %26s %22s\n", "paths", "", "rounds", "whole export", "export less flattening",
              "module's writer");
  // The mixed paths at every size, then short paths (about 29 commands a path), where the
  // host's costs per path weigh the most.
  struct SharedDrawing {
    const char* kind;
    int paths;  // negative: short paths
    int rounds;
  };
  const SharedDrawing drawings[] = {{"mixed", 1000, 21}, {"mixed", 10000, 11}, {"mixed", 100000, 5},
                                    {"short", -10000, 21}, {"short", -100000, 7}};
  for (const SharedDrawing& drawing : drawings) {
    const int size = drawing.paths;
    hostsim::Host& host = StartedHost();
    const std::vector<plotfile::PenCommand> commands = ExportedCommands(size);  // fills the document
    const std::vector<HostPoint> points = HostPointsOf(commands);
    const std::vector<GeneratedPath>& paths = Paths(size);
    std::vector<RealPoint> flat;
    const std::string baselinePath = DriveC() + "/GrifonetAi/baseline.plt";
    const std::string writerPath = DriveC() + "/GrifonetAi/writer.plt";
    const std::vector<bench::Job> jobs = {
        {"export", [&] { PickExport(host); }},
        {"flatten", [&] { benchmark::DoNotOptimize(bench::FlattenPaths(paths, &flat)); }},
        {"baseline", [&] { WriteBaseline(commands, baselinePath); }},
        {"writer", [&] { WriteWithModuleWriter(points, writerPath); }},
    };
    const int rounds = drawing.rounds;
    const std::vector<std::vector<double>> seconds = bench::RunInterleaved(jobs, rounds);
    std::vector<double> whole, share, writer;
    for (int round = 0; round < rounds; ++round) {
      const double baseline = seconds[2][static_cast<std::size_t>(round)];
      whole.push_back(seconds[0][static_cast<std::size_t>(round)] / baseline);
      share.push_back((seconds[0][static_cast<std::size_t>(round)] - seconds[1][static_cast<std::size_t>(round)]) /
                      baseline);
      writer.push_back(seconds[3][static_cast<std::size_t>(round)] / baseline);
    }
    const bench::Spread w = bench::SpreadOf(whole), m = bench::SpreadOf(share), r = bench::SpreadOf(writer);
    std::printf("%-6s %8d %7d %8.2f (%.2f-%.2f) %12.2f (%.2f-%.2f) %8.2f (%.2f-%.2f)\n", drawing.kind, std::abs(size),
                rounds, w.median, w.low, w.high, m.median, m.low, m.high, r.median, r.low, r.high);
    std::printf("%-6s %8s %7s export %.3f s, flattening %.3f s, loop %.3f s, writer %.3f s (medians)\n", "", "", "",
                bench::SpreadOf(seconds[0]).median, bench::SpreadOf(seconds[1]).median,
                bench::SpreadOf(seconds[2]).median, bench::SpreadOf(seconds[3]).median);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // As grifonet-host sets its heap up.
  hostsim::TuneAllocatorForLargeDrawings();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  DriveC();
  // GRIFONET_BENCH_PEAKS=0 leaves the child processes out (for a profiler's run).
  const char* peaks = std::getenv("GRIFONET_BENCH_PEAKS");
  for (int size : kSizes) {
    if (peaks != nullptr && std::strcmp(peaks, "0") == 0) break;
    PeakMegabytes()["BM_Export/" + std::to_string(size)] = ChildPeak(size, false);
    PeakMegabytes()["BM_ImportAndExport/" + std::to_string(size)] = ChildPeak(size, true);
  }
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  // GRIFONET_BENCH_SHARES=0 leaves the side-by-side rounds out.
  const char* shares = std::getenv("GRIFONET_BENCH_SHARES");
  if (shares == nullptr || std::strcmp(shares, "0") != 0) PrintShares();
  StartedHost().Shutdown();
  benchmark::Shutdown();
  return 0;
}
