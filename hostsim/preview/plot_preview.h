// Pictures of a plot file as it will be cut (see preview_scene.h for what they show): as SVG
// text on every build, as PNG through cairo on the Linux build.
#ifndef HOSTSIM_PREVIEW_PLOT_PREVIEW_H
#define HOSTSIM_PREVIEW_PLOT_PREVIEW_H

#include <string>
#include <vector>

#include "hostsim/plotfile/plot_reader.h"

namespace hostsim {

// The document's page, from the origin (0, 0) to its size in plotter units. When shown, the
// picture takes it in: its outline and the origin are drawn, so that art off the page is seen
// where it lies.
struct PreviewPage {
  bool shown = false;
  double width = 0.0;
  double height = 0.0;
};

// Writes the picture to path, as SVG or PNG by its extension (.svg, .png); false with a
// message naming the file otherwise.
bool WritePlotPreview(const std::vector<PenCommand>& commands, const std::string& path, std::string* error,
                      const PreviewPage& page = PreviewPage{});

// "" when this build draws a preview of the path's kind; otherwise the message naming the
// path, for a check before the job.
std::string PreviewKindProblem(const std::string& path);

// Whether this build draws PNG previews.
bool DrawsPngPreviews();

// The picture as an SVG document.
std::string PlotPreviewSvg(const std::vector<PenCommand>& commands, const PreviewPage& page = PreviewPage{});

// The picture as a PNG file (Linux build; the Windows build refuses with a message).
bool WritePlotPreviewPng(const std::vector<PenCommand>& commands, const std::string& path, std::string* error,
                         const PreviewPage& page = PreviewPage{});

}  // namespace hostsim

#endif
