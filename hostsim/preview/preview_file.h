// The preview that `export --preview FILE` writes: SVG on every build (plotfile/plot_preview.h),
// PNG drawn through cairo on the Linux build; the file's extension picks the kind.
#ifndef HOSTSIM_PREVIEW_PREVIEW_FILE_H
#define HOSTSIM_PREVIEW_PREVIEW_FILE_H

#include <string>
#include <vector>

#include "plotfile/plot_preview.h"
#include "plotfile/plot_reader.h"

namespace hostsim {

// Writes the picture to path, as SVG or PNG by its extension (.svg, .png); false with a
// message naming the file otherwise.
bool WritePlotPreview(const std::vector<plotfile::PenCommand>& commands, const std::string& path, std::string* error,
                      const plotfile::PreviewPage& page = plotfile::PreviewPage{});

// "" when this build draws a preview of the path's kind; otherwise the message naming the
// path, for a check before the job.
std::string PreviewKindProblem(const std::string& path);

// Whether this build draws PNG previews.
bool DrawsPngPreviews();

// The picture as a PNG file (Linux build; the Windows build refuses with a message).
bool WritePlotPreviewPng(const std::vector<plotfile::PenCommand>& commands, const std::string& path, std::string* error,
                         const plotfile::PreviewPage& page = plotfile::PreviewPage{});

}  // namespace hostsim

#endif
