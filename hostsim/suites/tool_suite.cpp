// "AI Tool Suite": tools added to the toolbox, with their titles, tooltips and icons.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Err HOST_API AddTool(PluginRef self, const char* name, const ToolRecord* record, int32_t options, ToolRef* tool) {
  EntryCall call(SERVED_ENTRY(ToolSuite, addTool),
                 Args(self, name, record != nullptr ? record->title : nullptr,
                      record != nullptr ? record->tooltip : nullptr,
                      record != nullptr ? static_cast<const void*>(record->icon) : nullptr, options, tool));
  if (call.failed()) return call.Return(call.fault_code());
  Host& host = Host::Current();
  ToolHostState& tools = host.state().tools;
  // Every tool has a name, a title and an icon that this host made; the tooltip may be left out.
  if (self != host.plugin_ref() || name == nullptr || record == nullptr || record->title == nullptr ||
      tool == nullptr || tools.ResolveIcon(record->icon) == nullptr) {
    return call.Return(kHostBadParameterErr);
  }
  HostTool added;
  added.owner = self;
  added.name = name;
  added.title = record->title;
  added.tooltip = record->tooltip != nullptr ? record->tooltip : "";
  added.thirdField = record->notSet;
  added.icon = record->icon;
  // -2 in both references: the tool stands in a toolbox group of its own.
  added.firstToolRef = record->firstToolRef;
  added.secondToolRef = record->secondToolRef;
  added.options = options;
  tools.tools.push_back(added);
  *tool = reinterpret_cast<ToolRef>(&tools.tools.back());
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr ToolSuite ServedTable() {
  ToolSuite table{};
  table.addTool = CodeEntry<AddTool>;
  return table;
}

}  // namespace

const ToolSuite kToolSuite = ServedTable();

}  // namespace hostsim
