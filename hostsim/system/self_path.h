// Where the running program lives, to find the module and the companion beside it.
#ifndef HOSTSIM_SYSTEM_SELF_PATH_H
#define HOSTSIM_SYSTEM_SELF_PATH_H

#include <string>

namespace hostsim {

// The folder of the running executable, without a trailing separator; "" when unknown.
std::string ExecutableFolder();

}  // namespace hostsim

#endif
