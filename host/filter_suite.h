#ifndef HOST_FILTER_SUITE_H
#define HOST_FILTER_SUITE_H

#include "host/suite.h"

#define kFilterSuiteName "AI Filter Suite"
#define kFilterSuiteVersion 2

typedef struct FilterSuite {
  /* 0: adds a filter, with a menu item of its own under its category; *filter receives the
     host's filter, kept for the module's whole life. self must be the message's plugInRef. */
  Err(HOST_API* addFilter)(PluginRef self, const char* name, const CategoryTitle* title,
                           int32_t options, FilterRef* filter);
  void* reserved1_5[5]; /* 1-5 */
  /* 6: *item receives the menu item the host made for the filter, valid as long as the filter */
  Err(HOST_API* getFilterMenuItem)(FilterRef filter, MenuItemRef* item);
} FilterSuite;
HOST_ASSERT_ENTRY(FilterSuite, getFilterMenuItem, 6);

#endif
