// The host's dialogs as real modal windows (Windows build): the window is made from the
// module's own dialog template, taken from the loaded module as it stands, and its controls
// stand for the items of the host's dialog layer (hostsim/dialog/dialog.h). The fields show
// the values the module set; pressing a button first takes what was typed into the fields
// (a value that is not a whole number or lies outside the field's bounds is refused in a
// message box and the field gets its old value back), then runs the module's notification
// procedure or the host's default handling, which for OK and Cancel ends the dialog.
#ifndef HOSTSIM_GUI_WINDOW_DIALOG_H
#define HOSTSIM_GUI_WINDOW_DIALOG_H

#include <memory>

#include "hostsim/dialog/dialog_answerer.h"

namespace hostsim {

// Null on a build without windows.
std::shared_ptr<DialogAnswerer> MakeWindowAnswerer();

}  // namespace hostsim

#endif
