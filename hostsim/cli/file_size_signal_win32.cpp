/*
 * Empty counterpart that lets main make the call without a platform check.
 */
#include "hostsim/cli/file_size_signal.h"

namespace hostsim {

void IgnoreFileSizeSignal() {}

}  // namespace hostsim
