#ifndef HOST_BLOCKS_SUITE_H
#define HOST_BLOCKS_SUITE_H

#include "host/suite.h"

#define kBlocksSuiteName "SP Blocks Suite"
#define kBlocksSuiteVersion 2

typedef struct BlocksSuite {
  /* 0: *block receives size bytes, the caller's until freeBlock; debugName may be null */
  Err(HOST_API* allocateBlock)(uint32_t size, const char* debugName, void** block);
  /* 1: gives back a block of allocateBlock; any other pointer fails and is not freed */
  Err(HOST_API* freeBlock)(void* block);
} BlocksSuite;
HOST_ASSERT_ENTRY(BlocksSuite, freeBlock, 1);

#endif
