// What `grifonet-host run` prints for the module's tools: their titles, tooltips and icons.
#include "hostsim/core/host_state.h"
#include "hostsim/reports/registrations_report.h"

namespace hostsim {

namespace {

// Prints the icon line under a tool, or nothing when the tool's icon is not among those the host
// holds.
void AppendIcon(const ToolHostState& state, const HostTool& tool, std::ostream& out) {
  for (const HostIcon& icon : state.icons) {
    // Only addresses are compared, so the tool's icon pointer is never followed; the details
    // printed come from the host's own record.
    if (static_cast<const void*>(&icon) != static_cast<const void*>(tool.icon)) continue;
    out << "    icon " << icon.requestedId << ": ";
    if (icon.type == kNoImageIconType) {
      // The lookup text takes the place of the image's number and size, which an icon without an
      // image lacks.
      out << "no image (" << icon.lookup << ")\n";
    } else {
      out << "\"PNGI\" " << icon.resourceNumber << ", " << icon.width << " x " << icon.height << " PNG, "
          << icon.png.size() << " bytes\n";
    }
    return;
  }
}

}  // namespace

void AppendToolRegistrations(Host& host, std::ostream& out) {
  const ToolHostState& state = host.state().tools;
  out << "Tools:\n";
  std::size_t count = 0;
  for (const HostTool& tool : state.tools) {
    // Tools of other owners are neither printed nor counted, so they do not suppress "none".
    if (tool.owner != host.plugin_ref()) continue;
    out << "  \"" << tool.title << "\", tooltip \"" << tool.tooltip << "\"\n";
    AppendIcon(state, tool, out);
    ++count;
  }
  if (count == 0) out << "  none\n";
}

}  // namespace hostsim
