// What a drawing shows that the cut does not take, tallied while it is imported, so that the
// import can say so in one warning instead of leaving it out in silence: images, text kept
// as text, foreign objects, and fills of a pattern or gradient (the cut follows the shape's
// outline; what colours its area is not cut). Strokes are cut along their centre line and
// dashes as whole lines: wide and dashed strokes are noted for a second warning.
#ifndef HOSTSIM_SVG_LEFT_OUT_H
#define HOSTSIM_SVG_LEFT_OUT_H

#include <cstddef>
#include <string>

namespace hostsim {
namespace svg {

enum class LeftOut { kImage, kText, kForeignObject, kPatternFill, kGradientFill, kCount };

// A stroke wider than this (in points) is cut as its centre line only: 1 mm.
constexpr double kWideStrokePoints = 72.0 / 25.4;

class LeftOutTally {
 public:
  void Count(LeftOut kind) { ++counts_[static_cast<int>(kind)]; }
  // A stroke that is drawn, its width in host points.
  void NoteStroke(double widthPoints, bool dashed);

  // "not cut: 3 images, 1 foreignObject, ..." (kinds in a fixed order), or "" when the cut
  // takes everything.
  std::string NotCutWarning() const;
  // What is said of wide and dashed strokes, or "" when the drawing has none.
  std::string StrokeWarning() const;

 private:
  std::size_t counts_[static_cast<int>(LeftOut::kCount)] = {};
  std::size_t wideStrokes_ = 0;
  double widestPoints_ = 0;
  std::size_t dashedStrokes_ = 0;
};

}  // namespace svg
}  // namespace hostsim

#endif
