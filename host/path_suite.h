#ifndef HOST_PATH_SUITE_H
#define HOST_PATH_SUITE_H

#include "host/suite.h"

#define kPathSuiteName "AI Path Suite"
#define kPathSuiteVersion 8

/* Every entry takes path art of the document (kPathArt); other art fails ('!par' here). */
typedef struct PathSuite {
  /* Ask for this first when reading a whole path: the array given to getPathSegments needs room
     for count records of 28 bytes each. */
  Err(HOST_API* getPathSegmentCount)(ArtRef path, int16_t* count); /* 0 */
  void* reserved1; /* 1 */
  /* 2: copies count segments from index first into the caller's array; a range that is not
     all in the path fails, copying nothing */
  Err(HOST_API* getPathSegments)(ArtRef path, int16_t first, int16_t count, SegmentRecord* segments);
  /* 3: sets count segments from index first from the caller's array; first == present count
     appends; a first index past the end fails, setting nothing */
  Err(HOST_API* setPathSegments)(ArtRef path, int16_t first, int16_t count,
                                 const SegmentRecord* segments);
  void* reserved4_5[2]; /* 4-5 */
  Err(HOST_API* getPathClosed)(ArtRef path, Bool32* closed); /* 6 */
  Err(HOST_API* setPathClosed)(ArtRef path, Bool32 closed);  /* 7 */
} PathSuite;
HOST_ASSERT_ENTRY(PathSuite, getPathSegments, 2);
HOST_ASSERT_ENTRY(PathSuite, setPathSegments, 3);
HOST_ASSERT_ENTRY(PathSuite, getPathClosed, 6);
HOST_ASSERT_ENTRY(PathSuite, setPathClosed, 7);

#endif
