// Dialog templates from a module's file, read the way the host reads every resource: from the
// file's bytes, without running the module.
#ifndef HOSTSIM_DIALOG_DIALOG_RESOURCE_H
#define HOSTSIM_DIALOG_DIALOG_RESOURCE_H

#include <cstdint>
#include <string>

#include "hostsim/dialog/dialog_template.h"

namespace hostsim {

// Dialog resource `id` of the module, in U.S. English or else in the first language it has;
// false with a message naming the module and the resource.
bool LoadDialogTemplate(const std::string& modulePath, int32_t id, DialogTemplate* dialog, std::string* error);

}  // namespace hostsim

#endif
