// PNG decoding through libpng's simplified interface.
#include <png.h>

#include "hostsim/icons/png_image.h"

namespace hostsim {

bool DecodePng(const uint8_t* data, std::size_t size, RgbaImage* image, std::string* error) {
  *image = RgbaImage();
  if (!CheckPngSize(data, size, error)) return false;
  png_image png = {};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, data, size) == 0) {
    *error = std::string("not a PNG image that decodes: ") + png.message;
    png_image_free(&png);
    return false;
  }
  // Has to be set between the two libpng calls: the first fills in the file's own format, and both
  // PNG_IMAGE_SIZE and the second go by this one. At 4 bytes a pixel, a 10 x 5 image takes 200
  // bytes.
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
    *error = std::string("not a PNG image that decodes: ") + png.message;
    png_image_free(&png);
    return false;
  }
  // Filled only after the whole decode succeeded, so a failure leaves the image empty.
  image->width = png.width;
  image->height = png.height;
  image->rgba.swap(pixels);
  return true;
}

}  // namespace hostsim
