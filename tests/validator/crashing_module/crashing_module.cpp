// A module that loads like any other (the module's own property list, its one export) and writes
// through a null pointer when it is started: the validator must report that crash as a failure
// of the case that was running, with the command that replays it.
#include <cstring>

#include "host/host.h"

extern "C" Err HOST_API PluginMain(const char* caller, const char* selector, void* message);

extern "C" Err HOST_API PluginMain(const char* caller, const char* selector, void*) {
  if (std::strcmp(caller, "SP Interface") == 0 && std::strcmp(selector, "Startup") == 0) {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
  }
  return kNoErr;
}
