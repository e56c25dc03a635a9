/*
 * Table whose single entry makes a memory handle, a pointer to a block pointer.
 */
#ifndef HOST_MD_MEMORY_SUITE_H
#define HOST_MD_MEMORY_SUITE_H

#include "host/suite.h"

#define kMdMemorySuiteName "AI MdMemory Suite"
#define kMdMemorySuiteVersion 1

typedef struct MdMemorySuite {
  Err(HOST_API* newHandle)(int32_t size, Handle* handle); /* 0 */
} MdMemorySuite;

#endif
