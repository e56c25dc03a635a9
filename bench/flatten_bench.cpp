// The flattener against cairo's own path flattening, in one run, on four curve sets
// (curve_sets.h): the sample mix, random cubics, the curved cubics of generated drawings and the
// same drawings' paths whole, at the module's tolerance; time per output point, and runs
// against the fewest that meet the tolerance.
//
// cairo is handed each set the way a drawing program hands it a path: a move_to and a
// curve_to per curve (the sample, whose curves are chained, as one move_to and a curve_to per
// curve), then cairo_copy_path_flat; the build is part of its cost, as reading the segment
// records is part of ours. BM_CairoBuildOnly shows how much of it the build is. Ours gets the
// sample as one path, every curve of the random and drawing cubics as a path of two segments,
// and the drawing's paths as the export hands them over (each path, then its closing run);
// cairo gets those as a move_to and a curve_to per segment, the closing run included.
//
// Before the runs the program finds the yardsticks (the fewest runs of every curve, on several
// threads: GRIFONET_BENCH_THREADS, 8 by default) and prints each set's runs over the fewest,
// its worst curve, and the largest distance of any run from its curve over the tolerance.
// Unless told otherwise, each benchmark runs 7 times, interleaved with the others, and at the
// end the report gives cairo's time per point over ours per set, from the best runs and from
// the medians.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench/curve_sets.h"
#include "hostsim/flatten/flatten.h"

