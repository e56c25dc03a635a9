#ifndef HOST_REAL_MATH_SUITE_H
#define HOST_REAL_MATH_SUITE_H

#include "host/suite.h"

#define kRealMathSuiteName "AI Real Math Suite"
#define kRealMathSuiteVersion 1

typedef struct RealMathSuite {
  void* reserved0; /* 0 */
  Real(HOST_API* multiply)(Real a, Real b); /* 1: direct, a * b as a 32-bit float */
} RealMathSuite;
HOST_ASSERT_ENTRY(RealMathSuite, multiply, 1);

#endif
