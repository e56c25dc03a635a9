#include "hostsim/document/document_left_out.h"

#include "hostsim/svg/left_out.h"

namespace hostsim {

namespace {

// The document file's art types that show something and are not cut.
struct NotCutType {
  int16_t type;
  svg::LeftOut kind;
};
const NotCutType kNotCutTypes[] = {
    {4, svg::LeftOut::kImage},  // placed
    {5, svg::LeftOut::kImage},  // raster
    {6, svg::LeftOut::kText},
};

}  // namespace

std::string DocumentNotCutWarning(const Document& document) {
  svg::LeftOutTally tally;
  for (const Art* art : document.AllArt()) {
    for (const NotCutType& notCut : kNotCutTypes) {
      if (art->type == notCut.type) tally.Count(notCut.kind);
    }
  }
  return tally.NotCutWarning();
}

}  // namespace hostsim
