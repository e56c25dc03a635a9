// "AI Filter Suite": filters, each with the item the host makes for it in its Filter menu,
// under a submenu named after the filter's category.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/core/menus.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

const char kFilterMenuGroup[] = "Filter";

FilterHostState& Filters() { return Host::Current().state().filters; }

// The category's submenu of the Filter menu, made on first use.
void EnsureCategoryGroup(Menus& menus, const std::string& category) {
  // Filters that share a category share its submenu: the first one makes it, and later ones return
  // here.
  if (menus.FindGroup(category) != nullptr) return;
  // The item comes first because AddGroup needs it as the parent. It is given no owner, unlike the
  // filter's own item, which carries self.
  MenuItem* parent = menus.AddItem(kFilterMenuGroup, category, category, 0, nullptr);
  menus.AddGroup(category, 0, parent);
}

Err HOST_API AddFilter(PluginRef self, const char* name, const CategoryTitle* title, int32_t options,
                       FilterRef* filter) {
  EntryCall call(SERVED_ENTRY(FilterSuite, addFilter),
                 Args(self, name, title != nullptr ? title->category : nullptr,
                      title != nullptr ? title->title : nullptr, options, filter));
  if (call.failed()) return call.Return(call.fault_code());
  Host& host = Host::Current();
  if (self != host.plugin_ref() || name == nullptr || title == nullptr || title->category == nullptr ||
      title->title == nullptr || filter == nullptr) {
    return call.Return(kHostBadParameterErr);
  }
  HostFilter added;
  added.name = name;
  added.category = title->category;
  added.title = title->title;
  added.options = options;
  added.owner = self;
  EnsureCategoryGroup(host.menus(), added.category);
  added.menuItem = host.menus().AddItem(added.category, added.name, added.title, 0, self);
  Filters().registered.push_back(added);
  *filter = reinterpret_cast<FilterRef>(&Filters().registered.back());
  return call.Return(kNoErr);
}

Err HOST_API GetFilterMenuItem(FilterRef filter, MenuItemRef* item) {
  EntryCall call(SERVED_ENTRY(FilterSuite, getFilterMenuItem), Args(filter, item));
  if (call.failed()) return call.Return(call.fault_code());
  HostFilter* found = Filters().ResolveFilter(filter);
  if (found == nullptr || item == nullptr) return call.Return(kHostBadParameterErr);
  *item = reinterpret_cast<MenuItemRef>(found->menuItem);
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr FilterSuite ServedTable() {
  FilterSuite table{};
  table.addFilter = CodeEntry<AddFilter>;
  table.getFilterMenuItem = CodeEntry<GetFilterMenuItem>;
  return table;
}

}  // namespace

const FilterSuite kFilterSuite = ServedTable();

}  // namespace hostsim
