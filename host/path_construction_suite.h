#ifndef HOST_PATH_CONSTRUCTION_SUITE_H
#define HOST_PATH_CONSTRUCTION_SUITE_H

#include "host/suite.h"

#define kPathConstructionSuiteName "AI PathConstruction Suite"
#define kPathConstructionSuiteVersion 2

typedef struct PathConstructionSuite {
  /* 0: flattens the curves through the segments into straight runs, from the first anchor to
     the last; maxRun is the longest run, flatness the largest distance from the curve, both in
     points. The point array comes from memory->allocate, inside this call, and is the
     caller's, to give back through memory->free; no points is null and 0. On failure
     nothing is left allocated and the out-arguments are as they were. */
  Err(HOST_API* curvesToPoints)(int32_t segmentCount, const SegmentRecord* segments,
                                int32_t* pointCount, FlatPoint** points, Real maxRun,
                                Real flatness, const FlattenMemoryProcs* memory);
} PathConstructionSuite;

#endif
