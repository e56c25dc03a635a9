/*
 * Keeps the host's menu groups and items in deques that grow only at the end, so the pointers
 * AddGroup and AddItem return stay valid as more entries follow. The Resolve methods compare a
 * reference with the address of each stored entry and never read through it, so an unknown pointer
 * simply gives null.
 */
#include "hostsim/core/menus.h"

namespace hostsim {

namespace {
// The host's own groups that modules add to.
const char* const kHostGroups[] = {"About", "Print", "Filter", "Edit", "Window", "Help"};
}  // namespace

Menus::Menus() {
  for (const char* name : kHostGroups) AddGroup(name, 0, nullptr);
}

MenuGroup* Menus::FindGroup(const std::string& name) {
  for (MenuGroup& group : groups_) {
    // AddGroup does not look for an existing name, so with duplicates the group added first wins.
    if (group.name == name) return &group;
  }
  return nullptr;
}

MenuGroup* Menus::AddGroup(const std::string& name, uint32_t options, MenuItem* parentItem) {
  groups_.push_back(MenuGroup{name, options, parentItem});
  return &groups_.back();
}

MenuItem* Menus::AddItem(const std::string& group, const std::string& name, const std::string& text,
                         uint32_t options, const void* owner) {
  MenuItem item;
  item.name = name;
  item.group = group;
  item.text = text;
  item.options = options;
  item.owner = owner;
  items_.push_back(item);
  return &items_.back();
}

MenuGroup* Menus::ResolveGroup(const void* reference) {
  for (MenuGroup& group : groups_) {
    if (&group == reference) return &group;
  }
  return nullptr;
}

MenuItem* Menus::ResolveItem(const void* reference) {
  for (MenuItem& item : items_) {
    if (&item == reference) return &item;
  }
  return nullptr;
}

MenuItem* Menus::FindItem(const std::string& group, const std::string& text) {
  for (MenuItem& item : items_) {
    if (item.group == group && item.text == text) return &item;
  }
  return nullptr;
}

}  // namespace hostsim
