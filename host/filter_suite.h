#ifndef HOST_FILTER_SUITE_H
#define HOST_FILTER_SUITE_H

#include "host/suite.h"

#define kFilterSuiteName "AI Filter Suite"
#define kFilterSuiteVersion 2

typedef struct FilterSuite {
  /* 0: adds a filter; *filter receives it */
  Err(HOST_API* addFilter)(PluginRef self, const char* name, const CategoryTitle* title,
                           int32_t options, FilterRef* filter);
  void* reserved1_5[5]; /* 1-5 */
  /* 6: the menu item the host made for the filter */
  Err(HOST_API* getFilterMenuItem)(FilterRef filter, MenuItemRef* item);
} FilterSuite;
HOST_ASSERT_ENTRY(FilterSuite, getFilterMenuItem, 6);

#endif
