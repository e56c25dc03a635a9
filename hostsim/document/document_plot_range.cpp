/*
 * Finds the first coordinate of a document that has no plot command and words the refusal.
 * FindPastPlotRange looks at the view centre, then at the segments of the paths, and returns an
 * empty string when all fit; DocumentFileText calls it before saving. PastPlotRangeText supplies
 * the end of the message, and ReadCoordinate uses it too, so reading and saving describe the fault
 * alike. The canvas size is not checked.
 */
#include "hostsim/document/document_plot_range.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "hostsim/document/plot_range.h"

namespace hostsim {

namespace {

std::string Number(double value) {
  char text[48];
  // Whole numbers below 1e15 print in full, so 2000000000 does not turn into 2e+09; the rest get
  // nine significant digits.
  if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value)) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.9g", value);
  }
  return text;
}

// The art's address in the document file: layers[L].art[A].children[C]...
std::string FilePlace(const Document& document, const Art& art) {
  std::vector<std::size_t> indexes;
  // Climbs from the art to its layer, counting the siblings before each one, so indexes fills
  // innermost first and is read backwards below. The second child of a layer's first art collects
  // 1, 0 and gives .art[0].children[1].
  for (const Art* at = &art; at != nullptr; at = at->parent) {
    const Art* sibling = at->parent != nullptr ? at->parent->firstChild : document.layer(at->layer).first;
    std::size_t index = 0;
    for (; sibling != nullptr && sibling != at; sibling = sibling->next) ++index;
    indexes.push_back(index);
  }
  std::string place = "layers[" + std::to_string(art.layer) + "]";
  for (std::size_t i = indexes.size(); i-- > 0;) {
    place += (i + 1 == indexes.size() ? ".art[" : ".children[") + std::to_string(indexes[i]) + "]";
  }
  return place;
}

struct NamedPoint {
  const char* name;
  RealPoint SegmentRecord::*member;
};

const NamedPoint kSegmentPoints[] = {
    {"anchor", &SegmentRecord::anchor},
    {"in", &SegmentRecord::in},
    {"out", &SegmentRecord::out},
};

// "x" or "y" of the point when that coordinate has no plot command, else null.
const char* AxisPastRange(RealPoint point, float* value) {
  if (!HasPlotCommand(point.x)) {
    *value = point.x;
    return "x";
  }
  if (!HasPlotCommand(point.y)) {
    *value = point.y;
    return "y";
  }
  return nullptr;
}

}  // namespace

std::string PastPlotRangeText(double points) {
  return Number(points) + " points is past the plot range (+-" + Number(kLargestPlotCoordinate) +
         " points, where the plotter's 1/40 mm units leave 32 bits)";
}

std::string FindPastPlotRange(const Document& document) {
  float value = 0;
  if (const char* axis = AxisPastRange(document.view_center(), &value)) {
    return std::string("the view centre's ") + axis + " (view_center): " + PastPlotRangeText(value);
  }
  // Counts paths alone: groups and text do not use up a number.
  std::size_t pathIndex = 0;
  for (const Art* art : document.AllArt()) {
    if (art->type != kPathArt) continue;
    for (std::size_t s = 0; s < art->segments.size(); ++s) {
      for (const NamedPoint& point : kSegmentPoints) {
        const char* axis = AxisPastRange(art->segments[s].*point.member, &value);
        if (axis == nullptr) continue;
        const std::string name = art->name.empty() ? "" : " \"" + art->name + "\"";
        return "path " + std::to_string(pathIndex) + name + " (" + FilePlace(document, *art) + "), segment " +
               std::to_string(s) + ", " + point.name + " " + axis + ": " + PastPlotRangeText(value);
      }
    }
    ++pathIndex;
  }
  return "";
}

}  // namespace hostsim
