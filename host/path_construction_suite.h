#ifndef HOST_PATH_CONSTRUCTION_SUITE_H
#define HOST_PATH_CONSTRUCTION_SUITE_H

#include "host/suite.h"

#define kPathConstructionSuiteName "AI PathConstruction Suite"
#define kPathConstructionSuiteVersion 2

typedef struct PathConstructionSuite {
  /* 0: flattens the curves through the segments into straight runs, from the first anchor to
     the last; maxRun is the longest run, flatness the largest distance from the curve, both in
     points. The point array comes from memory->allocate; the caller gives it back through
     memory->free. */
  Err(HOST_API* curvesToPoints)(int32_t segmentCount, const SegmentRecord* segments,
                                int32_t* pointCount, FlatPoint** points, Real maxRun,
                                Real flatness, const FlattenMemoryProcs* memory);
} PathConstructionSuite;

#endif
