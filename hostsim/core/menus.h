// The host's menus: named groups with their items, submenu groups hanging from items, and
// the About boxes the host has shown.
#ifndef HOSTSIM_CORE_MENUS_H
#define HOSTSIM_CORE_MENUS_H

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace hostsim {

struct MenuItem;

struct MenuGroup {
  std::string name;
  uint32_t options = 0;
  MenuItem* parentItem = nullptr;  // set for a submenu group
};

struct MenuItem {
  std::string name;   // the name the module gave, may be empty
  std::string group;
  std::string text;   // the text shown in the menu
  uint32_t options = 0;
  const void* owner = nullptr;
  bool updatedAutomatically = false;
  std::vector<int32_t> updateValues;
};

struct AboutBox {
  std::string title;
  std::string text;
};

class Menus {
 public:
  Menus();

  MenuGroup* FindGroup(const std::string& name);
  MenuGroup* AddGroup(const std::string& name, uint32_t options, MenuItem* parentItem);
  MenuItem* AddItem(const std::string& group, const std::string& name, const std::string& text,
                    uint32_t options, const void* owner);

  MenuGroup* ResolveGroup(const void* reference);
  MenuItem* ResolveItem(const void* reference);

  std::size_t group_count() const { return groups_.size(); }
  MenuGroup* group(std::size_t index) { return &groups_[index]; }
  const std::deque<MenuItem>& items() const { return items_; }
  // The first item with that text in that group; null when there is none.
  MenuItem* FindItem(const std::string& group, const std::string& text);

  std::vector<AboutBox>& about_boxes() { return about_boxes_; }

 private:
  std::deque<MenuGroup> groups_;
  std::deque<MenuItem> items_;
  std::vector<AboutBox> about_boxes_;
};

}  // namespace hostsim

#endif
