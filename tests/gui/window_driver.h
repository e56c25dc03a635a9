// Working real windows from a test as a person would, through the window messages that
// typing and clicking send, while the test's own thread (or another process) is inside the
// window's message loop; and pictures of them under the build folder for people to look at.
#ifndef TESTS_GUI_WINDOW_DRIVER_H
#define TESTS_GUI_WINDOW_DRIVER_H

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/gui/png_file.h"

namespace guitest {

// How long a window may take to come or to go.
constexpr DWORD kPatienceMs = 20000;

// The visible top-level window of that caption, of any process; null when none came in time.
HWND WaitForWindow(const std::wstring& caption);
// A visible top-level window that `owner` owns (a message box over a dialog); null when none
// came in time.
HWND WaitForOwnedWindow(HWND owner, const std::wstring& className);
bool WaitUntilGone(HWND window);

std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// Direct children, in the order of the window's children (the template's order in a dialog).
std::vector<HWND> ChildrenOf(HWND parent);
HWND ChildWithClass(HWND parent, const std::wstring& className);
// Where a child lies in its parent's client area.
RECT PlaceOf(HWND child);

// Puts the caret in the field, selects what it holds and types the text over it, one
// character message per key.
void TypeInto(HWND field, const std::wstring& text);
// The button's press and release at its centre.
void Click(HWND button);
// Enter in the window with the focus, as a person presses it.
void PressEnter(HWND window);
// The mouse moved to that point of the screen, as the mouse itself reports it.
void MovePointerTo(POINT point);

// A picture of the window as it is on the screen once its painting has settled, kept as
// build/.../screenshots/NAME.png; false with a message.
bool TakePicture(HWND window, const std::string& name, hostsim::RgbaImage* image, std::string* error);
bool TakePictureOfArea(const RECT& area, const std::string& name, hostsim::RgbaImage* image, std::string* error);
std::string PicturePath(const std::string& name);

// How many pixels inside `area` (picture coordinates) differ from `background`.
std::size_t InkIn(const hostsim::RgbaImage& image, const RECT& area, COLORREF background);

// Runs `drive` on a second thread while the test's thread sits in a modal window. Once
// `drive` is done, and whatever became of it, any window still open on the test's thread is
// closed (Cancel, or the close box), so that a failing test ends instead of hanging.
class WindowDriver {
 public:
  explicit WindowDriver(std::function<void()> drive);
  ~WindowDriver();
  void Join();

 private:
  std::thread thread_;
};

}  // namespace guitest

#endif
