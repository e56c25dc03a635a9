#include "hostsim/gui/about_box_window.h"

namespace hostsim {

// No windows here: the host keeps the box for the command line to print.
void ShowAboutBoxWindow(const std::string&, const std::string&) {}

}  // namespace hostsim
