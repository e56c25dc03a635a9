/* Common to every suite table: entries are plain functions called by index. */
#ifndef HOST_SUITE_H
#define HOST_SUITE_H

#include "host/messages.h"

/* Every entry is one pointer wide, so an entry's index fixes its offset on any platform. */
#define HOST_ASSERT_ENTRY(suite, entry, index) \
  HOST_STATIC_ASSERT(offsetof(suite, entry) == (index) * sizeof(void*), #suite "." #entry " index")

#endif
