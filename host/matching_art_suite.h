#ifndef HOST_MATCHING_ART_SUITE_H
#define HOST_MATCHING_ART_SUITE_H

#include "host/suite.h"

#define kMatchingArtSuiteName "AI Matching Art Suite"
#define kMatchingArtSuiteVersion 5

typedef struct MatchingArtSuite {
  void* reserved0; /* 0 */
  /* 1: *matches is a handle of an array of *matchCount art references, the document's art
     that matches any query, depth first. The handle is the host's: valid until the message is
     answered, when the substitute host frees it; the caller need not give it back. */
  Err(HOST_API* getMatchingArt)(const ArtQuery* queries, int16_t queryCount, ArtRef*** matches,
                                int32_t* matchCount);
} MatchingArtSuite;
HOST_ASSERT_ENTRY(MatchingArtSuite, getMatchingArt, 1);

#endif
