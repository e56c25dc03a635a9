// The Windows build carries no XML library: SVG drawings are converted on Linux.
#include "hostsim/svg/svg_import.h"

namespace hostsim {

namespace {

std::string Refusal(const std::string& source) {
  return source +
         ": SVG drawings are read by the Linux build of grifonet-host only; convert it there with "
         "'grifonet-host convert DRAWING.svg DOCUMENT.json' and export the .json here";
}

}  // namespace

bool ImportSvgText(const std::string&, const std::string& source, Document*, std::string* error,
                   std::vector<std::string>*, const SvgImportOptions&) {
  *error = Refusal(source);
  return false;
}

bool ImportSvgFile(const std::string& path, Document*, std::string* error, std::vector<std::string>*,
                   const SvgImportOptions&) {
  *error = Refusal(path);
  return false;
}

}  // namespace hostsim
