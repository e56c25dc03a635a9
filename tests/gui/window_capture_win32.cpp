/*
 * Copies a rectangle of the screen into a top-down 32-bit bitmap through a memory device context,
 * then turns its bytes into RGBA with full alpha. CaptureWindow adds a repaint and takes the same
 * path with the window's rectangle. The caller's image is changed only after the copy has
 * succeeded, and the bitmap and both device contexts are given back on either outcome.
 */
#include "tests/gui/window_capture.h"

namespace hostsim {

bool CaptureScreenArea(const RECT& area, RgbaImage* image, std::string* error) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) {
    *error = "the area to take a picture of is empty";
    return false;
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool copied = false;
  if (memory != nullptr && picture != nullptr) {
    HGDIOBJ previous = SelectObject(memory, picture);
    // CAPTUREBLT also takes in layered windows that lie over the area.
    copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT) != 0;
    // GDI may hold drawing calls back in a batch, so they must be finished before bits is read
    // directly.
    GdiFlush();
    // A bitmap cannot be deleted while it is selected into a device context, so the previous one
    // goes back first.
    SelectObject(memory, previous);
  }
  if (copied) {
    image->width = static_cast<uint32_t>(width);
    image->height = static_cast<uint32_t>(height);
    image->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const uint8_t* in = static_cast<const uint8_t*>(bits);
    // Rows of 32-bit pixels need no padding, so one index serves both buffers.
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
      image->rgba[i + 0] = in[i + 2];  // the screen gives blue, green, red and an unused byte
      image->rgba[i + 1] = in[i + 1];
      image->rgba[i + 2] = in[i + 0];
      image->rgba[i + 3] = 0xff;
    }
  } else {
    *error = "the screen could not be copied (Windows error " + std::to_string(GetLastError()) + ")";
  }
  if (picture != nullptr) DeleteObject(picture);
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return copied;
}

bool CaptureWindow(HWND window, RgbaImage* image, std::string* error) {
  RECT bounds;
  if (!IsWindow(window) || !GetWindowRect(window, &bounds)) {
    *error = "there is no window to take a picture of";
    return false;
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
  return CaptureScreenArea(bounds, image, error);
}

}  // namespace hostsim
