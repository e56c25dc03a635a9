// What the host reads from a module's file before it runs any of its code: the resources
// (of a Windows image, an ELF file or a .res file), the property list and the dialog template.
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/binfmt/elf_image.h"
#include "hostsim/binfmt/module_resources.h"
#include "hostsim/binfmt/pe_image.h"
#include "hostsim/dialog/dialog_template.h"
#include "hostsim/core/plugin_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::vector<hostsim::Resource> resources;
  if (hostsim::ParseModuleResources(data, size, &resources, &error)) {
    for (const hostsim::Resource& resource : resources) {
      hostsim::PropertyList list;
      hostsim::ParsePropertyList(resource.data.data(), resource.data.size(), &list, &error);
      hostsim::DialogTemplate dialog;
      hostsim::ParseDialogTemplate(resource.data.data(), resource.data.size(), &dialog, &error);
    }
  }
  hostsim::ElfImage elf;
  hostsim::ParseElfImage(data, size, &elf, &error);
  hostsim::PeImage pe;
  hostsim::ParsePeImage(data, size, &pe, &error);
  hostsim::PropertyList list;
  hostsim::ParsePropertyList(data, size, &list, &error);
  hostsim::DialogTemplate dialog;
  hostsim::ParseDialogTemplate(data, size, &dialog, &error);
  return 0;
}
