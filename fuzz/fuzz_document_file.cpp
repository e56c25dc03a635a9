// The host's document file reader. Besides never failing on any text, a document it reads is
// saved to a text that reads back to the same document.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hostsim/document/document_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  hostsim::Document document;
  std::string error;
  if (!hostsim::ParseDocumentText(text, "fuzz.json", &document, &error)) return 0;
  const std::string saved = hostsim::DocumentText(document);
  hostsim::Document again;
  if (!hostsim::ParseDocumentText(saved, "saved.json", &again, &error)) std::abort();
  if (hostsim::DocumentText(again) != saved) std::abort();
  return 0;
}
