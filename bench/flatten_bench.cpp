// The flattener against cairo's own path flattening, in one run: the same chained path of
// sample curves (tests/flatten_reference/sample_curves.h), the same tolerance, time per output point.
// cairo is handed the path the way a drawing program hands it a path: one move_to, then one
// curve_to per curve, then cairo_copy_path_flat; the build is part of its cost, as reading the
// segment records is part of ours. BM_CairoBuildOnly shows how much of it the build is.
//
// Counters: time_per_point; points_per_curve; runs_to_fewest (runs made over the fewest runs
// that meet the tolerance, found by a greedy reach search); runs_to_integral (runs made over
// the integral of sqrt(curvature / (8 tolerance)) along the curves). Unless told otherwise,
// each benchmark runs 7 times, interleaved with the others, and at the end the report gives
// cairo's time per point over ours, from the best runs (on a busy machine the figure least
// disturbed by other work) and from the medians.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "hostsim/flatten/flatten.h"
#include "tests/flatten_reference/reference_minimum.h"
#include "tests/flatten_reference/sample_curves.h"

namespace {

constexpr int kCurveCount = 1000;
constexpr uint64_t kCurveSeed = 20240611;
constexpr double kTolerance = 0.01;
constexpr double kMaxRun = 10000.0;

struct BenchPath {
  std::vector<SegmentRecord> segments;
  double fewestRuns = 0.0;
  double integralRuns = 0.0;
};

const BenchPath& SamplePath() {
  static const BenchPath path = [] {
    BenchPath made;
    made.segments = hostsim::SampleCurvePath(kCurveCount, kCurveSeed);
    for (int i = 0; i < kCurveCount; ++i) {
      const RealPoint control[4] = {made.segments[i].anchor, made.segments[i].out, made.segments[i + 1].in,
                                    made.segments[i + 1].anchor};
      const hostsim::ReferenceCubic cubic = hostsim::ReferenceCubicOf(control);
      made.fewestRuns += hostsim::GreedyFewestRuns(cubic, kTolerance);
      made.integralRuns += hostsim::AsymptoticRunCount(cubic, kTolerance);
    }
    return made;
  }();
  return path;
}

void SetCounters(benchmark::State& state, double pointsPerPass, const BenchPath& path) {
  const double runs = pointsPerPass - 1.0;  // the first point starts the path
  state.counters["time_per_point"] = benchmark::Counter(
      pointsPerPass, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["points_per_curve"] = pointsPerPass / kCurveCount;
  state.counters["runs_to_fewest"] = runs / path.fewestRuns;
  state.counters["runs_to_integral"] = runs / path.integralRuns;
}

void BM_Flatten(benchmark::State& state) {
  const BenchPath& path = SamplePath();
  std::vector<RealPoint> points;
  for (auto _ : state) {
    const hostsim::FlattenStatus status = hostsim::FlattenSegments(
        path.segments.data(), static_cast<int32_t>(path.segments.size()), kMaxRun, kTolerance, &points);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, static_cast<double>(points.size()), path);
}

cairo_t* NewCairoContext(cairo_surface_t** surface) {
  *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* context = cairo_create(*surface);
  cairo_set_tolerance(context, kTolerance);
  return context;
}

void BuildCairoPath(cairo_t* context, const std::vector<SegmentRecord>& segments) {
  cairo_new_path(context);
  cairo_move_to(context, segments[0].anchor.x, segments[0].anchor.y);
  for (std::size_t i = 1; i < segments.size(); ++i) {
    cairo_curve_to(context, segments[i - 1].out.x, segments[i - 1].out.y, segments[i].in.x, segments[i].in.y,
                   segments[i].anchor.x, segments[i].anchor.y);
  }
}

int CountCairoPoints(const cairo_path_t* flat) {
  int points = 0;
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_type_t type = flat->data[i].header.type;
    if (type == CAIRO_PATH_MOVE_TO || type == CAIRO_PATH_LINE_TO) ++points;
  }
  return points;
}

void BM_Cairo(benchmark::State& state) {
  const BenchPath& path = SamplePath();
  cairo_surface_t* surface = nullptr;
  cairo_t* context = NewCairoContext(&surface);
  int points = 0;
  for (auto _ : state) {
    BuildCairoPath(context, path.segments);
    cairo_path_t* flat = cairo_copy_path_flat(context);
    points = CountCairoPoints(flat);
    benchmark::DoNotOptimize(points);
    cairo_path_destroy(flat);
  }
  SetCounters(state, points, path);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

void BM_CairoBuildOnly(benchmark::State& state) {
  const BenchPath& path = SamplePath();
  cairo_surface_t* surface = nullptr;
  cairo_t* context = NewCairoContext(&surface);
  for (auto _ : state) {
    BuildCairoPath(context, path.segments);
    benchmark::ClobberMemory();
  }
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

BENCHMARK(BM_Flatten)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cairo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CairoBuildOnly)->Unit(benchmark::kMicrosecond);

// Prints the console report, then cairo's time per point over ours, from the best and from the
// median of the runs of each.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto found = run.counters.find("time_per_point");
      if (found == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      if (name.rfind("BM_Flatten", 0) == 0) ours_.push_back(found->second.value);
      if (name.rfind("BM_Cairo/", 0) == 0 || name == "BM_Cairo") cairo_.push_back(found->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (ours_.empty() || cairo_.empty()) return;
    std::sort(ours_.begin(), ours_.end());
    std::sort(cairo_.begin(), cairo_.end());
    const double oursMedian = ours_[ours_.size() / 2];
    const double cairoMedian = cairo_[cairo_.size() / 2];
    std::printf("time per point, best: ours %.1f ns, cairo %.1f ns, cairo over ours %.2f\n", ours_[0] * 1e9,
                cairo_[0] * 1e9, cairo_[0] / ours_[0]);
    std::printf("time per point, median: ours %.1f ns, cairo %.1f ns, cairo over ours %.2f\n", oursMedian * 1e9,
                cairoMedian * 1e9, cairoMedian / oursMedian);
  }

 private:
  std::vector<double> ours_;
  std::vector<double> cairo_;
};

}  // namespace

int main(int argc, char** argv) {
  // Defaults first, so that the same flags given on the command line win.
  std::vector<char*> args(argv, argv + argc);
  char repetitions[] = "--benchmark_repetitions=7";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, {repetitions, interleaving});
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // Colours only for a terminal, as the library's own reporter does.
  RatioReporter reporter(isatty(fileno(stdout)) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                                      : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
