/*
 * Lets the module fetch an icon by resource id and then ask its type, because an icon without an
 * image is told by type.
 */
#ifndef HOST_ADM_ICON_SUITE_H
#define HOST_ADM_ICON_SUITE_H

#include "host/suite.h"

#define kAdmIconSuiteName "ADM Icon Suite"
#define kAdmIconSuiteVersion 1

#define kUnknownIconType 7 /* the host found no image for the icon */

typedef struct AdmIconSuite {
  IconRef(HOST_API* getFromResource)(PluginRef self, int32_t options, int32_t iconId); /* 0 */
  void* reserved1_2[2]; /* 1-2 */
  int32_t(HOST_API* getType)(IconRef icon); /* 3 */
} AdmIconSuite;
HOST_ASSERT_ENTRY(AdmIconSuite, getType, 3);

#endif
