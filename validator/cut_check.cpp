#include "validator/cut_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "validator/cut_geometry.h"
#include "validator/plot_units.h"

namespace validator {

using plotfile::Pen;
using plotfile::PenCommand;

namespace {

// The polyline the runs are measured against stays this fraction of the flatness from the
// true curves.
constexpr double kFineFraction = 1.0 / 20;
// The points of a flattening are 32-bit floats: near a large coordinate they cannot lie
// closer to the curve than a few float steps.
constexpr double kFloatSteps = 4;
// How often the placing of a path's commands may back up: a few times in all, and a few more
// for each command.
constexpr std::size_t kBacktrackBudget = 64;
constexpr std::size_t kBacktrackPerCommand = 4;
// A path's first command this many plotter units or fewer from its anchor's exact units is
// taken for that path, written in wrong units.
constexpr long long kNearMissUnits = 2;

std::string Number(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

std::string PointText(Vec point) { return "(" + Number(point.x) + ", " + Number(point.y) + " pt)"; }

std::string UnitsText(char pen, int32_t x, int32_t y) {
  return std::string(1, pen) + std::to_string(x) + "," + std::to_string(y) + ";";
}

// A command as the point it stands for: the centre of the points that truncate to it, and how
// far from that centre the truncated point may have lain.
struct Plotted {
  Vec centre;
  double reach = 0;
};

Plotted PlottedOf(const PenCommand& command) {
  const UnitCell x = CellOf(command.x), y = CellOf(command.y);
  return Plotted{Vec{x.centre, y.centre}, std::hypot(x.reach, y.reach)};
}

struct Anchor {
  bool plottable = false;
  int32_t x = 0;
  int32_t y = 0;
};

Anchor AnchorUnits(const SegmentRecord& segment) {
  Anchor anchor;
  anchor.plottable = ExpectedUnits(segment.anchor.x, &anchor.x) && ExpectedUnits(segment.anchor.y, &anchor.y);
  return anchor;
}

bool Same(const Anchor& anchor, const PenCommand& command) {
  return anchor.plottable && anchor.x == command.x && anchor.y == command.y;
}

std::string AnchorText(const SegmentRecord& segment, const Anchor& anchor, char pen) {
  return PointText(PointOf(segment.anchor)) + ", " + UnitsText(pen, anchor.x, anchor.y);
}

// Where the cut has got to on the fine polyline: on the piece from vertex `piece` to the next,
// `along` of the way.
struct Position {
  std::size_t piece = 0;
  double along = 0;
};

Vec PointAt(const std::vector<FineVertex>& fine, Position at) {
  if (at.piece + 1 >= fine.size()) return fine.back().point;
  const Vec a = fine[at.piece].point, b = fine[at.piece + 1].point;
  return Vec{a.x + at.along * (b.x - a.x), a.y + at.along * (b.y - a.y)};
}

class PathCheck {
 public:
  PathCheck(const PathToCut& path, const std::vector<PenCommand>& commands, std::size_t first, std::size_t end,
            const CutRules& rules)
      : path_(path), commands_(commands), first_(first), end_(end), rules_(rules) {}

  // The first problem of the path's run, "" when there is none.
  std::string Check() {
    const SegmentRecord& start = path_.segments.front();
    const Anchor startUnits = AnchorUnits(start);
    if (!startUnits.plottable) return Problem("its first anchor " + PointText(PointOf(start.anchor)) + " has no plotter value");
    const std::vector<Cubic> curves = PathCurves(path_.segments, path_.closed);
    if (curves.empty()) {
      if (end_ - first_ == 1) return "";
      return Problem(DescribeCommand(commands_, first_ + 1) +
                     ": an open path of one anchor has no curve to cut; nothing but its pen-up belongs to it");
    }
    if (end_ - first_ == 1) {
      return Problem("its run is its pen-up alone (" + DescribeCommand(commands_, first_) + "): its " +
                     (path_.closed ? "closing run" : "curves") + " are not cut");
    }
    const SegmentRecord& last = path_.closed ? path_.segments.front() : path_.segments.back();
    const Anchor endUnits = AnchorUnits(last);
    if (!Same(endUnits, commands_[end_ - 1])) {
      return Problem("it ends at " + DescribeCommand(commands_, end_ - 1) + ", not at its " +
                     (path_.closed ? "first anchor, where its closing run ends, " : "last anchor ") +
                     AnchorText(last, endUnits, 'D'));
    }
    fine_ = FinePolyline(curves, rules_.flatness * kFineFraction);
    const float largest = static_cast<float>(LargestCoordinate(curves));
    base_ = rules_.flatness * (1 + kFineFraction) +
            kFloatSteps * (std::nextafter(largest, INFINITY) - largest);
    // Each command is placed at the first passage of the curve near its point that the run to it
    // allows. Where the curve passes near a point twice (a hairpin, a loop back to its start),
    // a later command can show the first passage wrong: the placing then backs up and tries the
    // next passage, within a budget. The problem reported is the first one met.
    const std::size_t count = end_ - first_;
    std::vector<Position> placed(count), searchFrom(count), passageEnd(count);
    std::string firstProblem;
    std::size_t budget = kBacktrackBudget + kBacktrackPerCommand * count;
    std::size_t k = 1;
    searchFrom[1] = placed[0];
    while (k < count) {
      const std::size_t index = first_ + k;
      const bool lastCommand = k + 1 == count;
      const Position end{fine_.size() - 1, 0};
      Position candidate = end, after = end;
      std::string problem;
      if (!lastCommand) problem = Find(index, searchFrom[k], &candidate, &after);
      const bool found = problem.empty();
      if (found) problem = CheckRun(index, placed[k - 1], candidate);
      if (problem.empty()) {
        placed[k] = candidate;
        passageEnd[k] = after;
        if (k + 1 < count) searchFrom[k + 1] = candidate;
        ++k;
        continue;
      }
      if (firstProblem.empty()) firstProblem = problem;
      if (budget == 0) break;
      --budget;
      if (found && !lastCommand) {
        searchFrom[k] = after;  // this command's next passage
        continue;
      }
      if (k == 1) break;
      --k;  // the command before, at its next passage
      searchFrom[k] = passageEnd[k];
    }
    return k < count ? Problem(firstProblem) : "";
  }

 private:
  std::string Problem(const std::string& what) const { return path_.label + ": " + what; }

  double Tolerance(double reach) const { return base_ + std::max(facts::kPointsPerUnit, reach); }

  std::string ToleranceText(double tolerance) const {
    return "tolerance " + Number(tolerance) + " pt: the flatness " + Number(rules_.flatness) + " and one plotter unit";
  }

  // The first passage of the curve within the tolerance of the command's point from `from` on:
  // where in it the curve comes nearest, and where it leaves the tolerance again.
  std::string Find(std::size_t index, Position from, Position* found, Position* leaves) const {
    const Plotted point = PlottedOf(commands_[index]);
    const double tolerance = Tolerance(point.reach);
    double nearest = INFINITY;
    Vec nearestAt;
    for (std::size_t piece = from.piece; piece + 1 < fine_.size(); ++piece) {
      const Vec a = piece == from.piece ? PointAt(fine_, from) : fine_[piece].point;
      double along = 0;
      double distance = DistanceToSegment(point.centre, a, fine_[piece + 1].point, &along);
      if (piece == from.piece) along = from.along + along * (1 - from.along);
      if (distance > tolerance) {
        if (distance < nearest) {
          nearest = distance;
          nearestAt = PointAt(fine_, Position{piece, along});
        }
        continue;
      }
      Position best{piece, along};
      // The nearest point of this passage: the curve is followed while it stays near the
      // point, never over a vertex beyond the tolerance, where the curve has turned away (a
      // closing run that heads back along the curve's end is another passage).
      while (best.piece + 2 < fine_.size() && Distance(point.centre, fine_[best.piece + 1].point) <= tolerance) {
        double nextAlong = 0;
        const double nextDistance =
            DistanceToSegment(point.centre, fine_[best.piece + 1].point, fine_[best.piece + 2].point, &nextAlong);
        if (nextDistance >= distance) break;
        distance = nextDistance;
        best = Position{best.piece + 1, nextAlong};
      }
      *found = best;
      std::size_t vertex = best.piece + 1;
      while (vertex + 1 < fine_.size() && Distance(point.centre, fine_[vertex].point) <= tolerance) ++vertex;
      *leaves = Position{vertex, 0};
      return "";
    }
    return DescribeCommand(commands_, index) + " lies " + Number(nearest) + " pt from the rest of the path's curves (nearest at " +
           PointText(nearestAt) + "; " + ToleranceText(tolerance) + ")";
  }

  // The run from the command before to this one against the curve between their places.
  std::string CheckRun(std::size_t index, Position from, Position to) const {
    const Plotted a = PlottedOf(commands_[index - 1]), b = PlottedOf(commands_[index]);
    const double tolerance = Tolerance(std::max(a.reach, b.reach));
    const double length = Distance(a.centre, b.centre);
    if (length > rules_.longestRun + a.reach + b.reach + base_) {
      return "the run to " + DescribeCommand(commands_, index) + " is " + Number(length) +
             " pt long, longer than the longest run " + Number(rules_.longestRun) + " pt";
    }
    double farthest = 0;
    Vec farthestAt;
    auto measure = [&](Vec q) {
      const double distance = DistanceToSegment(q, a.centre, b.centre);
      if (distance > farthest) {
        farthest = distance;
        farthestAt = q;
      }
    };
    measure(PointAt(fine_, from));
    for (std::size_t vertex = from.piece + 1; vertex <= to.piece && vertex < fine_.size(); ++vertex) measure(fine_[vertex].point);
    measure(PointAt(fine_, to));
    if (farthest <= tolerance) return "";
    return "the run to " + DescribeCommand(commands_, index) + " strays from the curve: the curve at " + PointText(farthestAt) +
           " lies " + Number(farthest) + " pt from it (" + ToleranceText(tolerance) + ")";
  }

  const PathToCut& path_;
  const std::vector<PenCommand>& commands_;
  std::size_t first_;
  std::size_t end_;
  const CutRules& rules_;
  std::vector<FineVertex> fine_;
  double base_ = 0;
};

struct Run {
  std::size_t first;
  std::size_t end;
};

std::vector<Run> RunsOf(const std::vector<PenCommand>& commands) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].pen == Pen::kUp || runs.empty()) runs.push_back(Run{i, i + 1});
    else runs.back().end = i + 1;
  }
  return runs;
}

