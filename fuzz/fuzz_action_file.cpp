// The host's file of recorded actions. Besides never failing on any text, events it reads are
// saved to a text that reads back to the same events.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim/actions/action_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<hostsim::RecordedEvent> events;
  std::string error;
  if (!hostsim::ParseActionText(text, "fuzz.json", &events, &error)) return 0;
  const std::string saved = hostsim::ActionText(events);
  std::vector<hostsim::RecordedEvent> again;
  if (!hostsim::ParseActionText(saved, "saved.json", &again, &error)) std::abort();
  if (hostsim::ActionText(again) != saved) std::abort();
  return 0;
}
