/*
 * Turns pen commands into picture coordinates and things to draw. BuildScene takes the extent of
 * the commands, widens it to the page when one is shown, derives one scale from the longer side
 * and places the points through one mapping. Lines end up in painting order: page, moves, cuts,
 * scale bar. The caption's figures are worked out in plotter units from the commands alone, so
 * neither the picture's scale nor the page changes the drawing's stated size.
 */
#include "plotfile/preview_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plotfile {
namespace preview {

namespace {

constexpr double kMargin = 30.0;
constexpr double kCaptionHeight = 46.0;
constexpr double kScaleBarHeight = 56.0;
constexpr double kNarrowestPicture = 420.0;
// A drawing smaller than a millimetre is shown as one millimetre wide.
constexpr double kSmallestSpanUnits = 40.0;
constexpr double kStartMarkRadius = 5.0;

// StyleOf falls back to the first entry, so the cut style has to stay first.
const StrokeStyle kStyles[] = {
    {StrokeKind::kCut, "#1a1a1a", 1.0, 1.2, 0.0},
    {StrokeKind::kMove, "#d03030", 0.55, 0.8, 4.0},
    {StrokeKind::kScaleBar, "#000000", 1.0, 1.5, 0.0},
    {StrokeKind::kPage, "#2f6fd0", 0.7, 1.0, 0.0},
};
// Same colour as the page's entry in kStyles, so the origin mark matches the outline.
const char kPageColor[] = "#2f6fd0";
constexpr double kOriginMarkRadius = 3.5;

struct Bounds {
  double minX, minY, maxX, maxY;
};

// The list must not be empty: the box starts from the first command, not from zero, so a drawing
// far from the origin is not stretched towards it.
Bounds BoundsOf(const std::vector<PenCommand>& commands) {
  const double firstX = commands[0].x;
  const double firstY = commands[0].y;
  Bounds bounds{firstX, firstY, firstX, firstY};
  for (const PenCommand& command : commands) {
    bounds.minX = std::min(bounds.minX, static_cast<double>(command.x));
    bounds.maxX = std::max(bounds.maxX, static_cast<double>(command.x));
    bounds.minY = std::min(bounds.minY, static_cast<double>(command.y));
    bounds.maxY = std::max(bounds.maxY, static_cast<double>(command.y));
  }
  return bounds;
}

// From 100 up the decimal is dropped: 12.34 gives "12.3", 123.4 gives "123".
std::string Millimetres(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : "%.1f", value);
  return text;
}

}  // namespace

const StrokeStyle& StyleOf(StrokeKind kind) {
  for (const StrokeStyle& style : kStyles) {
    if (style.kind == kind) return style;
  }
  return kStyles[0];
}

// For a limit of 33.3 the power is 10: a step of 50 is too long, 20 fits and is returned. The tiny
// allowance keeps a step that equals the limit from being lost to rounding.
double ScaleBarMillimetres(double longestMillimetres) {
  // Written as a negation so that NaN leaves here too, along with zero and negatives, which have
  // no usable logarithm.
  if (!(longestMillimetres > 0.0)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(longestMillimetres)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= longestMillimetres * (1.0 + 1e-9)) return step * power;
  }
  return power;
}

