/*
 * Lets a second thread work the windows that a test has open while the test's own thread is busy
 * with them. WindowDriver runs the given function on that thread, then closes the visible windows
 * left on the test's thread. The functions that wait share Poll, which asks again until it has an
 * answer or the deadline passes. Clicks and keys are posted as messages, while the pointer moves
 * through real input. Pictures are taken again until two in a row agree or the tries run out, then
 * saved as PNG files.
 */
#include "tests/gui/window_driver.h"

#include <algorithm>

#include "tests/gui/window_capture.h"
#include "hostsim/gui/wide_text.h"

namespace guitest {

namespace {

constexpr DWORD kPollMs = 25;
// A window's caption turns active a moment after the window shows; after that, painting is
// finished when two pictures this far apart agree (a blinking caret may take a few tries).
constexpr DWORD kFirstLookMs = 500;
constexpr DWORD kSettleMs = 120;
constexpr int kSettleTries = 20;

// found runs at least once, and its answer is looked at before the clock, so a window that turns
// up on the last try still counts. Null means that the time ran out.
template <typename Found>
HWND Poll(Found found) {
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  for (;;) {
    HWND window = found();
    if (window != nullptr || GetTickCount64() > deadline) return window;
    Sleep(kPollMs);
  }
}

struct OwnedSearch {
  HWND owner;
  const std::wstring* className;
  HWND found;
};

BOOL CALLBACK LookForOwned(HWND window, LPARAM data) {
  OwnedSearch* search = reinterpret_cast<OwnedSearch*>(data);
  if (GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window) &&
      ClassOf(window) == *search->className) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK AddChild(HWND window, LPARAM data) {
  std::vector<HWND>* children = reinterpret_cast<std::vector<HWND>*>(data);
  children->push_back(window);
  return TRUE;
}

BOOL CALLBACK NoteVisible(HWND window, LPARAM data) {
  if (IsWindowVisible(window)) *reinterpret_cast<bool*>(data) = true;
  return TRUE;
}

BOOL CALLBACK CloseLeftOpen(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  // Standard dialogs get the command that their Cancel button would give. Both messages are
  // posted, so this thread does not wait for a window to handle them.
  if (ClassOf(window) == L"#32770") {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  } else {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

// Closes what is open on that thread until nothing is left for a while.
void CloseWindowsOf(DWORD thread) {
  // Closing one window can bring up another, so an open one restarts the count. Four empty rounds
  // of 50 ms, about 200 ms, end the loop.
  int quietRounds = 0;
  const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
  while (quietRounds < 4 && GetTickCount64() < deadline) {
    bool open = false;
    EnumThreadWindows(thread, NoteVisible, reinterpret_cast<LPARAM>(&open));
    if (open) {
      quietRounds = 0;
      EnumThreadWindows(thread, CloseLeftOpen, 0);
    } else {
      ++quietRounds;
    }
    Sleep(kPollMs * 2);
  }
}

bool SamePicture(const hostsim::RgbaImage& a, const hostsim::RgbaImage& b) {
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

}  // namespace

HWND WaitForWindow(const std::wstring& caption) {
  return Poll([&]() -> HWND {
    HWND window = FindWindowW(nullptr, caption.c_str());
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
  });
}

HWND WaitForOwnedWindow(HWND owner, const std::wstring& className) {
  return Poll([&]() -> HWND {
    OwnedSearch search{owner, &className, nullptr};
    EnumWindows(LookForOwned, reinterpret_cast<LPARAM>(&search));
    return search.found;
  });
}

bool WaitUntilGone(HWND window) {
  // Poll takes a window as success, so the old handle serves as a mere sign that the window is
  // gone. A null handle would run to the deadline and give false.
  return Poll([&]() -> HWND {
    if (!IsWindow(window)) return window;
    // An ended dialog is taken down once its message loop wakes up again.
    PostMessageW(window, WM_NULL, 0, 0);
    return nullptr;
  }) != nullptr;
}

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  // WM_GETTEXT reaches windows of other threads and processes alike.
  SendMessageW(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, sizeof name / sizeof name[0]);
  return name;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(parent, AddChild, reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> direct;
  for (HWND child : all) {
    if (GetParent(child) == parent) direct.push_back(child);
  }
  return direct;
}

HWND ChildWithClass(HWND parent, const std::wstring& className) {
  for (HWND child : ChildrenOf(parent)) {
    // Window class names ignore case, so "BUTTON" and "Button" are the same class.
    if (_wcsicmp(ClassOf(child).c_str(), className.c_str()) == 0) return child;
  }
  return nullptr;
}

RECT PlaceOf(HWND child) {
  RECT place;
  GetWindowRect(child, &place);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

void TypeInto(HWND field, const std::wstring& text) {
  PostMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  // All the old text is selected, so the first character typed replaces it; with an empty text the
  // old one stays.
  PostMessageW(field, EM_SETSEL, 0, -1);
  for (wchar_t c : text) PostMessageW(field, WM_CHAR, c, 1);
  // Everything posted has been handled once a sent message comes back.
  SendMessageW(field, WM_NULL, 0, 0);
}

void Click(HWND button) {
  RECT client;
  GetClientRect(button, &client);
  const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  PostMessageW(button, WM_LBUTTONUP, 0, centre);
}

void PressEnter(HWND window) {
  PostMessageW(window, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageW(window, WM_KEYUP, VK_RETURN, 0xC0000001);
}

void MovePointerTo(POINT point) {
  INPUT move = {};
  move.type = INPUT_MOUSE;
  // Absolute positions run from 0 to 65535 across the screen.
  move.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  // The last pixel has to land on 65535, hence the 1 taken off: on a screen 1080 high, y 1079
  // gives 65535.
  move.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &move, sizeof move);
}

std::string PicturePath(const std::string& name) {
  const std::string folder = std::string(GRIFONET_BUILD_DIR) + "/screenshots";
  CreateDirectoryW(hostsim::WideText(folder).c_str(), nullptr);
  return folder + "/" + name + ".png";
}

bool TakePictureOfArea(const RECT& area, const std::string& name, hostsim::RgbaImage* image, std::string* error) {
  Sleep(kFirstLookMs);
  hostsim::RgbaImage previous;
  for (int i = 0; i < kSettleTries; ++i) {
    if (!hostsim::CaptureScreenArea(area, image, error)) return false;
    // The first round has nothing to compare with. If no two pictures agree, the last one is saved
    // all the same.
    if (i > 0 && SamePicture(*image, previous)) break;
    previous = *image;
    Sleep(kSettleMs);
  }
  return hostsim::SavePngFile(PicturePath(name), *image, error);
}

bool TakePicture(HWND window, const std::string& name, hostsim::RgbaImage* image, std::string* error) {
  RECT area;
  if (!IsWindow(window) || !GetWindowRect(window, &area)) {
    *error = "there is no window to take a picture of";
    return false;
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return TakePictureOfArea(area, name, image, error);
}

// The area is in the picture's own pixels, right and bottom excluded, and is clipped to the
// picture: from -5 to 10 on one 8 wide, columns 0 to 7 are counted. Alpha plays no part.
std::size_t InkIn(const hostsim::RgbaImage& image, const RECT& area, COLORREF background) {
  std::size_t ink = 0;
  const LONG right = std::min<LONG>(area.right, static_cast<LONG>(image.width));
  const LONG bottom = std::min<LONG>(area.bottom, static_cast<LONG>(image.height));
  for (LONG y = std::max<LONG>(area.top, 0); y < bottom; ++y) {
    for (LONG x = std::max<LONG>(area.left, 0); x < right; ++x) {
      const uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      if (RGB(pixel[0], pixel[1], pixel[2]) != background) ++ink;
    }
  }
  return ink;
}

WindowDriver::WindowDriver(std::function<void()> drive) {
  // Taken here because inside the new thread the call would give the driver's own id.
  const DWORD testThread = GetCurrentThreadId();
  thread_ = std::thread([drive, testThread] {
    drive();
    // Even when drive gives up early, this closes what is open, so that the test's thread can
    // leave a call that waits for its window to close.
    CloseWindowsOf(testThread);
  });
}

// A std::thread destroyed while joinable ends the program, so a test that leaves early still waits
// here.
WindowDriver::~WindowDriver() { Join(); }

void WindowDriver::Join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace guitest