// Why the run does not start where the path does: a path left out before it, or a run that
// belongs to no path at this place.
std::string Misplaced(const std::vector<const PathToCut*>& cut, std::size_t expected, const std::vector<PenCommand>& commands,
                      const Run& run) {
  const PathToCut& path = *cut[expected];
  const Anchor start = AnchorUnits(path.segments.front());
  const std::string found = DescribeCommand(commands, run.first);
  for (std::size_t later = expected + 1; later < cut.size(); ++later) {
    if (Same(AnchorUnits(cut[later]->segments.front()), commands[run.first])) {
      return path.label + ": missing; " + found + " starts " + cut[later]->label + " instead";
    }
  }
  return path.label + ": expected its run to start with " + AnchorText(path.segments.front(), start, 'U') + ", found " +
         found + ", " + Number(Distance(PointOf(path.segments.front().anchor), PlottedOf(commands[run.first]).centre)) +
         " pt away, which starts no later path of the walk (art that is not cut, or paths out of order)";
}

}  // namespace

std::string DescribeCommand(const std::vector<PenCommand>& commands, std::size_t index) {
  const PenCommand& command = commands[index];
  const Vec at{command.x * facts::kPointsPerUnit, command.y * facts::kPointsPerUnit};
  return "command " + std::to_string(index + 1) + ", " + UnitsText(static_cast<char>(command.pen), command.x, command.y) +
         " " + PointText(at);
}

