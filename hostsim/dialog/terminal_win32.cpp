#include <io.h>
#include <stdio.h>

#include "hostsim/dialog/terminal_form.h"

namespace hostsim {

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

}  // namespace hostsim
