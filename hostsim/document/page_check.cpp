/*
 * Compares the bounding box of a layer's art with the page and words a warning when any side
 * sticks out. The comparison is in points; only the text is in millimetres.
 */
#include "hostsim/document/page_check.h"

#include <cstdio>

#include "hostsim/document/art_box.h"
#include "hostsim/document/plot_range.h"

namespace hostsim {

namespace {

// A point's float coordinates round: art drawn to the page's very edge is on it.
constexpr double kEdgeTolerancePoints = 1e-3;

std::string Box(double minX, double maxX, double minY, double maxY) {
  // snprintf cuts longer text to this size, so huge coordinates shorten the message and cannot
  // overrun the buffer.
  char text[160];
  std::snprintf(text, sizeof text, "x %.1f to %.1f mm, y %.1f to %.1f mm", minX / kPlotPointsPerMillimetre,
                maxX / kPlotPointsPerMillimetre, minY / kPlotPointsPerMillimetre, maxY / kPlotPointsPerMillimetre);
  return text;
}

}  // namespace

std::string ArtOffPageWarning(const Document& document, std::size_t layer) {
  const ArtBox art = ArtBoxOf(document, layer);
  if (art.empty) return "";
  const RealPoint page = document.canvas_size();
  const bool onPage = art.minX >= -kEdgeTolerancePoints && art.minY >= -kEdgeTolerancePoints &&
                      art.maxX <= page.x + kEdgeTolerancePoints && art.maxY <= page.y + kEdgeTolerancePoints;
  if (onPage) return "";
  // Size alone counts here, not position: on a page 100 points wide, art from x = -10 to 80 fits
  // once moved, while art from -10 to 110 needs scaling.
  const bool fits = art.maxX - art.minX <= page.x + kEdgeTolerancePoints && art.maxY - art.minY <= page.y + kEdgeTolerancePoints;
  return "the art to cut (" + Box(art.minX, art.maxX, art.minY, art.maxY) + ") lies outside the page (" +
         Box(0.0, page.x, 0.0, page.y) + "); it is cut where it lies" +
         (fits ? " (--to-origin moves it onto the page)" : " (it is larger than the page: --scale makes it smaller)");
}

}  // namespace hostsim
