// grifonet-host convert DRAWING DOCUMENT.json: reads a drawing (an SVG drawing on Linux, or
// a document file) into the host's document and saves it as the host's own document file,
// which both builds read: so the Windows build cuts the same drawing.
#include "hostsim/cli/convert_command.h"

#include <cstdio>

#include "hostsim/document_file.h"
#include "hostsim/document_import.h"

namespace hostsim {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int RunConvertCommand(const CommandLine& line) {
  const std::string& drawing = line.words[0];
  const std::string& target = line.words[1];
  if (!EndsWith(target, ".json")) {
    return Fail(kExitUsage, target + ": the converted document is a .json file (the host's own document file)");
  }
  Document document;
  ImportSummary summary;
  std::string error;
  if (!ImportDocument(drawing, &document, &summary, &error)) return Fail(kExitUsage, error);
  for (const std::string& warning : summary.warnings) std::fprintf(stderr, "grifonet-host: warning: %s\n", warning.c_str());
  // A document that no command would read again is refused before anything is written.
  std::string text;
  if (!DocumentFileText(target, document, &text, &error)) return Fail(kExitUsage, error);
  if (!WriteDocumentFile(target, text, &error)) return Fail(kExitFailed, error);
  std::printf("Converted %s (%s) to %s\n", drawing.c_str(), summary.text.c_str(), target.c_str());
  return kExitDone;
}

}  // namespace hostsim