std::vector<std::string> CheckCut(const std::vector<PathToCut>& paths, const std::vector<PenCommand>& commands,
                                  const CutRules& rules) {
  std::vector<std::string> problems;
  std::vector<const PathToCut*> cut;
  for (const PathToCut& path : paths) {
    if (!path.segments.empty()) cut.push_back(&path);
  }
  const std::vector<Run> runs = RunsOf(commands);
  const std::size_t paired = std::min(runs.size(), cut.size());
  for (std::size_t k = 0; k < paired && problems.size() < rules.mostProblems; ++k) {
    const Anchor start = AnchorUnits(cut[k]->segments.front());
    const PenCommand& up = commands[runs[k].first];
    if (!Same(start, up)) {
      // A unit or two off is the path's own start in wrong units; farther, another run.
      if (start.plottable && std::llabs(static_cast<long long>(up.x) - start.x) <= kNearMissUnits &&
          std::llabs(static_cast<long long>(up.y) - start.y) <= kNearMissUnits) {
        problems.push_back(cut[k]->label + ": " + DescribeCommand(commands, runs[k].first) + " starts it " +
                           std::to_string(static_cast<long long>(up.x) - start.x) + ", " +
                           std::to_string(static_cast<long long>(up.y) - start.y) +
                           " plotter units off its first anchor " + AnchorText(cut[k]->segments.front(), start, 'U') +
                           " (2.835 points to the millimetre, 40 units to it, toward zero)");
        continue;
      }
      problems.push_back(Misplaced(cut, k, commands, runs[k]));
      return problems;  // the runs no longer pair with the paths
    }
    const std::string problem = PathCheck(*cut[k], commands, runs[k].first, runs[k].end, rules).Check();
    if (!problem.empty()) problems.push_back(problem);
  }
  if (runs.size() > cut.size()) {
    problems.push_back("the plot file holds " + std::to_string(runs.size()) + " runs for the drawing's " +
                       std::to_string(cut.size()) + " paths to cut: " + DescribeCommand(commands, runs[cut.size()].first) +
                       " and what follows belong to no path (art that is not cut, or a path cut twice)");
  } else if (runs.size() < cut.size()) {
    problems.push_back(cut[runs.size()]->label + ": missing; the plot file ends after " + std::to_string(runs.size()) +
                       " of the drawing's " + std::to_string(cut.size()) + " paths to cut");
  }
  return problems;
}

}  // namespace validator
