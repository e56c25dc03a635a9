// What the host holds besides the module: the document, the menus, and the objects each
// feature hands out. Suite entries reach it through Host::Current().state().
#ifndef HOSTSIM_CORE_HOST_STATE_H
#define HOSTSIM_CORE_HOST_STATE_H

#include <deque>
#include <string>
#include <vector>

#include "hostsim/document/document.h"
#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/ledger.h"
#include "hostsim/core/menus.h"
#include "hostsim/core/tool_host_state.h"

namespace hostsim {

struct UnicodeText {
  std::string text;
};

struct HostState {
  Document document;
  Menus menus;

  FilterHostState filters;
  ToolHostState tools;

  Ledger unicode_strings{"Unicode string"};

  // The ledgers of objects that the module must give back; Host::Leaks() reads them all.
  std::vector<const Ledger*> ledgers() const {
    std::vector<const Ledger*> all = {&unicode_strings};
    for (const Ledger* ledger : filters.ledgers()) all.push_back(ledger);
    for (const Ledger* ledger : tools.ledgers()) all.push_back(ledger);
    return all;
  }
};

}  // namespace hostsim

#endif
