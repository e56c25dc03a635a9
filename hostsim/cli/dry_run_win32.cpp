#include "hostsim/cli/dry_run.h"

namespace hostsim {

// On Windows the module opens C:\GrifonetAi\VarselAi.plt itself. Drive letters belong to the
// whole session (under Wine, to the whole prefix), so moving drive C for this process alone
// would move it for every other program as well.
bool DryRunDriveC::Make(std::string* error) {
  *error =
      "--dry-run needs the Linux build: on Windows the module writes to the system's own C:\\GrifonetAi, which "
      "cannot be moved for one program; the Linux build's export --dry-run cuts the same drawing into a scratch folder";
  return false;
}

DryRunDriveC::~DryRunDriveC() {}

}  // namespace hostsim
