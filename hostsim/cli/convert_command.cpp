// grifonet-host convert DRAWING DOCUMENT.json: reads a drawing (an SVG drawing on Linux, or
// a document file) into the host's document and saves it as the host's own document file,
// which both builds read: so the Windows build cuts the same drawing.
#include "hostsim/cli/convert_command.h"

#include <cstdio>

#include "hostsim/cli/document_out.h"
#include "hostsim/cli/placement_options.h"
#include "hostsim/document/document_file.h"
#include "hostsim/document/document_import.h"

namespace hostsim {

int RunConvertCommand(const CommandLine& line) {
  const std::string& drawing = line.words[0];
  const std::string& target = line.words[1];
  Placement placement;
  std::string error;
  if (!ReadPlacement(line, &placement, &error)) return Fail(kExitUsage, error);
  Document document;
  ImportSummary summary;
  SvgImportOptions options;
  options.keepText = line.options.count("keep-text") != 0;
  if (!ImportDocument(drawing, &document, &summary, &error, options)) return Fail(kExitUsage, error);
  for (const std::string& warning : summary.warnings) std::fprintf(stderr, "grifonet-host: warning: %s\n", warning.c_str());
  if (!PlaceAsAsked(placement, &document, &error)) return Fail(kExitUsage, error);
  if (MovesArt(placement)) std::printf("Placement: %s\n", DescribePlacement(placement).c_str());
  // A document that no command would read again is refused before anything is written.
  std::string text;
  if (!DocumentFileText(TargetName(target), document, &text, &error)) return Fail(kExitUsage, error);
  if (!WriteDocumentTextTo(target, text, &error)) return Fail(kExitFailed, error);
  std::printf("Converted %s (%s) to %s\n", drawing.c_str(), summary.text.c_str(), TargetName(target).c_str());
  return kExitDone;
}

}  // namespace hostsim
