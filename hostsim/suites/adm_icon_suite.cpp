// "ADM Icon Suite": icons made from a module's "PNGI" resources, read from the module's file.
#include "hostsim/binfmt/module_resources.h"
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_state.h"
#include "hostsim/icons/icon_lookup.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

// A new icon for the request: with the image of that number or the next, else with none
// (type 7).
HostIcon* MakeIcon(PluginRef self, int32_t options, int32_t iconId) {
  Host& host = Host::Current();
  ToolHostState& tools = host.state().tools;
  HostIcon icon;
  icon.owner = self;
  icon.options = options;
  icon.requestedId = iconId;
  const std::string& file = tools.icon_file.empty() ? host.module_path() : tools.icon_file;
  std::vector<Resource> resources;
  std::string error;
  IconImage image;
  if (!ReadModuleResources(file, &resources, &error)) {
    icon.lookup = error;
  } else if (!FindIconImage(resources, iconId, &image, &error)) {
    icon.lookup = error;
  } else {
    icon.type = kPngIconType;
    icon.resourceNumber = image.resourceNumber;
    icon.png = image.bytes;
    icon.width = image.width;
    icon.height = image.height;
  }
  tools.icons.push_back(icon);
  return &tools.icons.back();
}

IconRef HOST_API GetFromResource(PluginRef self, int32_t options, int32_t iconId) {
  EntryCall call(SERVED_ENTRY(AdmIconSuite, getFromResource), Args(self, options, iconId));
  if (call.failed() && call.null_value()) return call.Return<IconRef>(nullptr);
  // Only a module that the host loaded has resources to make icons of.
  if (self != Host::Current().plugin_ref()) return call.Return<IconRef>(nullptr);
  return call.Return(reinterpret_cast<IconRef>(MakeIcon(self, options, iconId)));
}

int32_t HOST_API GetType(IconRef icon) {
  EntryCall call(SERVED_ENTRY(AdmIconSuite, getType), Args(icon));
  if (call.failed() && call.null_value()) return call.Return<int32_t>(0);
  // No icon, or one this host did not make, has no image either.
  const HostIcon* found = Host::Current().state().tools.ResolveIcon(icon);
  return call.Return(found != nullptr ? found->type : kNoImageIconType);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr AdmIconSuite ServedTable() {
  AdmIconSuite table{};
  table.getFromResource = DirectEntry<GetFromResource>;
  table.getType = DirectEntry<GetType>;
  return table;
}

}  // namespace

const AdmIconSuite kAdmIconSuite = ServedTable();

}  // namespace hostsim
