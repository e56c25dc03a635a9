/* Common to every suite table: entries are plain functions called by index.

   What every entry promises, unless its own comment says otherwise:
   - What the caller passes stays the caller's: the host reads it during the call only and
     copies whatever it keeps (names, texts, records).
   - An entry that answers with an Err writes its out-arguments only when it gives 0. On
     failure it changes nothing and gives the host's code; the substitute host gives '!par'
     for a null or unknown argument, '!fnd' for a name or key it does not have and '!mem'
     when it has no memory.
   - A reference given out names an object the host made, valid as long as the entry says. The
     caller gives back only what an entry calls the caller's, through the entry it names.
   - A direct entry gives its value itself and cannot report failure: for an argument it does
     not know, the host does nothing and gives null or 0.
   - The suite's table itself is the host's, valid from acquireSuite to the matching
     releaseSuite; the module acquires and releases it within one message. */
#ifndef HOST_SUITE_H
#define HOST_SUITE_H

#include "host/messages.h"

/* Every entry is one pointer wide, so an entry's index fixes its offset on any platform. */
#define HOST_ASSERT_ENTRY(suite, entry, index) \
  HOST_STATIC_ASSERT(offsetof(suite, entry) == (index) * sizeof(void*), #suite "." #entry " index")

#endif
