// The paths a cut must hold, read from the document as the interface walks it: the art the
// host hands out for no named layer (this host: the current layer), depth first; groups and
// compound paths walked into, paths cut, art of any other type left out with all it holds.
#ifndef VALIDATOR_CUT_PATHS_H
#define VALIDATOR_CUT_PATHS_H

#include <string>
#include <vector>

#include "hostsim/document/document.h"

namespace validator {

struct PathToCut {
  std::string label;  // "path 3 (in group 1 > compound path 2; closed, 4 segments)"
  std::vector<SegmentRecord> segments;
  bool closed = false;
};

std::vector<PathToCut> PathsInWalkOrder(const hostsim::Document& document);

}  // namespace validator

#endif
