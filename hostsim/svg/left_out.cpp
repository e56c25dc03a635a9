/*
 * Tallies what the cut omits or simplifies and words it as two separate warnings. The counts and
 * the widest stroke build up as the drawing's parts are noted; the warning methods only read them,
 * so they can be asked in either order.
 */
#include "hostsim/svg/left_out.h"

#include <algorithm>
#include <cstdio>

namespace hostsim {
namespace svg {

namespace {

struct KindName {
  const char* one;
  const char* many;
};

// In the order of LeftOut.
const KindName kNames[] = {
    {"image", "images"},
    {"text element", "text elements"},
    {"foreignObject", "foreignObjects"},
    {"pattern fill that only colours an area", "pattern fills that only colour an area"},
    {"gradient fill that only colours an area", "gradient fills that only colour an area"},
};
// Stops the build on a missing or extra row, but not on two rows swapped, which would put counts
// under the wrong words.
static_assert(sizeof kNames / sizeof kNames[0] == static_cast<int>(LeftOut::kCount), "a name for each kind");

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// To a tenth of a millimetre, or in three figures for a width past any plotter.
std::string Millimetres(double points) {
  const double millimetres = points * 25.4 / 72.0;
  char text[40];
  // From 1e5 on, %.3g turns to an exponent (123456 mm gives 1.23e+05), so even a huge width fits
  // the buffer.
  std::snprintf(text, sizeof text, millimetres < 1e5 ? "%.1f" : "%.3g", millimetres);
  return text;
}

}  // namespace

void LeftOutTally::NoteStroke(double widthPoints, bool dashed) {
  // A width exactly at the threshold is not counted; a stroke both wide and dashed goes into both
  // counts.
  if (widthPoints > kWideStrokePoints) {
    ++wideStrokes_;
    widestPoints_ = std::max(widestPoints_, widthPoints);
  }
  if (dashed) ++dashedStrokes_;
}

std::string LeftOutTally::NotCutWarning() const {
  std::string list;
  for (int kind = 0; kind < static_cast<int>(LeftOut::kCount); ++kind) {
    // Skipped kinds leave no separator behind: 3 images and 1 foreignObject give "not cut: 3
    // images, 1 foreignObject".
    if (counts_[kind] == 0) continue;
    if (!list.empty()) list += ", ";
    list += Counted(counts_[kind], kNames[kind].one, kNames[kind].many);
  }
  return list.empty() ? list : "not cut: " + list;
}

std::string LeftOutTally::StrokeWarning() const {
  std::string what;
  if (wideStrokes_ > 0) {
    what = Counted(wideStrokes_, "stroke is", "strokes are") + " wider than 1 mm (up to " +
           Millimetres(widestPoints_) + " mm): strokes are cut along their centre line, not around their width";
  }
  if (dashedStrokes_ > 0) {
    if (!what.empty()) what += "; ";
    what += Counted(dashedStrokes_, "stroke is", "strokes are") + " dashed: dashes are cut as whole lines";
  }
  return what;
}

}  // namespace svg
}  // namespace hostsim
