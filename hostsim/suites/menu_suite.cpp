// "AI Menu Suite": items in named groups, submenu groups, and the groups' names.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/menus.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {

// Adds items to named menu groups, hangs submenu groups from items and lets the caller walk the
// groups by index, all in the running host's Menus. The references handed out are casts of what
// Menus returns; when one comes back, ResolveItem or ResolveGroup looks it up, and a null result
// is answered as a bad parameter. A group has to exist before an item can be added to it here, and
// an item before a submenu can hang from it.
const std::string* UnicodeTextOf(const void* string);

namespace {

Menus& TheMenus() { return Host::Current().menus(); }

Err HOST_API AddMenuItem(PluginRef self, const char* name, const MenuItemRecord* record,
                         uint32_t options, MenuItemRef* item) {
  // The record's fields are read here for the call's arguments, before the null check further
  // down, so each read needs its own test of record.
  EntryCall call(SERVED_ENTRY(MenuSuite, addMenuItem),
                 Args(self, name, record != nullptr ? record->groupName : nullptr,
                      record != nullptr ? static_cast<const void*>(record->itemText) : nullptr, options, item));
  if (call.failed()) return call.Return(call.fault_code());
  if (self != Host::Current().plugin_ref() || record == nullptr || record->groupName == nullptr) {
    return call.Return(kHostBadParameterErr);
  }
  const std::string* text = UnicodeTextOf(record->itemText);
  if (text == nullptr) return call.Return(kHostBadParameterErr);
  // An unknown group is an error of its own and is not created on the way, so the caller must make
  // the group first.
  if (TheMenus().FindGroup(record->groupName) == nullptr) return call.Return(kHostNotFoundErr);
  // A null name is accepted and stored as an empty string; the visible text comes from the record.
  MenuItem* added = TheMenus().AddItem(record->groupName, name != nullptr ? name : "", *text, options, self);
  // The caller may pass null for item when it does not need the reference; the item is added all
  // the same.
  if (item != nullptr) *item = reinterpret_cast<MenuItemRef>(added);
  return call.Return(kNoErr);
}

Err HOST_API UpdateMenuItemAutomatically(MenuItemRef item, int32_t action, int32_t a, int32_t b,
                                         int32_t c, int32_t d, int32_t e, int32_t f) {
  EntryCall call(SERVED_ENTRY(MenuSuite, updateMenuItemAutomatically), Args(item, action, a, b, c, d, e, f));
  if (call.failed()) return call.Return(call.fault_code());
  MenuItem* found = TheMenus().ResolveItem(item);
  if (found == nullptr) return call.Return(kHostBadParameterErr);
  found->updatedAutomatically = true;
  // The action and its six values are only stored on the item, replacing those of an earlier call;
  // nothing is evaluated here.
  found->updateValues = {action, a, b, c, d, e, f};
  return call.Return(kNoErr);
}

Err HOST_API AddMenuGroupAsSubMenu(const char* name, uint32_t options, MenuItemRef item, MenuGroupRef* group) {
  EntryCall call(SERVED_ENTRY(MenuSuite, addMenuGroupAsSubMenu), Args(name, options, item, group));
  if (call.failed()) return call.Return(call.fault_code());
  MenuItem* parent = TheMenus().ResolveItem(item);
  if (name == nullptr || parent == nullptr || group == nullptr) return call.Return(kHostBadParameterErr);
  // Group names are unique through this entry: a second group of the same name is refused, because
  // items find their group by name.
  if (TheMenus().FindGroup(name) != nullptr) return call.Return(kHostBadParameterErr);
  *group = reinterpret_cast<MenuGroupRef>(TheMenus().AddGroup(name, options, parent));
  return call.Return(kNoErr);
}

// The name handed out points into the group's own string, so the caller must not free it, and it
// holds only while that string is unchanged.
Err HOST_API GetMenuGroupName(MenuGroupRef group, const char** name) {
  EntryCall call(SERVED_ENTRY(MenuSuite, getMenuGroupName), Args(group, name));
  if (call.failed()) return call.Return(call.fault_code());
  MenuGroup* found = TheMenus().ResolveGroup(group);
  if (found == nullptr || name == nullptr) return call.Return(kHostBadParameterErr);
  *name = found->name.c_str();
  return call.Return(kNoErr);
}

Err HOST_API CountMenuGroups(int32_t* count) {
  EntryCall call(SERVED_ENTRY(MenuSuite, countMenuGroups), Args(count));
  if (call.failed()) return call.Return(call.fault_code());
  if (count == nullptr) return call.Return(kHostBadParameterErr);
  *count = static_cast<int32_t>(TheMenus().group_count());
  return call.Return(kNoErr);
}

Err HOST_API GetNthMenuGroup(int32_t index, MenuGroupRef* group) {
  EntryCall call(SERVED_ENTRY(MenuSuite, getNthMenuGroup), Args(index, group));
  if (call.failed()) return call.Return(call.fault_code());
  // Indexes start at 0: with 3 groups, 0 to 2 are accepted, and -1 and 3 are refused.
  if (group == nullptr || index < 0 || static_cast<std::size_t>(index) >= TheMenus().group_count()) {
    return call.Return(kHostBadParameterErr);
  }
  *group = reinterpret_cast<MenuGroupRef>(TheMenus().group(static_cast<std::size_t>(index)));
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr MenuSuite ServedTable() {
  MenuSuite table{};
  table.addMenuItem = CodeEntry<AddMenuItem>;
  table.updateMenuItemAutomatically = CodeEntry<UpdateMenuItemAutomatically>;
  table.addMenuGroupAsSubMenu = CodeEntry<AddMenuGroupAsSubMenu>;
  table.getMenuGroupName = CodeEntry<GetMenuGroupName>;
  table.countMenuGroups = CodeEntry<CountMenuGroups>;
  table.getNthMenuGroup = CodeEntry<GetNthMenuGroup>;
  return table;
}

}  // namespace

const MenuSuite kMenuSuite = ServedTable();

}  // namespace hostsim
