// The validator's check of a cut against the drawing: the cut a correct export writes passes
// (taken here from the host's own flattening, a different piece of code from the check's), and
// each kind of fault a module's export can make is refused with the path, the command and the
// distance.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "hostsim/flatten/flatten.h"
#include "validator/cut_check.h"
#include "validator/cut_paths.h"
#include "validator/interface_facts.h"
#include "validator/plot_units.h"

namespace {

using validator::PathToCut;
using plotfile::Pen;
using plotfile::PenCommand;

// Both handles lie on the anchor, so the run between two corners is a straight line.
SegmentRecord Corner(float x, float y) { return SegmentRecord{{x, y}, {x, y}, {x, y}, 1}; }
// The handles mirror each other about the anchor, and (dx, dy) points the way the path leaves it.
// Smooth(200, 0, 0, 80) has handles at (200, -80) and (200, 80), and Smooth(400, 0, 0, -80) at
// (400, 80) and (400, -80), so the curve from the first to the second rises to y = 60, three
// quarters of 80.
SegmentRecord Smooth(float x, float y, float dx, float dy) {
  return SegmentRecord{{x, y}, {x - dx, y - dy}, {x + dx, y + dy}, 0};
}

PathToCut Path(const char* label, std::vector<SegmentRecord> segments, bool closed) {
  return PathToCut{label, std::move(segments), closed};
}

// A square, an arch, a closed round path, one corner alone and a line longer than the longest
// run.
std::vector<PathToCut> Drawing() {
  // The fault table depends on this order. Runs are counted from 0, so 1 is the arch, 2 the round
  // path and 3 the lone corner, and the fault of the overlong run removes the last command but one
  // of the whole cut, so "long" has to stay last.
  return {Path("square", {Corner(0, 0), Corner(100, 0), Corner(100, 100), Corner(0, 100)}, true),
          Path("arch", {Smooth(200, 0, 0, 80), Smooth(400, 0, 0, -80)}, false),
          Path("round", {Smooth(600, 0, 0, 55), Smooth(700, 100, 55, 0), Smooth(800, 0, 0, -55)}, true),
          Path("alone", {Corner(-50, -50)}, false),
          Path("long", {Corner(0, -500), Corner(25000, -500)}, false)};
}

void Append(Pen pen, const RealPoint& point, std::vector<PenCommand>* commands) {
  int32_t x = 0, y = 0;
  // The assertion returns from this helper only: a point with no plotter units fails the test and
  // is left out, while CorrectCut goes on with the next point.
  ASSERT_TRUE(validator::ExpectedUnits(point.x, &x) && validator::ExpectedUnits(point.y, &y));
  commands->push_back(PenCommand{pen, x, y});
}

// What an export that follows the format writes for the paths, through the host's flattener.
std::vector<PenCommand> CorrectCut(const std::vector<PathToCut>& paths, float flatness = validator::facts::kFlatness) {
  std::vector<PenCommand> commands;
  for (const PathToCut& path : paths) {
    if (path.segments.empty()) continue;
    std::vector<RealPoint> points;
    hostsim::FlattenSegments(path.segments.data(), static_cast<int32_t>(path.segments.size()),
                             validator::facts::kLongestRun, flatness, &points);
    // Each path opens with exactly one pen-up command, which is what lets RunStart find a path by
    // counting them.
    for (std::size_t i = 0; i < points.size(); ++i) Append(i == 0 ? Pen::kUp : Pen::kDown, points[i], &commands);
    if (!path.closed) continue;
    // The closing run leaves the last anchor by its own outgoing handle and reaches the first by
    // its incoming one, so the order of the two ends matters.
    const SegmentRecord ends[2] = {path.segments.back(), path.segments.front()};
    hostsim::FlattenSegments(ends, 2, validator::facts::kLongestRun, flatness, &points);
    // Point 0 is the last anchor, where the pen already stands; starting at 1 keeps it from being
    // cut twice.
    for (std::size_t i = 1; i < points.size(); ++i) Append(Pen::kDown, points[i], &commands);
  }
  return commands;
}

// No problems give an empty text, so comparing with "" both tests for a pass and prints the whole
// report when it fails.
std::string Joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

TEST(CutCheck, TheCutOfAnExportThatFollowsTheFormatPasses) {
  EXPECT_EQ(Joined(validator::CheckCut(Drawing(), CorrectCut(Drawing()))), "");
}

// A closed path whose last curve ends in a corner and whose closing run heads back close along
// that curve's end: near the last anchor, the commands lie within the tolerance of both, and
// each belongs to the curve it comes from.
TEST(CutCheck, ACommandNearAHairpinAtTheLastAnchorBelongsToItsOwnCurve) {
  // The curve after this anchor ends in a corner, so it arrives along the line from the outgoing
  // handle (-105.5, 746.0) to (626.5, 647.7), a slope of about -0.134. The closing line to (90.7,
  // 733.8) has a slope of about -0.161, so the two nearly overlap near the last anchor.
  const SegmentRecord bend{{-53.910648f, 760.62628f}, {-2.3196373f, 775.21252f}, {-105.50166f, 746.04004f}, 0};
  const std::vector<PathToCut> hairpin = {Path("hairpin",
                                               {Corner(90.672386f, 733.79919f), Corner(87.029343f, 185.66780f), bend,
                                                Corner(626.46246f, 647.65576f)},
                                               true)};
  EXPECT_EQ(Joined(validator::CheckCut(hairpin, CorrectCut(hairpin))), "");
}

// The index of the first command of the path with this label's run.
std::size_t RunStart(const std::vector<PenCommand>& commands, int run) {
  // Starting at -1 makes the first pen-up command run 0. With too few runs the result is the
  // number of commands, which still serves as an end for a range.
  int seen = -1;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].pen == Pen::kUp && ++seen == run) return i;
  }
  return commands.size();
}

