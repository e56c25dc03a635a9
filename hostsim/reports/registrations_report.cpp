/*
 * Builds the whole report as one string: the menu items owned by the host's plug-in come first,
 * then the filter, action and tool writers append their sections to the same stream.
 */
#include "hostsim/reports/registrations_report.h"

#include <sstream>

#include "hostsim/core/menus.h"

namespace hostsim {

std::string RegistrationsReport(Host& host) {
  std::ostringstream out;
  out << "Menu items:\n";
  std::size_t count = 0;
  for (const MenuItem& item : host.menus().items()) {
    if (item.owner != host.plugin_ref()) continue;
    out << "  \"" << item.text << "\" in group \"" << item.group << "\"\n";
    ++count;
  }
  if (count == 0) out << "  none\n";
  AppendFilterRegistrations(host, out);
  AppendToolRegistrations(host, out);
  return out.str();
}

}  // namespace hostsim
