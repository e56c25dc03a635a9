// The module's one export. Nothing escapes it: an exception becomes an error code here.
#include <new>

#include "sdk/ai_error.h"
#include "shell/dispatch.h"

#if defined(_WIN32)
#define PLUGIN_EXPORT  // exported through the module's .def file
#else
#define PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" PLUGIN_EXPORT Err HOST_API PluginMain(const char* caller, const char* selector,
                                                 void* message) {
  try {
    return Dispatch(caller, selector, message);
  } catch (const ai::Error& error) {
    return error.code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  } catch (...) {
    return kUnexpectedExceptionErr;
  }
}
