/*
 * Turns the written line breaks of the text into real ones, then shows it in a modal message box.
 */
#include <windows.h>

#include "hostsim/gui/about_box_window.h"
#include "hostsim/gui/wide_text.h"

namespace hostsim {

void ShowAboutBoxWindow(const std::string& title, const std::string& text) {
  MessageBoxW(nullptr, WideText(AboutTextAsShown(text)).c_str(), WideText(title).c_str(),
              MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

}  // namespace hostsim
