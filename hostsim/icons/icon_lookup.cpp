/*
 * Finds an icon's picture among a module's resources by trying the requested number, then the
 * next. A candidate counts only if it decodes, but the decoded pixels serve just for the width and
 * height; the caller gets the stored PNG bytes.
 */
#include "hostsim/icons/icon_lookup.h"

namespace hostsim {

const char kIconResourceType[] = "PNGI";

namespace {

constexpr int32_t kLargestResourceNumber = 0xffff;

// The resource of that number, U.S. English first; null when there is none.
const Resource* IconResource(const std::vector<Resource>& resources, uint16_t number) {
  const Resource* anyLanguage = nullptr;
  for (const Resource& resource : resources) {
    if (!SameResourceId(resource.type, ResourceId(kIconResourceType)) || resource.name.named ||
        resource.name.number != number) {
      continue;
    }
    if (resource.language == kLanguageEnglishUs) return &resource;
    // Remembered rather than returned, as a U.S. English one may still follow in the list.
    if (anyLanguage == nullptr) anyLanguage = &resource;
  }
  return anyLanguage;
}

}  // namespace

bool FindIconImage(const std::vector<Resource>& resources, int32_t iconId, IconImage* image, std::string* why) {
  why->clear();
  for (int32_t number : {iconId, iconId + 1}) {
    // An iconId of 65535 also yields 65536, which the cast to uint16_t below would turn into 0.
    if (number < 0 || number > kLargestResourceNumber) continue;
    const std::string name = std::string("\"") + kIconResourceType + "\" " + std::to_string(number);
    const Resource* resource = IconResource(resources, static_cast<uint16_t>(number));
    if (resource == nullptr) {
      *why += (why->empty() ? "" : "; ") + std::string("no ") + name;
      continue;
    }
    RgbaImage decoded;
    std::string error;
    if (!DecodePng(resource->data.data(), resource->data.size(), &decoded, &error)) {
      *why += (why->empty() ? "" : "; ") + name + ": " + error;
      continue;
    }
    image->resourceNumber = static_cast<uint16_t>(number);
    image->language = resource->language;
    image->bytes = resource->data;
    image->width = decoded.width;
    image->height = decoded.height;
    // After a miss on the first number, why still holds that reason although the search succeeded.
    return true;
  }
  if (why->empty()) *why = "no resource number " + std::to_string(iconId);
  return false;
}

}  // namespace hostsim
