// How the host finds the image of an icon that a module asks for by number: a "PNGI" resource
// of the module holding a PNG image, of that number or, failing that, of the next number.
#ifndef HOSTSIM_ICONS_ICON_LOOKUP_H
#define HOSTSIM_ICONS_ICON_LOOKUP_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/resource.h"
#include "hostsim/icons/png_image.h"

namespace hostsim {

extern const char kIconResourceType[];  // "PNGI"

struct IconImage {
  uint16_t resourceNumber = 0;  // the "PNGI" resource that holds the image
  uint16_t language = 0;
  std::vector<uint8_t> bytes;   // the PNG file as the module carries it
  uint32_t width = 0;
  uint32_t height = 0;
};

// The image for a request for `iconId`: "PNGI" iconId, else "PNGI" iconId + 1, each in U.S.
// English when the module has it so, else in its first language. A resource whose bytes do not
// decode as a PNG image is no image. False when neither number has one; `why` then says what was
// looked at.
bool FindIconImage(const std::vector<Resource>& resources, int32_t iconId, IconImage* image, std::string* why);

}  // namespace hostsim

#endif