Scene BuildScene(const std::vector<PenCommand>& commands, const PreviewPage& page) {
  Scene scene;
  if (commands.empty()) {
    scene.width = kNarrowestPicture;
    scene.height = 120.0;
    scene.texts.push_back(SceneText{{kMargin, 64.0}, "Empty plot file: nothing to cut", 16.0, false});
    return scene;
  }

  Bounds bounds = BoundsOf(commands);
  // Copied before the page widens the box, because the caption gives the drawing's own size.
  const Bounds art = bounds;
  if (page.shown) {
    bounds.minX = std::min(bounds.minX, 0.0);
    bounds.minY = std::min(bounds.minY, 0.0);
    bounds.maxX = std::max(bounds.maxX, page.width);
    bounds.maxY = std::max(bounds.maxY, page.height);
  }
  const double spanX = std::max(bounds.maxX - bounds.minX, kSmallestSpanUnits);
  const double spanY = std::max(bounds.maxY - bounds.minY, kSmallestSpanUnits);
  // One scale for both axes keeps the proportions. A drawing of 4000 by 2000 units gets 800 / 4000
  // = 0.2, hence 800 by 400 pixels in a picture of 860 by 502. The smallest span keeps a single
  // point from dividing by zero.
  const double scale = kDrawingPixels / std::max(spanX, spanY);  // pixels per plotter unit
  const double drawingWidth = spanX * scale;
  const double drawingHeight = spanY * scale;
  scene.width = std::max(drawingWidth + 2.0 * kMargin, kNarrowestPicture);
  scene.height = kCaptionHeight + drawingHeight + kScaleBarHeight;
  // Centres a drawing too narrow for the picture: 80 pixels wide in a picture of 420 starts at
  // 170.
  const double left = (scene.width - drawingWidth) / 2.0;
  const double top = kCaptionHeight;
  // The plotter's y points up, the picture's down.
  auto placeUnits = [&](double x, double y) {
    return ScenePoint{left + (x - bounds.minX) * scale, top + (bounds.maxY - y) * scale};
  };
  auto place = [&](const PenCommand& command) { return placeUnits(command.x, command.y); };

  double cutUnits = 0.0;
  SceneLine run{StrokeKind::kCut, {}};
  const PenCommand* previous = nullptr;
  for (const PenCommand& command : commands) {
    const ScenePoint at = place(command);
    // A pen-up, or the first command whatever its pen, closes the run and starts another at this
    // point. A run of one point has no line to draw and is dropped, as between two pen-ups in a
    // row.
    if (command.pen == Pen::kUp || previous == nullptr) {
      if (run.points.size() >= 2) scene.lines.push_back(run);
      if (previous != nullptr) scene.lines.push_back(SceneLine{StrokeKind::kMove, {place(*previous), at}});
      run.points.assign(1, at);
    } else {
      run.points.push_back(at);
      // Converted to double before subtracting, since the difference of two 32-bit coordinates can
      // overflow.
      cutUnits +=
          std::hypot(static_cast<double>(command.x) - previous->x, static_cast<double>(command.y) - previous->y);
    }
    previous = &command;
  }
  // A plot that ends with the pen down has no later pen-up to store its last run.
  if (run.points.size() >= 2) scene.lines.push_back(run);

  // Moves under the cut lines: draw them first, and the page under both.
  std::stable_partition(scene.lines.begin(), scene.lines.end(),
                        [](const SceneLine& line) { return line.kind == StrokeKind::kMove; });
  // Inserted after the partition, which would otherwise put the moves ahead of the page.
  if (page.shown) {
    scene.lines.insert(scene.lines.begin(),
                       SceneLine{StrokeKind::kPage,
                                 {placeUnits(0, 0), placeUnits(page.width, 0), placeUnits(page.width, page.height),
                                  placeUnits(0, page.height), placeUnits(0, 0)}});
    const ScenePoint origin = placeUnits(0, 0);
    scene.marks.push_back(SceneMark{origin, kOriginMarkRadius, kPageColor});
    scene.texts.push_back(SceneText{{origin.x + 6.0, origin.y + 14.0}, "origin", 11.0, false});
  }

  const ScenePoint start = place(commands.front());
  scene.marks.push_back(SceneMark{start, kStartMarkRadius, "#1f9d3a"});
  scene.texts.push_back(SceneText{{start.x + 8.0, start.y - 8.0}, "start", 12.0, false});

  const double widthMm = (art.maxX - art.minX) / kPlotterUnitsPerMm;
  const double heightMm = (art.maxY - art.minY) / kPlotterUnitsPerMm;

  scene.texts.push_back(SceneText{{kMargin, 20.0},
                                  std::to_string(commands.size()) + " pen commands, " +
                                      Millimetres(cutUnits / kPlotterUnitsPerMm) + " mm of cut, drawing " +
                                      Millimetres(widthMm) + " x " + Millimetres(heightMm) + " mm",
                                  13.0,
                                  false});

  if (page.shown) {
    scene.texts.push_back(SceneText{{kMargin, 37.0},
                                    "page " + Millimetres(page.width / kPlotterUnitsPerMm) + " x " +
                                        Millimetres(page.height / kPlotterUnitsPerMm) + " mm, from the origin",
                                    11.0,
                                    false});
  }

  // The bar: about a third of the drawing's longer side.
  const double barMm = ScaleBarMillimetres(std::max(spanX, spanY) / kPlotterUnitsPerMm / 3.0);
  // With a longer side of 4000 units, a third of 100 mm gives a 20 mm bar: 20 * 40 * 0.2 = 160
  // pixels.
  const double barPixels = barMm * kPlotterUnitsPerMm * scale;
  const double barY = top + drawingHeight + 24.0;
  const double barLeft = left;
  scene.lines.push_back(SceneLine{
      StrokeKind::kScaleBar,
      {{barLeft, barY - 5.0}, {barLeft, barY}, {barLeft + barPixels, barY}, {barLeft + barPixels, barY - 5.0}}});
  char label[48];
  std::snprintf(label, sizeof label, "%g mm", barMm);
  scene.texts.push_back(SceneText{{barLeft + barPixels / 2.0, barY + 18.0}, label, 12.0, true});
  return scene;
}

}  // namespace preview
}  // namespace plotfile
