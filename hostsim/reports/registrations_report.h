// What a module registered with the host, for people to read.
#ifndef HOSTSIM_REPORTS_REGISTRATIONS_REPORT_H
#define HOSTSIM_REPORTS_REGISTRATIONS_REPORT_H

#include <ostream>
#include <string>

#include "hostsim/core/host.h"

namespace hostsim {

std::string RegistrationsReport(Host& host);

// The filters and actions, and the tools, in the same form.
void AppendFilterRegistrations(Host& host, std::ostream& out);
void AppendToolRegistrations(Host& host, std::ostream& out);

}  // namespace hostsim

#endif
