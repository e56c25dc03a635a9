/* The basic suite: comes in every message's basicSuite field. */
#ifndef HOST_BASIC_SUITE_H
#define HOST_BASIC_SUITE_H

#include "host/suite.h"

typedef struct BasicSuite {
  /* Name and version together choose the table, which comes back untyped through suite, so the
     caller must cast it to the struct declared for that same pair. */
  Err(HOST_API* acquireSuite)(const char* name, int32_t version, const void** suite);  /* 0 */
  Err(HOST_API* releaseSuite)(const char* name, int32_t version);                      /* 1 */
  void* reserved2;                                                                      /* 2 */
  Err(HOST_API* allocateBlock)(uint32_t size, void** block);                           /* 3 */
  Err(HOST_API* freeBlock)(void* block);                                               /* 4 */
} BasicSuite;
/* Leaving out reserved2 would move the entries after it down one slot, and these checks would then
   stop the build. */
HOST_ASSERT_ENTRY(BasicSuite, releaseSuite, 1);
HOST_ASSERT_ENTRY(BasicSuite, allocateBlock, 3);
HOST_ASSERT_ENTRY(BasicSuite, freeBlock, 4);

#endif
