// A plot file held against the drawing it was cut from: every path to cut present, in walk
// order, and nothing else; each path's first command its first anchor and its last command
// its last anchor (its first, for a closed path, after the closing run), both in exact plotter
// units; every point on the path's curves and every run within the flatness plus one plotter
// unit of the curve it stands for, no run longer than the longest run allowed. The curves are
// the drawing's own, in double precision: nothing here goes through the host's flattener.
#ifndef VALIDATOR_CUT_CHECK_H
#define VALIDATOR_CUT_CHECK_H

#include <cstddef>
#include <string>
#include <vector>

#include "plotfile/plot_reader.h"
#include "validator/cut_paths.h"
#include "validator/interface_facts.h"

namespace validator {

struct CutRules {
  double flatness = facts::kFlatness;
  double longestRun = facts::kLongestRun;
  std::size_t mostProblems = 8;  // the first problem of each path, up to this many
};

// Each problem names the path, the command, the point and the distance; empty when the
// commands are the cut of the paths.
std::vector<std::string> CheckCut(const std::vector<PathToCut>& paths, const std::vector<plotfile::PenCommand>& commands,
                                  const CutRules& rules = CutRules{});

// "command 17, D1234,-567; (87.461, -40.186 pt)"
std::string DescribeCommand(const std::vector<plotfile::PenCommand>& commands, std::size_t index);

}  // namespace validator

#endif
