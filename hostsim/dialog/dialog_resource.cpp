/*
 * Finds one dialog among the resources of a module's file and parses its bytes into a template.
 * The number is checked first, then the file is read, an entry chosen and its data parsed; the
 * first stage that fails ends the call with its message.
 */
#include "hostsim/dialog/dialog_resource.h"

#include <vector>

#include "hostsim/binfmt/module_resources.h"
#include "common/resource.h"

#pragma push_macro("FindResource")
#undef FindResource

namespace hostsim {

bool LoadDialogTemplate(const std::string& modulePath, int32_t id, DialogTemplate* dialog, std::string* error) {
  const std::string what = "dialog " + std::to_string(id);
  if (id <= 0 || id > 0xFFFF) {
    *error = what + ": not a resource number";
    return false;
  }
  std::vector<Resource> resources;
  if (!ReadModuleResources(modulePath, &resources, error)) return false;
  const ResourceId type(kResourceTypeDialog);
  // The range check above makes this narrowing exact.
  const ResourceId name(static_cast<uint16_t>(id));
  const Resource* found = FindResource(resources, type, name, kLanguageEnglishUs);
  // Runs only when there is no U.S. English entry: the first entry of the same type and number
  // then serves, whatever its language.
  for (const Resource& resource : resources) {
    if (found != nullptr) break;
    if (SameResourceId(resource.type, type) && SameResourceId(resource.name, name)) found = &resource;
  }
  if (found == nullptr) {
    *error = modulePath + ": the module has no " + what;
    return false;
  }
  if (!ParseDialogTemplate(found->data.data(), found->data.size(), dialog, error)) {
    *error = modulePath + ": " + what + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace hostsim

#pragma pop_macro("FindResource")
