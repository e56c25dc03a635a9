#include <windows.h>

#include "hostsim/dialog/terminal_form.h"

namespace hostsim {

// The NUL device and other character devices are no console: only a console has a mode.
bool StandardInputIsTerminal() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  return input != nullptr && input != INVALID_HANDLE_VALUE && GetFileType(input) == FILE_TYPE_CHAR &&
         GetConsoleMode(input, &mode) != 0;
}

}  // namespace hostsim
