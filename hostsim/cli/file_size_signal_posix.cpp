/*
 * Sets SIGXFSZ to ignored process-wide, which programs started through exec inherit.
 */
#include "hostsim/cli/file_size_signal.h"

#include <csignal>

namespace hostsim {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace hostsim
