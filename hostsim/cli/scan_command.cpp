// grifonet-host scan MODULE: the property list, read from the file without running it.
#include <cstdio>

#include "hostsim/cli/commands.h"
#include "hostsim/core/plugin_scan.h"

namespace hostsim {

// Needs the module's path as the first word of the line, because words[0] is read without a test
// here.
int RunScanCommand(const CommandLine& line) {
  PropertyList list;
  std::string error;
  // Nothing is printed before the scan has succeeded, so a failure leaves no half report on
  // standard output.
  if (!ScanModule(line.words[0], &list, &error)) return Fail(kExitFailed, error);
  std::printf("%s: a plug-in of this host\n", line.words[0].c_str());
  std::printf("  kind               %s\n", FourCCText(list.kind).c_str());
  std::printf("  interface version  %u\n", static_cast<unsigned>(list.interfaceVersion));
  std::printf("  entry point        %s\n", list.entryName.c_str());
  std::printf("  name               %s\n", list.pluginName.c_str());
  std::printf("  properties         %zu\n", list.properties.size());
  for (const PluginProperty& property : list.properties) {
    // A property's data is reported by its size alone; the bytes themselves are not printed.
    std::printf("    %s %s id %u, %zu bytes\n", FourCCText(property.vendor).c_str(), FourCCText(property.key).c_str(),
                static_cast<unsigned>(property.id), property.data.size());
  }
  return kExitDone;
}

}  // namespace hostsim
