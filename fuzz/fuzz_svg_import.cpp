// The SVG import: any text either becomes a document or is refused with a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hostsim/svg/svg_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  hostsim::Document document;
  std::string error;
  if (!hostsim::ImportSvgText(text, "fuzz.svg", &document, &error) && error.empty()) std::abort();
  return 0;
}
