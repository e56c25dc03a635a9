#ifndef HOST_ADM_ICON_SUITE_H
#define HOST_ADM_ICON_SUITE_H

#include "host/suite.h"

#define kAdmIconSuiteName "ADM Icon Suite"
#define kAdmIconSuiteVersion 1

#define kUnknownIconType 7 /* the host found no image for the icon */

/* Both entries are direct. */
typedef struct AdmIconSuite {
  /* 0: an icon from the module's resources (the substitute host takes the image of that number
     or the next), the host's and kept by it: never given back. Null for a module the host did
     not load; an icon without an image has kUnknownIconType. */
  IconRef(HOST_API* getFromResource)(PluginRef self, int32_t options, int32_t iconId);
  void* reserved1_2[2]; /* 1-2 */
  int32_t(HOST_API* getType)(IconRef icon); /* 3: the icon's type; kUnknownIconType for none */
} AdmIconSuite;
HOST_ASSERT_ENTRY(AdmIconSuite, getType, 3);

#endif
