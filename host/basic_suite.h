/* The basic suite: comes in every message's basicSuite field, valid for that message. */
#ifndef HOST_BASIC_SUITE_H
#define HOST_BASIC_SUITE_H

#include "host/suite.h"

typedef struct BasicSuite {
  /* 0: *suite receives the host's table of exactly that name and version, valid until the
     matching release; each acquisition is counted. A suite the host does not serve fails
     ('!fnd' here) and leaves *suite as it was. */
  Err(HOST_API* acquireSuite)(const char* name, int32_t version, const void** suite);
  /* 1: gives back one acquisition; fails ('!par' here) when none of that suite is open */
  Err(HOST_API* releaseSuite)(const char* name, int32_t version);
  void* reserved2; /* 2 */
  /* 3: *block receives size bytes (contents undefined), the caller's until freeBlock; they
     outlive the message and the module's unload and reload */
  Err(HOST_API* allocateBlock)(uint32_t size, void** block);
  /* 4: gives back a block of allocateBlock; any other pointer fails and is not freed */
  Err(HOST_API* freeBlock)(void* block);
} BasicSuite;
/* Leaving out reserved2 would move the entries after it down one slot, and these checks would then
   stop the build. */
HOST_ASSERT_ENTRY(BasicSuite, releaseSuite, 1);
HOST_ASSERT_ENTRY(BasicSuite, allocateBlock, 3);
HOST_ASSERT_ENTRY(BasicSuite, freeBlock, 4);

#endif
