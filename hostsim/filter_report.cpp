/*
 * Adds nothing to the registrations report: both arguments go unused.
 */
#include "hostsim/registrations_report.h"

namespace hostsim {

void AppendFilterRegistrations(Host&, std::ostream&) {}

}  // namespace hostsim
