// Text between the host's UTF-8 strings and the wide strings of the Windows API (Windows
// build only).
#ifndef HOSTSIM_GUI_WIDE_TEXT_H
#define HOSTSIM_GUI_WIDE_TEXT_H

#include <string>

namespace hostsim {

std::wstring WideText(const std::string& utf8);
std::string Utf8Text(const std::wstring& wide);

}  // namespace hostsim

#endif
