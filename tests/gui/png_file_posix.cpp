// PNG encoding through libpng's simplified interface.
#include <png.h>

#include "tests/gui/png_file.h"

namespace hostsim {

// A row stride of 0 tells libpng that rows are packed without padding, 4 bytes a pixel, top row
// first, so rgba must hold width * height * 4 bytes.
bool EncodePng(const RgbaImage& image, std::vector<uint8_t>* png, std::string* error) {
  png_image description = {};
  description.version = PNG_IMAGE_VERSION;
  description.width = image.width;
  description.height = image.height;
  description.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A first call measures, the second writes.
  if (png_image_write_get_memory_size(description, size, 0, image.rgba.data(), 0, nullptr) == 0) {
    *error = std::string("libpng cannot encode the picture: ") + description.message;
    png_image_free(&description);
    return false;
  }
  png->resize(size);
  if (png_image_write_to_memory(&description, png->data(), &size, 0, image.rgba.data(), 0, nullptr) == 0) {
    *error = std::string("libpng cannot encode the picture: ") + description.message;
    png_image_free(&description);
    return false;
  }
  // The second call sets size to the bytes it wrote, and the vector is cut to that.
  png->resize(size);
  return true;
}

}  // namespace hostsim
