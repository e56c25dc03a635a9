// Drawings into the host's document, by the file's extension: the host's own document files
// (.json) and SVG drawings (.svg and gzipped .svgz, read by the Linux build).
#ifndef HOSTSIM_DOCUMENT_DOCUMENT_IMPORT_H
#define HOSTSIM_DOCUMENT_DOCUMENT_IMPORT_H

#include <string>
#include <vector>

#include "hostsim/document/document.h"
#include "hostsim/svg/svg_import.h"

namespace hostsim {

struct ImportSummary {
  std::string text;  // "3 paths, 120 segments"
  std::vector<std::string> warnings;  // what the drawing did not get as it asked, one a line
};

// Reads the file by its kind into the document; false with a message naming the file and
// the place of the fault, and the document as it was.
// The options apply to SVG drawings.
bool ImportDocument(const std::string& path, Document* document, ImportSummary* summary, std::string* error,
                    const SvgImportOptions& options = {});

}  // namespace hostsim

#endif
