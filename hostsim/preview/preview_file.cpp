// The preview file by its extension: the SVG text written out, or the PNG drawn.
#include "hostsim/preview/preview_file.h"

#include <fstream>

#include "hostsim/system/file_extension.h"

namespace hostsim {

// The extension is tested before the build's abilities, so a path such as "plan.pdf" gets the
// message about file kinds on either build.
std::string PreviewKindProblem(const std::string& path) {
  const std::string extension = LowerExtension(path);
  if (extension == ".svg") return "";
  if (extension != ".png") return path + ": a preview is an .svg or a .png file";
  if (!DrawsPngPreviews()) return path + ": PNG previews are drawn by the Linux build only; ask for an .svg preview here";
  return "";
}

bool WritePlotPreview(const std::vector<plotfile::PenCommand>& commands, const std::string& path, std::string* error,
                      const plotfile::PreviewPage& page) {
  *error = PreviewKindProblem(path);
  // An accepted path has just set *error to "", which clears any message left from an earlier
  // call.
  if (!error->empty()) return false;
  if (LowerExtension(path) == ".png") return WritePlotPreviewPng(commands, path, error, page);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << plotfile::PlotPreviewSvg(commands, page);
  // Closing before the test flushes the buffered text, so a write that fails only at the end is
  // still seen. A failed open shows up here too, because writes to a failed stream do nothing.
  out.close();
  if (!out) {
    *error = path + ": cannot write the preview";
    return false;
  }
  return true;
}

}  // namespace hostsim
