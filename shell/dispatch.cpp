/*
 * Routes a host message to its handler by a linear search of a constant table. The message stays
 * an untyped pointer until the row's Call wrapper casts it to the type its handler takes, so the
 * type in a row must match what the host sends for that pair.
 */
#include "shell/dispatch.h"

#include <cstring>

namespace {

using AnyHandler = Err (*)(void* message);

// Lets the table hold every handler with its own message type.
template <typename Message, Err (*Handler)(Message*)>
Err Call(void* message) {
  return Handler(static_cast<Message*>(message));
}

struct DispatchEntry {
  const char* caller;
  const char* selector;
  AnyHandler handler;
};

// Callers in the order they are compared; under each caller its selectors.
const DispatchEntry kDispatchTable[] = {
    {"SP Access", "Unload", &Call<HostMessage, HandleUnload>},
    {"SP Access", "Reload", &Call<HostMessage, HandleReload>},
    {"SP Interface", "Startup", &Call<HostMessage, HandleStartup>},
    {"SP Interface", "Shutdown", &Call<HostMessage, HandleShutdown>},
    {"AI Menu", "AI Go", &Call<MenuMessage, HandleMenuGo>},
    {"AI Filter", "AI Get Parameters", &Call<FilterMessage, HandleFilterParameters>},
    {"AI Filter", "AI Go", &Call<FilterMessage, HandleFilterGo>},
    {"AI Tool", "AI Mouse Down", &Call<ToolMessage, HandleToolMouseDown>},
    {"Action Manager", "Do Action", &Call<ActionMessage, HandleDoAction>},
};

// A null caller or selector from the host equals no entry, so strcmp is not reached with it.
bool Same(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

}  // namespace

Err Dispatch(const char* caller, const char* selector, void* message) {
  for (const DispatchEntry& entry : kDispatchTable) {
    if (Same(caller, entry.caller) && Same(selector, entry.selector)) {
      // The search ends here, and the handler's code goes back unchanged.
      return entry.handler(message);
    }
  }
  return kNoErr;
}
