/*
 * Standard input counts as a terminal when isatty accepts its descriptor.
 */
#include <unistd.h>

#include "hostsim/dialog/terminal_form.h"

namespace hostsim {

bool StandardInputIsTerminal() { return isatty(STDIN_FILENO) != 0; }

}  // namespace hostsim
