/*
 * Table whose one entry returns a random Real directly, without an error code.
 */
#ifndef HOST_RANDOM_SUITE_H
#define HOST_RANDOM_SUITE_H

#include "host/suite.h"

#define kRandomSuiteName "AI Random Suite"
#define kRandomSuiteVersion 3

typedef struct RandomSuite {
  Real(HOST_API* nextFloat)(void); /* 0: direct, 0 <= value < 1 */
} RandomSuite;

#endif
