#ifndef HOST_MD_MEMORY_SUITE_H
#define HOST_MD_MEMORY_SUITE_H

#include "host/suite.h"

#define kMdMemorySuiteName "AI MdMemory Suite"
#define kMdMemorySuiteVersion 1

typedef struct MdMemorySuite {
  /* 0: *handle receives a new handle of size bytes (zeroed by the substitute host). The
     caller never gives it back: the host frees it when what it came with is done (a filter's
     record with the filter, a playback's with its message). */
  Err(HOST_API* newHandle)(int32_t size, Handle* handle);
} MdMemorySuite;

#endif
