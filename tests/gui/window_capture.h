// Pictures of windows as a person sees them on the screen (Windows build only): the pixels
// of the screen under the window's frame, caption and borders included, and whatever covers
// it there.
#ifndef TESTS_GUI_WINDOW_CAPTURE_H
#define TESTS_GUI_WINDOW_CAPTURE_H

#include <windows.h>

#include <string>

#include "tests/gui/png_file.h"

namespace hostsim {

// A rectangle of the screen as it is now. False with a message when the copy fails.
bool CaptureScreenArea(const RECT& area, RgbaImage* image, std::string* error);

// Has the window (its frame and children too) painted now, then copies its rectangle of the
// screen. False with a message when the window is gone or the copy fails.
bool CaptureWindow(HWND window, RgbaImage* image, std::string* error);

}  // namespace hostsim

#endif
