/*
 * Works on the host's menus through suites taken from the message for one call. AddAboutItem
 * chains its steps on one result code: it looks for the group by name, builds the submenu when
 * there is none, then adds the item; the first failure skips the rest and leaves *item as it was.
 * ShowAboutBox stands apart and reports nothing.
 */
#include "sdk/about_plugins_helper.h"

#include <cstring>

#include "host/adm_basic_suite.h"
#include "host/errors.h"
#include "host/menu_suite.h"
#include "sdk/acquired_suite.h"

namespace {

constexpr uint32_t kNoOptions = 0;
constexpr uint32_t kSubMenuOptions = 1;

// The host's group of that name, if it has one; *found stays false otherwise.
Err FindMenuGroup(const AcquiredSuite<MenuSuite>& menus, const char* name, bool* found) {
  *found = false;
  int32_t count = 0;
  Err result = menus->countMenuGroups(&count);
  // Stops at the first match or the first host error; after a failed count the loop is not
  // entered.
  for (int32_t index = 0; result == kNoErr && !*found && index < count; ++index) {
    MenuGroupRef group = nullptr;
    result = menus->getNthMenuGroup(index, &group);
    const char* groupName = nullptr;
    if (result == kNoErr) result = menus->getMenuGroupName(group, &groupName);
    if (result == kNoErr) *found = groupName != nullptr && std::strcmp(groupName, name) == 0;
  }
  return result;
}

}  // namespace

Err SDKAboutPluginsHelper::AddAboutItem(HostMessage* message, const char* groupName,
                                        ai::UnicodeString groupText, const char* itemText,
                                        MenuItemRef* item) {
  AcquiredSuite<MenuSuite> menus(message->basicSuite, kMenuSuiteName, kMenuSuiteVersion);
  Err result = menus.result();
  bool groupExists = false;
  if (result == kNoErr) result = FindMenuGroup(menus, groupName, &groupExists);
  if (result == kNoErr && !groupExists) {
    const MenuItemRecord groupItem = {"About", groupText.ref()};
    MenuItemRef submenuItem = nullptr;
    // The submenu hangs from this item, so the item must exist before the group can be made.
    result = menus->addMenuItem(message->plugInRef, groupName, &groupItem, kNoOptions, &submenuItem);
    MenuGroupRef group = nullptr;
    if (result == kNoErr) result = menus->addMenuGroupAsSubMenu(groupName, kSubMenuOptions, submenuItem, &group);
  }
  if (result == kNoErr) {
    // Made through the unicodeStringSuite slot, so the caller needs an open SuiteFrame. The record
    // holds only its ref, so text must outlive the call below.
    const ai::UnicodeString text(itemText);
    const MenuItemRecord record = {groupName, text.ref()};
    MenuItemRef added = nullptr;
    result = menus->addMenuItem(message->plugInRef, itemText, &record, kNoOptions, &added);
    if (result == kNoErr) *item = added;
  }
  return result;
}

void SDKAboutPluginsHelper::ShowAboutBox(HostMessage* message, const char* title, const char* text) {
  AcquiredSuite<AdmBasicSuite> adm(message->basicSuite, kAdmBasicSuiteName, kAdmBasicSuiteVersion);
  if (adm.result() == kNoErr) adm->aboutBox(title, text);
}
