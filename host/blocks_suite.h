/*
 * Table for allocating and freeing blocks of host memory; unlike the basic suite's allocateBlock,
 * this one takes a debug name after the size.
 */
#ifndef HOST_BLOCKS_SUITE_H
#define HOST_BLOCKS_SUITE_H

#include "host/suite.h"

#define kBlocksSuiteName "SP Blocks Suite"
#define kBlocksSuiteVersion 2

typedef struct BlocksSuite {
  Err(HOST_API* allocateBlock)(uint32_t size, const char* debugName, void** block); /* 0 */
  Err(HOST_API* freeBlock)(void* block);                                           /* 1 */
} BlocksSuite;
HOST_ASSERT_ENTRY(BlocksSuite, freeBlock, 1);

#endif
