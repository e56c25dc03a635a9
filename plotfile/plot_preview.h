// A picture of a plot file as it will be cut (see preview_scene.h for what it shows), as SVG
// text: written with no library, by every build and by the companion.
#ifndef PLOTFILE_PLOT_PREVIEW_H
#define PLOTFILE_PLOT_PREVIEW_H

#include <string>
#include <vector>

#include "plotfile/plot_reader.h"

namespace plotfile {

// The document's page, from the origin (0, 0) to its size in plotter units. When shown, the
// picture takes it in: its outline and the origin are drawn, so that art off the page is seen
// where it lies.
struct PreviewPage {
  bool shown = false;
  double width = 0.0;
  double height = 0.0;
};

// The picture as an SVG document.
std::string PlotPreviewSvg(const std::vector<PenCommand>& commands, const PreviewPage& page = PreviewPage{});

}  // namespace plotfile

#endif