struct Fault {
  const char* name;
  // Changes one or both of its arguments. The paths are a copy that the check never reads, so
  // changing them matters only if the plant also rebuilds the commands from them.
  std::function<void(std::vector<PathToCut>& paths, std::vector<PenCommand>& commands)> plant;
  std::vector<std::string> mentioned;  // the problem names all of these
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class CutFault : public testing::TestWithParam<Fault> {};

TEST_P(CutFault, IsRefusedWithThePathTheCommandAndTheDistance) {
  std::vector<PathToCut> paths = Drawing();
  std::vector<PenCommand> commands = CorrectCut(paths);
  GetParam().plant(paths, commands);
  // The cut is checked against a fresh Drawing(), not against the paths the fault may have
  // changed; otherwise a cut made from reordered paths would match its own order.
  const std::string problems = Joined(validator::CheckCut(Drawing(), commands));
  ASSERT_NE(problems, "");
  for (const std::string& text : GetParam().mentioned) EXPECT_NE(problems.find(text), std::string::npos) << problems;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CutFault,
    testing::Values(
        Fault{"AnAnchorOneUnitOff",
              [](auto&, auto& commands) { commands[RunStart(commands, 1)].x += 1; },
              {"arch: command 6, U2822,0;", "starts it 1, 0 plotter units off its first anchor", "U2821,0;"}},
        Fault{"TheLastPointOneUnitOff",
              [](auto&, auto& commands) { commands[RunStart(commands, 2) - 1].y -= 1; },
              {"arch", "not at its last anchor", "D5643,0;"}},
        Fault{"AxesSwapped",
              [](auto&, auto& commands) {
                // The square starts at (0, 0), which swapping leaves alone, so its first command
                // still fits and the fault has to show in the later ones.
                for (PenCommand& command : commands) std::swap(command.x, command.y);
              },
              {"square"}},
        Fault{"AClosingRunLeftOut",
              [](auto&, auto& commands) { commands.erase(commands.begin() + RunStart(commands, 1) - 1); },
              {"square", "not at its first anchor, where its closing run ends"}},
        Fault{"APathLeftOut",
              [](auto&, auto& commands) {
                commands.erase(commands.begin() + RunStart(commands, 1), commands.begin() + RunStart(commands, 2));
              },
              {"arch: missing", "starts round instead"}},
        Fault{"PathsOutOfOrder",
              [](auto& paths, auto& commands) {
                std::swap(paths[0], paths[1]);
                commands = CorrectCut(paths);
              },
              {"square: missing", "starts arch instead"}},
        Fault{"AnExtraRun",
              [](auto&, auto& commands) {
                // A second pen-up at the end makes a sixth run after all five paths are used up.
                commands.push_back(PenCommand{Pen::kUp, 1000, 1000});
                commands.push_back(PenCommand{Pen::kDown, 2000, 1000});
              },
              {"6 runs for the drawing's 5 paths", "belong to no path"}},
        Fault{"ACurveCutAsItsChord",
              [](auto&, auto& commands) {
                // Keeps the pen-up at the first anchor and the pen-down at the last and removes
                // all between. The cut then follows y = 0 while the arch rises to 60, hence the
                // distance in the expected text.
                const std::size_t first = RunStart(commands, 1), end = RunStart(commands, 2);
                commands.erase(commands.begin() + first + 1, commands.begin() + end - 1);
              },
              {"arch", "strays from the curve", "lies 60."}},
        Fault{"APointOffTheCurve",
              [](auto&, auto& commands) { commands[RunStart(commands, 2) + 3].y += 20; },
              {"round", "from the rest of the path's curves", "tolerance 0.08"}},
        Fault{"ACoarserFlatness",
              [](auto& paths, auto& commands) { commands = CorrectCut(paths, 0.3f); },
              {"strays from the curve", "the flatness 0.0100 and one plotter unit"}},
        Fault{"ARunLongerThanTheLongestRun",
              [](auto&, auto& commands) { commands.erase(commands.end() - 2); },
              {"long", "longer than the longest run 10000.0000 pt"}},
        Fault{"APenDownAfterALonePoint",
              [](auto&, auto& commands) {
                // The lone corner at -50 pt falls on unit -705, so this command does not move at
                // all: it is refused for being a pen-down, not for its distance.
                commands.insert(commands.begin() + RunStart(commands, 3) + 1, PenCommand{Pen::kDown, -705, -705});
              },
              {"alone", "an open path of one anchor has no curve to cut"}}),
    [](const testing::TestParamInfo<Fault>& param) { return std::string(param.param.name); });

struct Units {
  float points;
  int32_t units;
};

class PlotUnits : public testing::TestWithParam<Units> {};

// The format's own examples, and the ends of the 32-bit range.
TEST_P(PlotUnits, AreTheFormatsToward0) {
  int32_t units = 0;
  ASSERT_TRUE(validator::ExpectedUnits(GetParam().points, &units));
  EXPECT_EQ(units, GetParam().units);
}

// The pair 2.835 and 40 gives 0.070875 pt to the unit. So 1 pt is 14.1 units and becomes 14,
// 0.0708 pt falls just short of one unit and becomes 0, and -5 pt is -70.5 units and becomes -70,
// where rounding down would give -71.
INSTANTIATE_TEST_SUITE_P(Table, PlotUnits,
                         testing::Values(Units{0, 0}, Units{-0.05f, 0}, Units{0.0708f, 0}, Units{1, 14},
                                         Units{2.835f, 40}, Units{283.5f, 4000}, Units{-5, -70}, Units{10, 141},
                                         Units{152202880.0f, 2147483315}, Units{-152202880.0f, -2147483315}));

TEST(PlotUnits, ACoordinateBeyondTheRangeHasNone) {
  int32_t units = 0;
  // This is about 2147485100 units, past the largest 32-bit value, 2147483647. NaN has to be
  // refused as well, since converting it to an integer is undefined.
  EXPECT_FALSE(validator::ExpectedUnits(152203000.0f, &units));
  EXPECT_FALSE(validator::ExpectedUnits(std::numeric_limits<float>::quiet_NaN(), &units));
}

}  // namespace
