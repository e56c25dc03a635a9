// The host's About box in a real window: a message box with the module's title and text.
#ifndef HOSTSIM_GUI_ABOUT_BOX_WINDOW_H
#define HOSTSIM_GUI_ABOUT_BOX_WINDOW_H

#include <string>

namespace hostsim {

// The text as the box shows it: each backslash-n pair a line break, nothing else changed.
std::string AboutTextAsShown(const std::string& text);

// Shows the box and waits until the person closes it. Nothing on a build without windows.
void ShowAboutBoxWindow(const std::string& title, const std::string& text);

}  // namespace hostsim

#endif
