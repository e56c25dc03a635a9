// What the host holds for filters, dialogs and actions.
#ifndef HOSTSIM_FILTER_HOST_STATE_H
#define HOSTSIM_FILTER_HOST_STATE_H

#include <vector>

#include "hostsim/ledger.h"

namespace hostsim {

struct FilterHostState {
  // The ledgers of objects the module must give back.
  std::vector<const Ledger*> ledgers() const { return {}; }
};

}  // namespace hostsim

#endif
