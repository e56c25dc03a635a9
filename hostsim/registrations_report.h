// What a module registered with the host, for people to read.
#ifndef HOSTSIM_REGISTRATIONS_REPORT_H
#define HOSTSIM_REGISTRATIONS_REPORT_H

#include <string>

#include "hostsim/host.h"

namespace hostsim {

std::string RegistrationsReport(Host& host);

}  // namespace hostsim

#endif
