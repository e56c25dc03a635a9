// A picture of a plot file as it will be cut, as a list of things to draw: pen-down runs as
// solid lines, pen-up moves as faint dashed lines, a mark where the cut starts, a scale bar
// in millimetres and a caption; with the page shown, its outline and the origin under them.
// The plotter's y axis points up; the picture's points down, so the scene is flipped. The SVG
// and PNG writers only draw what the scene lists.
#ifndef PLOTFILE_PREVIEW_SCENE_H
#define PLOTFILE_PREVIEW_SCENE_H

#include <string>
#include <vector>

#include "plotfile/plot_preview.h"
#include "plotfile/plot_reader.h"

namespace plotfile {
namespace preview {

struct ScenePoint {
  double x;
  double y;
};

enum class StrokeKind { kCut, kMove, kScaleBar, kPage };

// How each kind of line is drawn, shared by both writers.
struct StrokeStyle {
  StrokeKind kind;
  const char* color;  // "#rrggbb"
  double opacity;
  double width;  // picture pixels
  double dash;   // dash and gap length; 0 for a solid line
};
const StrokeStyle& StyleOf(StrokeKind kind);

struct SceneLine {
  StrokeKind kind;
  std::vector<ScenePoint> points;  // a polyline
};

struct SceneText {
  ScenePoint at;  // left end of the baseline, or its middle when centred
  std::string text;
  double size;
  bool centred;
};

struct SceneMark {
  ScenePoint at;
  double radius;
  const char* color;
};

struct Scene {
  double width = 0;
  double height = 0;
  std::vector<SceneLine> lines;
  std::vector<SceneMark> marks;
  std::vector<SceneText> texts;
};

// The drawing fits a square of this many pixels, inside the margins.
constexpr double kDrawingPixels = 800.0;

Scene BuildScene(const std::vector<PenCommand>& commands, const PreviewPage& page = PreviewPage{});

// A scale bar of 1, 2 or 5 times a power of ten millimetres, the longest not past the limit.
double ScaleBarMillimetres(double longestMillimetres);

}  // namespace preview
}  // namespace plotfile

#endif
