#ifndef HOST_RANDOM_SUITE_H
#define HOST_RANDOM_SUITE_H

#include "host/suite.h"

#define kRandomSuiteName "AI Random Suite"
#define kRandomSuiteVersion 3

typedef struct RandomSuite {
  /* 0: direct, the host generator's next number, 0 <= value < 1; the generator and its seed
     are the host's (the substitute host's is seedable, the same on every platform) */
  Real(HOST_API* nextFloat)(void);
} RandomSuite;

#endif
