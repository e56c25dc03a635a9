// What `grifonet-host run` prints for the module's filters and actions.
#include "hostsim/actions/action_file.h"
#include "hostsim/core/host_state.h"
#include "hostsim/core/menus.h"
#include "hostsim/reports/registrations_report.h"

namespace hostsim {

namespace {

// Lists the filters in the order the host holds them.
void AppendFilters(Host& host, std::ostream& out) {
  out << "Filters:\n";
  std::size_t count = 0;
  for (const HostFilter& filter : host.state().filters.registered) {
    // Entries of other owners are skipped before the count, so "none" means that this module has
    // no filters, even when the host's list is not empty.
    if (filter.owner != host.plugin_ref()) continue;
    ++count;
    out << "  \"" << filter.name << "\": \"" << filter.title << "\" in category \"" << filter.category
        << "\" (options " << filter.options << ")";
    // A filter may have no menu item, so the pointer is tested before its update settings are
    // read. The values follow on the same line, each after a space.
    if (filter.menuItem != nullptr && filter.menuItem->updatedAutomatically) {
      out << ", menu item updated automatically with";
      for (int32_t value : filter.menuItem->updateValues) out << " " << value;
    }
    out << "\n";
  }
  if (count == 0) out << "  none\n";
}

void AppendActions(Host& host, std::ostream& out) {
  out << "Actions:\n";
  std::size_t count = 0;
  // These are the records that AddActionEvent stores, filtered by owner in the same way as the
  // filters.
  for (const RegisteredAction& action : host.state().filters.actions.registered) {
    if (action.owner != host.plugin_ref()) continue;
    ++count;
    out << "  \"" << action.name << "\" (\"" << action.title << "\", version " << action.version << ")\n";
    // An action without keys prints just its own line.
    for (const ParamKey& key : action.keys) {
      out << "    '" << FourCharText(key.key) << "' " << FourCharText(key.type) << " \"" << key.label << "\"\n";
    }
  }
  if (count == 0) out << "  none\n";
}

}  // namespace

void AppendFilterRegistrations(Host& host, std::ostream& out) {
  AppendFilters(host, out);
  AppendActions(host, out);
}

}  // namespace hostsim
