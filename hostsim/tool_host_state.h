// What the host holds for tools and their icons.
#ifndef HOSTSIM_TOOL_HOST_STATE_H
#define HOSTSIM_TOOL_HOST_STATE_H

#include <vector>

#include "hostsim/ledger.h"

namespace hostsim {

struct ToolHostState {
  // The ledgers of objects the module must give back.
  std::vector<const Ledger*> ledgers() const { return {}; }
};

}  // namespace hostsim

#endif
