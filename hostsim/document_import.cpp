/*
 * Loads a document and sums up its path and segment counts; when loading fails, the summary stays
 * as it was.
 */
#include "hostsim/document_import.h"

#include "hostsim/document_file.h"

namespace hostsim {

bool ImportDocument(const std::string& path, Document* document, ImportSummary* summary, std::string* error) {
  if (!LoadDocumentFile(path, document, error)) return false;
  summary->text = std::to_string(document->path_count()) + " paths, " + std::to_string(document->segment_count()) +
                  " segments";
  return true;
}

}  // namespace hostsim
