// grifonet-host about: picks the module's About item and shows the box it asks for.
#include <cstdio>

#include "hostsim/cli/commands.h"
#include "hostsim/core/menus.h"
#include "hostsim/gui/about_box_window.h"

namespace hostsim {

// Finds the item by its parent menu, not by its text: it must belong to the loaded module, and its
// group must hang under an item of the group "About". Without a break in the loop, the last match
// wins.
int RunAboutCommand(const CommandLine& line) {
  Host host;
  int status = kExitDone;
  if (!StartModule(&host, line, &status)) return status;
  const MenuItem* about = nullptr;
  for (const MenuItem& item : host.menus().items()) {
    const MenuGroup* group = host.menus().FindGroup(item.group);
    if (item.owner == host.plugin_ref() && group != nullptr && group->parentItem != nullptr &&
        group->parentItem->group == "About") {
      about = &item;
    }
  }
  if (about == nullptr) {
    StopModule(&host);
    return Fail(kExitFailed, "the module put no item under the About menu");
  }
  // The module knows an item by its address, passed as an opaque reference.
  const Err result = host.MenuGo(reinterpret_cast<MenuItemRef>(const_cast<MenuItem*>(about)));
  std::vector<AboutBox>& boxes = host.menus().about_boxes();
  for (const AboutBox& box : boxes) {
    std::printf("+-- %s\n", box.title.c_str());
    const std::string shown = AboutTextAsShown(box.text);
    std::size_t start = 0;
    // Prints one row per line: "a\nb" gives two, and a final newline adds no empty row.
    while (start < shown.size()) {
      std::size_t end = shown.find('\n', start);
      if (end == std::string::npos) end = shown.size();
      std::printf("| %s\n", shown.substr(start, end - start).c_str());
      start = end + 1;
    }
    std::printf("+--\n");
  }
  StopModule(&host);
  // Boxes are printed even when the call failed; its error is then reported ahead of a missing
  // box.
  if (result != 0) return Fail(kExitFailed, "\"" + about->text + "\": " + DescribeResult(result));
  if (boxes.empty()) return Fail(kExitFailed, "\"" + about->text + "\" showed no About box");
  return kExitDone;
}

}  // namespace hostsim
