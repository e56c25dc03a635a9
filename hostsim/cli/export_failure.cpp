/*
 * Puts into words why a drawing cannot be exported or why an export failed. FixedFileProblem and
 * NothingToCut look at the files and the document and need no module result. ExplainExportFailure
 * starts from the module's error code, then inspects the plot file and flattens the current
 * layer's paths again to find one that could not be written. In the checks that return a string,
 * an empty one means that no problem was found.
 */
#include "hostsim/cli/export_failure.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "host/errors.h"
#include "hostsim/cli/commands.h"
#include "hostsim/document/document_plot_range.h"
#include "plotfile/file_entry.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/system/shown_place.h"
#include "hostsim/flatten/flatten.h"
#include "hostsim/document/plot_range.h"

namespace hostsim {

namespace {

// The values the module flattens every path with: the longest run and the flatness.
constexpr double kExportMaxRun = 10000.0;
constexpr double kExportFlatness = 0.01;

std::string Where(const FixedFile& file) { return WithShownPlace(file.windowsPath); }

// Why the host cannot have the points of these segments written: "" when it can.
std::string RunProblem(const SegmentRecord* segments, int32_t count, std::size_t firstWritten) {
  // Flattening with the export's own run length and flatness gives the points to test, so a curve
  // that bulges out of range between two good anchors is found too.
  std::vector<RealPoint> points;
  switch (FlattenSegments(segments, count, kExportMaxRun, kExportFlatness, &points)) {
    case FlattenStatus::Ok:
      break;
    case FlattenStatus::TooManyPoints:
      return "its curves flatten into more than " + std::to_string(kMaxFlattenPoints) +
             " points, more than the host's flattener hands out";
    case FlattenStatus::NonFinite:
      return "a point of its curves is not a finite number";
    case FlattenStatus::InvalidArgument:
      return "the host's flattener cannot take its segments";
  }
  // Points before firstWritten are skipped because an earlier run has already tested them. Each
  // coordinate is tested by itself, x before y, and the first one without a plot command is named.
  for (std::size_t i = firstWritten; i < points.size(); ++i) {
    for (float value : {points[i].x, points[i].y}) {
      if (!HasPlotCommand(value)) return "its curves reach " + PastPlotRangeText(value);
    }
  }
  return "";
}

// Tests the open run first, then the run that closes the path. For a closed path A, B, C the first
// call covers A to C and the second flattens just C to A, with firstWritten 1 because C was tested
// already. The count check keeps back() and front() off an empty path.
std::string PathProblem(const Art& path) {
  const int32_t count = static_cast<int32_t>(path.segments.size());
  std::string problem = RunProblem(path.segments.data(), count, 0);
  if (problem.empty() && path.closed && count >= 1) {
    const SegmentRecord ends[2] = {path.segments.back(), path.segments.front()};
    problem = RunProblem(ends, 2, 1);
    if (!problem.empty()) problem = "its closing run: " + problem;
  }
  return problem;
}

}  // namespace

std::string FixedFileProblem(const FixedFile& file) {
  const plotfile::FileEntry entry = plotfile::EntryAt(file.localPath);
  if (entry == plotfile::FileEntry::kNothing || entry == plotfile::FileEntry::kRegularFile) return "";
  return Where(file) + " is " + plotfile::EntryWords(entry) +
         ", not a regular file: the module and the companion read and write only regular files there; take it away";
}

// The index counts the paths of every layer, though only the current layer's are tested: if two
// paths of another layer come first, the current layer's first path is reported as "path 2".
std::string FirstPathTheExportCannotWrite(const Document& document) {
  std::size_t index = 0;
  for (const Art* art : document.AllArt()) {
    if (art->type != kPathArt) continue;
    if (art->layer == document.current_layer()) {
      const std::string problem = PathProblem(*art);
      if (!problem.empty()) {
        return "path " + std::to_string(index) + (art->name.empty() ? "" : " \"" + art->name + "\"") + ": " + problem;
      }
    }
    ++index;
  }
  return "";
}

// One path of two or more segments on the current layer is enough to return "". The count of paths
// elsewhere is therefore used only once the whole document was searched, and it leaves out paths
// too short to cut.
std::string NothingToCut(const Document& document) {
  std::size_t elsewhere = 0;
  for (const Art* art : document.AllArt()) {
    if (art->type != kPathArt || art->segments.size() < 2) continue;
    if (art->layer == document.current_layer()) return "";
    ++elsewhere;
  }
  std::string text = "nothing to cut: the current layer, \"" + document.layer(document.current_layer()).name +
                     "\", holds no path of two points or more";
  if (elsewhere != 0) text += " (the other layers hold " + std::to_string(elsewhere) + ", which are not cut)";
  return text + "; the plot file is left as it was";
}

// Goes from the most certain cause to the least. A companion error says nothing about the paths or
// the plot file, so it is answered first. For a plot file error the file's own state comes before
// a bad path: missing, not a regular file, held by another program, then the path, and last a
// general message.
std::string ExplainExportFailure(Err result, const Document& document, const FixedFile& plotFile) {
  if (result == kCompanionErr) return DescribeResult(result);
  const std::string path = FirstPathTheExportCannotWrite(document);
  // With any other code the plot file is not examined; a path that fails the test is named beside
  // the code, otherwise the code is described alone.
  if (result != kPlotFileErr) {
    if (!path.empty()) return "the module's export failed with " + DescribeCode(result) + " at " + path;
    return "the module's export failed: " + DescribeResult(result);
  }
  const plotfile::FileEntry entry = plotfile::EntryAt(plotFile.localPath);
  if (entry == plotfile::FileEntry::kNothing) {
    return "the module could not create the plot file " + Where(plotFile);
  }
  if (entry != plotfile::FileEntry::kRegularFile) {
    return "the module did not write the plot file: " + Where(plotFile) + " is " + plotfile::EntryWords(entry) +
           ", and the module writes only a regular file there";
  }
  if (plotfile::HeldByAnotherProcess(plotFile.localPath)) {
    return "another program holds the plot file " + Where(plotFile) + " open: the module could not have it";
  }
  // Reached only when a regular file is there and no other program was found holding it, so the
  // drawing is the next suspect.
  if (!path.empty()) return "the module could not write " + path;
  return "the module could not open or write the plot file " + Where(plotFile) +
         " completely (is it read-only, or the disk full?)";
}

}  // namespace hostsim
