// The filter "Tutorial" and its menu item, registered at Startup.
#include "filter/filter.h"
#include "shell/plugin.h"

namespace {

// What the filter's menu item is handed to the host with; the host gives the values meaning.
constexpr int32_t kAddFilterOptions = 1;
constexpr int32_t kMenuUpdateValues[] = {1, 0, 0, 0, 0, 0x40, 0};

}  // namespace

Err RegisterFilter(HostMessage* message) {
  const CategoryTitle title = {kFilterCategory, kFilterTitle};
  Err result = filterSuite->addFilter(message->plugInRef, kFilterName, &title, kAddFilterOptions,
                                      &gPlugInState->filterRef);
  if (result != kNoErr) return result;

  MenuItemRef menuItem = nullptr;
  result = filterSuite->getFilterMenuItem(gPlugInState->filterRef, &menuItem);
  if (result != kNoErr) return result;

  const int32_t* v = kMenuUpdateValues;
  return menuSuite->updateMenuItemAutomatically(menuItem, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}
