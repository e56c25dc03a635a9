// The Windows build carries no rendering library: it writes SVG previews only.
#include "hostsim/preview/preview_file.h"

namespace hostsim {

bool DrawsPngPreviews() { return false; }

bool WritePlotPreviewPng(const std::vector<plotfile::PenCommand>&, const std::string& path, std::string* error,
                         const plotfile::PreviewPage&) {
  *error = path + ": PNG previews are drawn by the Linux build only; ask for an .svg preview here";
  return false;
}

}  // namespace hostsim
