/*
 * Decodes the PNG into RGBA pixels, copies them into a 32-bit bitmap and joins that with a blank
 * mask into an icon. Both bitmaps are temporary; only the icon goes to the caller.
 */
#include "hostsim/gui/icon_handle.h"

#include <cstring>
#include <vector>

#include "hostsim/icons/png_image.h"

namespace hostsim {

HICON MakeIconHandle(const HostIcon& icon, std::string* error) {
  if (icon.png.empty()) {
    *error = "the icon has no image: " + icon.lookup;
    return nullptr;
  }
  RgbaImage image;
  if (!DecodePng(icon.png.data(), icon.png.size(), &image, error)) return nullptr;
  const int width = static_cast<int>(image.width);
  const int height = static_cast<int>(image.height);

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows from the top, as the PNG has them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // An all-clear mask: the alpha channel says which pixels show.
  const std::vector<uint8_t> maskBits(static_cast<std::size_t>((width + 15) / 16 * 2) * height, 0);
  // Rows of a one-bit bitmap are padded to 16 bits: a width of 24 takes (39 / 16) * 2 = 4 bytes.
  HBITMAP mask = CreateBitmap(width, height, 1, 1, maskBits.data());
  HICON handle = nullptr;
  // The pixel pointer is valid only if the bitmap was made, so nothing is written before this
  // test.
  if (colour != nullptr && mask != nullptr) {
    uint8_t* out = static_cast<uint8_t*>(bits);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
      out[i + 0] = image.rgba[i + 2];  // blue, green, red, alpha
      out[i + 1] = image.rgba[i + 1];
      out[i + 2] = image.rgba[i + 0];
      out[i + 3] = image.rgba[i + 3];
    }
    ICONINFO parts = {};
    parts.fIcon = TRUE;
    parts.hbmMask = mask;
    parts.hbmColor = colour;
    handle = CreateIconIndirect(&parts);
  }
  // The error code is read before the bitmaps are deleted, as further calls could change it.
  if (handle == nullptr) {
    *error = "Windows could not make an icon of the image (error " + std::to_string(GetLastError()) + ")";
  }
  // CreateIconIndirect copies both bitmaps, so they are deleted on success too.
  if (colour != nullptr) DeleteObject(colour);
  if (mask != nullptr) DeleteObject(mask);
  return handle;
}

}  // namespace hostsim
