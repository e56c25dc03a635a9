#include "tests/gui/png_file.h"

#include <array>
#include <cstdlib>
#include <fstream>

#include "hostsim/gui/deflate.h"

namespace hostsim {

namespace {

constexpr std::size_t kPixelBytes = 4;

enum RowFilter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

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

void PutBigEndian32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>* out, const char type[5], const std::vector<uint8_t>& body) {
  PutBigEndian32(out, static_cast<uint32_t>(body.size()));
  const std::size_t typeAt = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), body.begin(), body.end());
  PutBigEndian32(out, Crc32(out->data() + typeAt, body.size() + 4));
}

int Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// One row filtered one way into `out`.
void FilterRow(RowFilter filter, const uint8_t* row, const uint8_t* above, std::size_t stride, uint8_t* out) {
  for (std::size_t i = 0; i < stride; ++i) {
    const int left = i >= kPixelBytes ? row[i - kPixelBytes] : 0;
    const int up = above != nullptr ? above[i] : 0;
    const int upLeft = above != nullptr && i >= kPixelBytes ? above[i - kPixelBytes] : 0;
    int predicted = 0;
    switch (filter) {
      case kNone: predicted = 0; break;
      case kSub: predicted = left; break;
      case kUp: predicted = up; break;
      case kAverage: predicted = (left + up) / 2; break;
      case kPaeth: predicted = Paeth(left, up, upLeft); break;
    }
    out[i] = static_cast<uint8_t>(row[i] - predicted);
  }
}

// The usual choice: the filter whose output, read as signed bytes, lies closest to zero.
std::size_t Cost(const uint8_t* filtered, std::size_t stride) {
  std::size_t cost = 0;
  for (std::size_t i = 0; i < stride; ++i) cost += filtered[i] < 128 ? filtered[i] : 256u - filtered[i];
  return cost;
}

std::vector<uint8_t> FilteredRows(const RgbaImage& image) {
  const std::size_t stride = static_cast<std::size_t>(image.width) * kPixelBytes;
  std::vector<uint8_t> rows;
  rows.reserve((stride + 1) * image.height);
  std::vector<uint8_t> trial(stride);
  std::vector<uint8_t> best(stride);
  for (uint32_t y = 0; y < image.height; ++y) {
    const uint8_t* row = &image.rgba[y * stride];
    const uint8_t* above = y > 0 ? row - stride : nullptr;
    RowFilter bestFilter = kNone;
    std::size_t bestCost = static_cast<std::size_t>(-1);
    for (RowFilter filter : {kNone, kSub, kUp, kAverage, kPaeth}) {
      FilterRow(filter, row, above, stride, trial.data());
      const std::size_t cost = Cost(trial.data(), stride);
      if (cost < bestCost) {
        bestCost = cost;
        bestFilter = filter;
        best.swap(trial);
      }
    }
    rows.push_back(bestFilter);
    rows.insert(rows.end(), best.begin(), best.end());
  }
  return rows;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian32(&header, image.width);
  PutBigEndian32(&header, image.height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  PutChunk(&png, "IHDR", header);
  const std::vector<uint8_t> rows = FilteredRows(image);
  PutChunk(&png, "IDAT", DeflateZlib(rows.data(), rows.size()));
  PutChunk(&png, "IEND", {});
  return png;
}

bool SavePngFile(const std::string& path, const RgbaImage& image, std::string* error) {
  const std::vector<uint8_t> png = EncodePng(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  file.close();
  if (!file) {
    *error = path + ": cannot write the picture";
    return false;
  }
  return true;
}

}  // namespace hostsim