namespace {

using bench::CubicCurve;
using bench::CurveSet;

enum SetIndex { kSample, kRandom, kDrawings, kPaths, kSetCount };

std::vector<CurveSet>& Sets() {
  static std::vector<CurveSet> sets = [] {
    std::vector<CurveSet> made;
    made.push_back(bench::SampleSet());
    made.push_back(bench::RandomSet());
    made.push_back(bench::MixedDrawingSet());
    made.push_back(bench::DrawingPathsSet());
    return made;
  }();
  return sets;
}

// The sample as the one chained path it was made as.
const std::vector<SegmentRecord>& SamplePath() {
  static const std::vector<SegmentRecord> path = [] {
    const std::vector<CubicCurve>& curves = Sets()[kSample].curves;
    std::vector<SegmentRecord> segments;
    segments.push_back(SegmentRecord{curves[0].control[0], curves[0].control[0], curves[0].control[1], 0});
    for (std::size_t i = 0; i < curves.size(); ++i) {
      const RealPoint out = i + 1 < curves.size() ? curves[i + 1].control[1] : curves[i].control[3];
      segments.push_back(SegmentRecord{curves[i].control[3], curves[i].control[2], out, 0});
    }
    return segments;
  }();
  return path;
}

void SetCounters(benchmark::State& state, double points, const CurveSet& set) {
  state.counters["time_per_point"] =
      benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["points_per_curve"] = points / static_cast<double>(set.curves.size());
}

std::size_t FlattenSet(int index, std::vector<RealPoint>* points) {
  if (index == kSample) {
    const std::vector<SegmentRecord>& path = SamplePath();
    hostsim::FlattenSegments(path.data(), static_cast<int32_t>(path.size()), bench::kModuleMaxRun,
                             bench::kModuleTolerance, points);
    return points->size();
  }
  if (index == kPaths) return bench::FlattenPaths(Sets()[kPaths].paths, points);
  std::size_t total = 0;
  for (const CubicCurve& curve : Sets()[static_cast<std::size_t>(index)].curves) {
    const SegmentRecord path[2] = {SegmentRecord{curve.control[0], curve.control[0], curve.control[1], 0},
                                   SegmentRecord{curve.control[3], curve.control[2], curve.control[3], 0}};
    hostsim::FlattenSegments(path, 2, bench::kModuleMaxRun, bench::kModuleTolerance, points);
    total += points->size();
  }
  return total;
}

void BM_Flatten(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  std::vector<RealPoint> points;
  std::size_t total = 0;
  for (auto _ : state) {
    total = FlattenSet(index, &points);
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  SetCounters(state, static_cast<double>(total), Sets()[static_cast<std::size_t>(index)]);
}

cairo_t* NewCairoContext(cairo_surface_t** surface) {
  *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* context = cairo_create(*surface);
  cairo_set_tolerance(context, bench::kModuleTolerance);
  return context;
}

void BuildCairoPath(cairo_t* context, int index) {
  const std::vector<CubicCurve>& curves = Sets()[static_cast<std::size_t>(index)].curves;
  cairo_new_path(context);
  if (index == kPaths) {
    // Each path from its first anchor, its cubics chained (they are listed path by path).
    std::size_t next = 0;
    for (const bench::GeneratedPath& path : Sets()[kPaths].paths) {
      const std::size_t cubics = path.closed ? path.segments.size() : path.segments.size() - 1;
      cairo_move_to(context, curves[next].control[0].x, curves[next].control[0].y);
      for (std::size_t k = 0; k < cubics; ++k, ++next) {
        const RealPoint* p = curves[next].control;
        cairo_curve_to(context, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
      }
    }
    return;
  }
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const RealPoint* p = curves[i].control;
    if (i == 0 || index != kSample) cairo_move_to(context, p[0].x, p[0].y);
    cairo_curve_to(context, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y);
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
  const int index = static_cast<int>(state.range(0));
  cairo_surface_t* surface = nullptr;
  cairo_t* context = NewCairoContext(&surface);
  int points = 0;
  for (auto _ : state) {
    BuildCairoPath(context, index);
    cairo_path_t* flat = cairo_copy_path_flat(context);
    points = CountCairoPoints(flat);
    benchmark::DoNotOptimize(points);
    cairo_path_destroy(flat);
  }
  SetCounters(state, points, Sets()[static_cast<std::size_t>(index)]);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

void BM_CairoBuildOnly(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  cairo_surface_t* surface = nullptr;
  cairo_t* context = NewCairoContext(&surface);
  for (auto _ : state) {
    BuildCairoPath(context, index);
    benchmark::ClobberMemory();
  }
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

void EachSet(benchmark::internal::Benchmark* bench) {
  bench->ArgName("set");
  for (int index = 0; index < kSetCount; ++index) bench->Arg(index);
  bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Flatten)->Apply(EachSet);
BENCHMARK(BM_Cairo)->Apply(EachSet);
BENCHMARK(BM_CairoBuildOnly)->Apply(EachSet);

unsigned Threads() {
  const char* wanted = std::getenv("GRIFONET_BENCH_THREADS");
  const int threads = wanted != nullptr ? std::atoi(wanted) : 8;
  return static_cast<unsigned>(std::max(1, threads));
}

// Each set's runs over the fewest, worst curves and the tolerance, before any timing.
void PrintQuality() {
  const unsigned threads = Threads();
  std::printf("%-9s %8s %8s %8s %10s %10s %12s %14s\n", "set", "curves", "runs/crv", "runs/few", "inflected",
              "(share)", "the rest", "worst dev/tol");
  std::vector<bench::SetQuality> qualities;
  for (CurveSet& set : Sets()) {
    const auto began = std::chrono::steady_clock::now();
    bench::FindYardsticks(&set, threads);
    const bench::SetQuality quality = bench::MeasureQuality(set, threads);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%-9s %8zu %8.1f %8.4f %10.4f %9.1f%% %12.4f %14.4f   (yardsticks in %.0f s)\n", set.name.c_str(),
                set.curves.size(), quality.runsPerCurve, quality.runsToFewest, quality.inflectedRunsToFewest,
                100.0 * static_cast<double>(quality.inflectedCount) / static_cast<double>(set.curves.size()),
                quality.otherRunsToFewest, quality.worstDeviation, seconds);
    qualities.push_back(quality);
  }
  for (std::size_t i = 0; i < qualities.size(); ++i) {
    const bench::SetQuality& q = qualities[i];
    const CurveSet& set = Sets()[i];
    std::printf("%s: nearest the bound 2 fewest + 2: curve %zu, %d runs, fewest %d (%.2f of the bound): %s\n",
                set.name.c_str(), q.worstIndex, q.worstRuns, q.worstFewest, q.worstShare,
                bench::DescribeCurve(set.curves[q.worstIndex]).c_str());
    std::printf("%s: most runs over the fewest: curve %zu, %d runs, fewest %d\n", set.name.c_str(), q.mostIndex,
                q.mostRuns, q.mostFewest);
  }
  std::fflush(stdout);
}

// Prints the console report, then cairo's time per point over ours per set, from the best and
// from the median of the runs of each.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto found = run.counters.find("time_per_point");
      if (found == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const std::size_t at = name.find("set:");
      if (at == std::string::npos) continue;
      const int set = std::atoi(name.c_str() + at + 4);
      if (name.rfind("BM_Flatten/", 0) == 0) ours_[set].push_back(found->second.value);
      if (name.rfind("BM_Cairo/", 0) == 0) cairo_[set].push_back(found->second.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (int set = 0; set < kSetCount; ++set) {
      std::vector<double>& ours = ours_[set];
      std::vector<double>& cairo = cairo_[set];
      if (ours.empty() || cairo.empty()) continue;
      std::sort(ours.begin(), ours.end());
      std::sort(cairo.begin(), cairo.end());
      const double oursMedian = ours[ours.size() / 2];
      const double cairoMedian = cairo[cairo.size() / 2];
      const char* name = Sets()[static_cast<std::size_t>(set)].name.c_str();
      std::printf("%-9s time per point, best: ours %.1f ns, cairo %.1f ns, cairo over ours %.2f\n", name,
                  ours[0] * 1e9, cairo[0] * 1e9, cairo[0] / ours[0]);
      std::printf("%-9s time per point, median: ours %.1f ns, cairo %.1f ns, cairo over ours %.2f\n", name,
                  oursMedian * 1e9, cairoMedian * 1e9, cairoMedian / oursMedian);
    }
  }

 private:
  std::map<int, std::vector<double>> ours_;
  std::map<int, std::vector<double>> cairo_;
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
  // GRIFONET_BENCH_QUALITY=0 leaves the yardsticks out (for a profiler's run).
  const char* quality = std::getenv("GRIFONET_BENCH_QUALITY");
  if (quality == nullptr || std::string(quality) != "0") PrintQuality();
  // Colours only for a terminal, as the library's own reporter does.
  RatioReporter reporter(isatty(fileno(stdout)) != 0 ? benchmark::ConsoleReporter::OO_ColorTabular
                                                      : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
