#ifndef HOST_MENU_SUITE_H
#define HOST_MENU_SUITE_H

#include "host/suite.h"

#define kMenuSuiteName "AI Menu Suite"
#define kMenuSuiteVersion 9

/* Items and groups are the host's and stay for the module's whole life. */
typedef struct MenuSuite {
  /* 0: adds an item to the group record->groupName, with a copy of record->itemText (the string
     stays the caller's); *item receives it unless item is null. A group the host does not have
     fails ('!fnd' here). self must be the message's plugInRef. */
  Err(HOST_API* addMenuItem)(PluginRef self, const char* name, const MenuItemRecord* record,
                             uint32_t options, MenuItemRef* item);
  void* reserved1_8[8]; /* 1-8 */
  /* 9: lets the host update the item; the values pass unchanged, kept by the host */
  Err(HOST_API* updateMenuItemAutomatically)(MenuItemRef item, int32_t action, int32_t a,
                                             int32_t b, int32_t c, int32_t d, int32_t e,
                                             int32_t f);
  void* reserved10_18[9]; /* 10-18 */
  /* 19: a new group hanging as submenu from item; a name already in use fails */
  Err(HOST_API* addMenuGroupAsSubMenu)(const char* name, uint32_t options, MenuItemRef item,
                                       MenuGroupRef* group);
  /* 20: *name receives the group's name, the host's text, valid as long as the group */
  Err(HOST_API* getMenuGroupName)(MenuGroupRef group, const char** name);
  void* reserved21_23[3]; /* 21-23 */
  Err(HOST_API* countMenuGroups)(int32_t* count);                  /* 24 */
  /* 25: the group at index 0 to count - 1; any other index fails */
  Err(HOST_API* getNthMenuGroup)(int32_t index, MenuGroupRef* group);
} MenuSuite;
HOST_ASSERT_ENTRY(MenuSuite, updateMenuItemAutomatically, 9);
HOST_ASSERT_ENTRY(MenuSuite, addMenuGroupAsSubMenu, 19);
HOST_ASSERT_ENTRY(MenuSuite, getMenuGroupName, 20);
HOST_ASSERT_ENTRY(MenuSuite, countMenuGroups, 24);
HOST_ASSERT_ENTRY(MenuSuite, getNthMenuGroup, 25);

#endif
