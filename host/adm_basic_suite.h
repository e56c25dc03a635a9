#ifndef HOST_ADM_BASIC_SUITE_H
#define HOST_ADM_BASIC_SUITE_H

#include "host/suite.h"

#define kAdmBasicSuiteName "ADM Basic Suite"
#define kAdmBasicSuiteVersion 10

typedef struct AdmBasicSuite {
  void* reserved0_46[47]; /* 0-46 */
  /* 47: direct, shows the About box with the two texts until the user closes it */
  void(HOST_API* aboutBox)(const char* title, const char* text);
} AdmBasicSuite;
HOST_ASSERT_ENTRY(AdmBasicSuite, aboutBox, 47);

#endif
