#include "hostsim/document/document_import.h"

#include "hostsim/document/document_file.h"
#include "hostsim/document/document_left_out.h"
#include "hostsim/document/document_plot_range.h"
#include "hostsim/system/file_extension.h"
#include "hostsim/system/out_of_memory.h"
#include "hostsim/svg/svg_import.h"

namespace hostsim {

namespace {

struct DrawingKind {
  const char* extension;
  bool (*read)(const std::string& path, Document* document, std::string* error, std::vector<std::string>* warnings,
               const SvgImportOptions& options);
};

// A document file may hold text and images (an SVG converted with its text kept as text):
// they are named as the SVG import names them.
bool ReadDocumentFile(const std::string& path, Document* document, std::string* error,
                      std::vector<std::string>* warnings, const SvgImportOptions&) {
  if (!LoadDocumentFile(path, document, error)) return false;
  const std::string notCut = DocumentNotCutWarning(*document);
  if (!notCut.empty()) warnings->push_back(path + ": " + notCut);
  return true;
}

const DrawingKind kDrawingKinds[] = {
    {".json", ReadDocumentFile},
    {".svg", ImportSvgFile},
    {".svgz", ImportSvgFile},
};

}  // namespace

bool ImportDocument(const std::string& path, Document* document, ImportSummary* summary, std::string* error,
                    const SvgImportOptions& options) {
  const std::string extension = LowerExtension(path);
  for (const DrawingKind& kind : kDrawingKinds) {
    if (extension != kind.extension) continue;
    Document read;
    bool readWhole = false;
    try {
      readWhole = kind.read(path, &read, error, &summary->warnings, options);
    } catch (const std::bad_alloc&) {
      throw OutOfMemoryWhile("reading", path);
    }
    if (!readWhole) return false;
    // Each reader refuses such points itself; this holds for every kind of drawing alike.
    const std::string pastRange = FindPastPlotRange(read);
    if (!pastRange.empty()) {
      *error = path + ": " + pastRange;
      return false;
    }
    *document = std::move(read);
    summary->text =
        std::to_string(document->path_count()) + " paths, " + std::to_string(document->segment_count()) + " segments";
    return true;
  }
  *error = path + ": not a drawing this host reads (it reads .json documents and .svg and .svgz drawings)";
  return false;
}

}  // namespace hostsim
