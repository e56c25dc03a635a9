// The module's one export. Nothing escapes it: an exception becomes an error code here.
#include "shell/dispatch.h"
#include "shell/host_boundary.h"

#if defined(_WIN32)
#define PLUGIN_EXPORT  // exported through the module's .def file
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" PLUGIN_EXPORT Err HOST_API PluginMain(const char* caller, const char* selector,
                                                 void* message) noexcept {
  try {
    return Dispatch(caller, selector, message);
  } catch (...) {
    return CodeOfCaughtException();
  }
}
