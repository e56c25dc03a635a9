#ifndef HOST_MENU_SUITE_H
#define HOST_MENU_SUITE_H

#include "host/suite.h"

#define kMenuSuiteName "AI Menu Suite"
#define kMenuSuiteVersion 9

typedef struct MenuSuite {
  /* 0: adds an item to the group record->groupName; item may be null */
  Err(HOST_API* addMenuItem)(PluginRef self, const char* name, const MenuItemRecord* record,
                             uint32_t options, MenuItemRef* item);
  void* reserved1_8[8]; /* 1-8 */
  /* 9: lets the host update the item; the values pass unchanged */
  Err(HOST_API* updateMenuItemAutomatically)(MenuItemRef item, int32_t action, int32_t a,
                                             int32_t b, int32_t c, int32_t d, int32_t e,
                                             int32_t f);
  void* reserved10_18[9]; /* 10-18 */
  /* 19: a new group hanging as submenu from item */
  Err(HOST_API* addMenuGroupAsSubMenu)(const char* name, uint32_t options, MenuItemRef item,
                                       MenuGroupRef* group);
  Err(HOST_API* getMenuGroupName)(MenuGroupRef group, const char** name); /* 20 */
  void* reserved21_23[3]; /* 21-23 */
  Err(HOST_API* countMenuGroups)(int32_t* count);                  /* 24 */
  Err(HOST_API* getNthMenuGroup)(int32_t index, MenuGroupRef* group); /* 25 */
} MenuSuite;
HOST_ASSERT_ENTRY(MenuSuite, updateMenuItemAutomatically, 9);
HOST_ASSERT_ENTRY(MenuSuite, addMenuGroupAsSubMenu, 19);
HOST_ASSERT_ENTRY(MenuSuite, getMenuGroupName, 20);
HOST_ASSERT_ENTRY(MenuSuite, countMenuGroups, 24);
HOST_ASSERT_ENTRY(MenuSuite, getNthMenuGroup, 25);

#endif
