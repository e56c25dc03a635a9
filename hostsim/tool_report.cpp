#include "hostsim/registrations_report.h"

namespace hostsim {

void AppendToolRegistrations(Host&, std::ostream&) {}

}  // namespace hostsim
