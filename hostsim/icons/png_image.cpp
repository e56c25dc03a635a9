#include "hostsim/icons/png_image.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "hostsim/tools_icons/inflate.h"

namespace hostsim {

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr uint32_t kLargestChunk = 0x7fffffffu;
// Icons are small; a bound on the pixels keeps a damaged header from asking for gigabytes.
constexpr uint64_t kMostPixels = 4096u * 4096u;

uint32_t BigEndian32(const uint8_t* bytes) {
  return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
         (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
}

const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> made{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      made[n] = c;
    }
    return made;
  }();
  return table;
}

uint32_t Crc32(const uint8_t* data, std::size_t size) {
  uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) c = CrcTable()[(c ^ data[i]) & 0xffu] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

int Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// Undoes the row filters of 4-byte pixels into `pixels`.
bool Unfilter(const std::vector<uint8_t>& rows, uint32_t width, uint32_t height, std::vector<uint8_t>* pixels,
              std::string* error) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  pixels->assign(stride * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t filter = rows[y * (stride + 1)];
    const uint8_t* in = &rows[y * (stride + 1) + 1];
    uint8_t* row = &(*pixels)[y * stride];
    const uint8_t* above = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      const int left = i >= 4 ? row[i - 4] : 0;
      const int up = above != nullptr ? above[i] : 0;
      const int upLeft = above != nullptr && i >= 4 ? above[i - 4] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        case 3: predicted = (left + up) / 2; break;
        case 4: predicted = Paeth(left, up, upLeft); break;
        default:
          *error = "row " + std::to_string(y) + " has the unknown filter type " + std::to_string(filter);
          return false;
      }
      row[i] = static_cast<uint8_t>(in[i] + predicted);
    }
  }
  return true;
}

bool ParseHeaderChunk(const uint8_t* body, uint32_t length, PngHeader* header, std::string* error) {
  if (length != 13) {
    *error = "the IHDR chunk has " + std::to_string(length) + " bytes, not 13";
    return false;
  }
  header->width = BigEndian32(body);
  header->height = BigEndian32(body + 4);
  header->bitDepth = body[8];
  header->colourType = body[9];
  header->compression = body[10];
  header->filter = body[11];
  header->interlace = body[12];
  if (header->width == 0 || header->height == 0 || header->width > kLargestChunk || header->height > kLargestChunk) {
    *error = "the image size " + std::to_string(header->width) + " x " + std::to_string(header->height) + " is invalid";
    return false;
  }
  if (header->compression != 0 || header->filter != 0 || header->interlace > 1) {
    *error = "unknown compression, filter or interlace method";
    return false;
  }
  return true;
}

// One chunk at `at`: false with a message when it does not fit or its CRC is wrong.
struct Chunk {
  std::string type;
  const uint8_t* body = nullptr;
  uint32_t length = 0;
};

bool ReadChunk(const uint8_t* data, std::size_t size, std::size_t at, Chunk* chunk, std::string* error) {
  if (size - at < kChunkOverhead) {
    *error = "a chunk is cut short at byte " + std::to_string(at);
    return false;
  }
  chunk->length = BigEndian32(data + at);
  chunk->type.assign(reinterpret_cast<const char*>(data + at + 4), 4);
  if (chunk->length > kLargestChunk || size - at - kChunkOverhead < chunk->length) {
    *error = "the " + chunk->type + " chunk at byte " + std::to_string(at) + " runs past the end";
    return false;
  }
  chunk->body = data + at + 8;
  const uint32_t stored = BigEndian32(chunk->body + chunk->length);
  if (Crc32(data + at + 4, chunk->length + 4u) != stored) {
    *error = "the " + chunk->type + " chunk at byte " + std::to_string(at) + " has a wrong CRC";
    return false;
  }
  return true;
}

bool IsCritical(const std::string& type) { return type[0] >= 'A' && type[0] <= 'Z'; }

}  // namespace

bool LooksLikePng(const uint8_t* data, std::size_t size) {
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool ReadPngHeader(const uint8_t* data, std::size_t size, PngHeader* header, std::string* error) {
  if (!LooksLikePng(data, size)) {
    *error = "not a PNG image (no PNG signature)";
    return false;
  }
  Chunk chunk;
  if (!ReadChunk(data, size, sizeof kSignature, &chunk, error)) return false;
  if (chunk.type != "IHDR") {
    *error = "the first chunk is " + chunk.type + ", not IHDR";
    return false;
  }
  return ParseHeaderChunk(chunk.body, chunk.length, header, error);
}

bool DecodePng(const uint8_t* data, std::size_t size, PngImage* image, std::string* error) {
  *image = PngImage();
  if (!ReadPngHeader(data, size, &image->header, error)) return false;
  std::vector<uint8_t> compressed;
  bool ended = false;
  for (std::size_t at = sizeof kSignature; at < size && !ended;) {
    Chunk chunk;
    if (!ReadChunk(data, size, at, &chunk, error)) return false;
    at += kChunkOverhead + chunk.length;
    image->chunkTypes.push_back(chunk.type);
    if (chunk.type == "IHDR" && image->chunkTypes.size() > 1) {
      *error = "a second IHDR chunk";
      return false;
    }
    if (chunk.type == "IDAT") {
      compressed.insert(compressed.end(), chunk.body, chunk.body + chunk.length);
    } else if (chunk.type == "IEND") {
      ended = true;
    } else if (IsCritical(chunk.type) && chunk.type != "IHDR" && chunk.type != "PLTE") {
      *error = "unknown critical chunk " + chunk.type;
      return false;
    }
  }
  if (!ended) {
    *error = "no IEND chunk";
    return false;
  }
  const PngHeader& header = image->header;
  if (header.bitDepth != 8 || header.colourType != kPngColourTypeRgba || header.interlace != 0) {
    *error = "only 8-bit RGBA images without interlacing are decoded (this one: depth " +
             std::to_string(header.bitDepth) + ", colour type " + std::to_string(header.colourType) +
             ", interlace " + std::to_string(header.interlace) + ")";
    return false;
  }
  if (static_cast<uint64_t>(header.width) * header.height > kMostPixels) {
    *error = "the image is too large for an icon";
    return false;
  }
  if (compressed.empty()) {
    *error = "no IDAT chunk";
    return false;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(header.width) * 4 + 1;
  const std::size_t expected = rowBytes * header.height;
  std::vector<uint8_t> rows;
  if (!InflateZlib(compressed.data(), compressed.size(), expected, &rows, error)) return false;
  if (rows.size() != expected) {
    *error = "the image data has " + std::to_string(rows.size()) + " bytes, the size asks for " +
             std::to_string(expected);
    return false;
  }
  return Unfilter(rows, header.width, header.height, &image->rgba, error);
}

}  // namespace hostsim
