// The host's PNG decoder on files made here byte by byte: every row filter, image data split
// over chunks, the kinds of image besides 8-bit RGBA, and damaged files refused with a reason.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim/icons/png_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

hostsim::RgbaImage Decoded(const Bytes& bytes) {
  hostsim::RgbaImage image;
  std::string error;
  EXPECT_TRUE(hostsim::DecodePng(bytes.data(), bytes.size(), &image, &error)) << error;
  return image;
}

void Put32(Bytes* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(Bytes* out, const std::string& type, const Bytes& body) {
  Put32(out, static_cast<uint32_t>(body.size()));
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), body.begin(), body.end());
  out->insert(out->end(), typed.begin(), typed.end());
  Put32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// zlib at its highest level, which codes the rows with dynamic Huffman blocks.
Bytes Compressed(const Bytes& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
  out.resize(size);
  return out;
}

struct Made {
  uint32_t width = 3;
  uint32_t height = 5;
  uint8_t depth = 8;
  uint8_t colourType = 6;
  uint8_t interlace = 0;
};

// Pixels that differ from row to row and column to column, so that every filter has work.
Bytes SamplePixels(const Made& made) {
  Bytes pixels;
  for (uint32_t i = 0; i < made.width * made.height * 4; ++i) pixels.push_back(static_cast<uint8_t>(i * 37 + i / 5));
  return pixels;
}

int PaethOf(int left, int up, int upLeft) {
  const int p = left + up - upLeft;
  const int pa = std::abs(p - left);
  const int pb = std::abs(p - up);
  const int pc = std::abs(p - upLeft);
  return pa <= pb && pa <= pc ? left : (pb <= pc ? up : upLeft);
}

// Row y filtered with filter type y % 5.
Bytes FilteredRows(const Made& made, const Bytes& pixels) {
  const std::size_t stride = made.width * 4;
  Bytes rows;
  for (uint32_t y = 0; y < made.height; ++y) {
    const uint8_t filter = static_cast<uint8_t>(y % 5);
    rows.push_back(filter);
    for (std::size_t i = 0; i < stride; ++i) {
      const int value = pixels[y * stride + i];
      const int left = i >= 4 ? pixels[y * stride + i - 4] : 0;
      const int up = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const int upLeft = y > 0 && i >= 4 ? pixels[(y - 1) * stride + i - 4] : 0;
      const int predicted[5] = {0, left, up, (left + up) / 2, PaethOf(left, up, upLeft)};
      rows.push_back(static_cast<uint8_t>(value - predicted[filter]));
    }
  }
  return rows;
}

Bytes MakePng(const Made& made, const Bytes& rows) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  Put32(&header, made.width);
  Put32(&header, made.height);
  header.insert(header.end(), {made.depth, made.colourType, 0, 0, made.interlace});
  PutChunk(&png, "IHDR", header);
  PutChunk(&png, "tEXt", Bytes{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'});
  const Bytes data = Compressed(rows);
  // The image data split over two chunks, as encoders may.
  PutChunk(&png, "IDAT", Bytes(data.begin(), data.begin() + 7));
  PutChunk(&png, "IDAT", Bytes(data.begin() + 7, data.end()));
  PutChunk(&png, "IEND", {});
  return png;
}

TEST(PngDecoder, UndoesEveryRowFilterAcrossSplitImageData) {
  const Made made;
  const Bytes pixels = SamplePixels(made);
  const hostsim::RgbaImage image = Decoded(MakePng(made, FilteredRows(made, pixels)));
  EXPECT_EQ(image.width, made.width);
  EXPECT_EQ(image.height, made.height);
  EXPECT_TRUE(image.rgba == pixels);
}

// Other kinds of image come out as 8-bit RGBA: RGB opaque, grey on all three colours.
TEST(PngDecoder, GivesEveryKindOfImageAsEightBitRgba) {
  struct Kind {
    const char* what;
    uint8_t depth;
    uint8_t colourType;
    int channels;
  };
  const Kind kinds[] = {{"RGB", 8, 2, 3}, {"grey", 8, 0, 1}, {"grey and alpha", 8, 4, 2}};
  for (const Kind& kind : kinds) {
    Made made;
    made.depth = kind.depth;
    made.colourType = kind.colourType;
    Bytes rows;
    Bytes expected;
    for (uint32_t y = 0; y < made.height; ++y) {
      rows.push_back(0);
      for (uint32_t x = 0; x < made.width; ++x) {
        uint8_t samples[4] = {};
        for (int c = 0; c < kind.channels; ++c) {
          samples[c] = static_cast<uint8_t>(x * 60 + y * 40 + c * 25 + 5);
          rows.push_back(samples[c]);
        }
        if (kind.channels <= 2) {
          expected.insert(expected.end(), {samples[0], samples[0], samples[0], kind.channels == 2 ? samples[1] : uint8_t{255}});
        } else {
          expected.insert(expected.end(), {samples[0], samples[1], samples[2], kind.channels == 4 ? samples[3] : uint8_t{255}});
        }
      }
    }
    const hostsim::RgbaImage image = Decoded(MakePng(made, rows));
    EXPECT_EQ(image.width, made.width) << kind.what;
    EXPECT_TRUE(image.rgba == expected) << kind.what;
  }
}

// Damage done to a good file. Every one is refused; the words for it are the library's, after
// the host's own "not a PNG image".
struct Damage {
  const char* what;
  Bytes (*damage)(Bytes png);
  const char* error;
};

Bytes Good() {
  const Made made;
  return MakePng(made, FilteredRows(made, SamplePixels(made)));
}

Bytes WithHeader(const Made& made) { return MakePng(made, FilteredRows(Made(), SamplePixels(Made()))); }

const Damage kDamages[] = {
    {"signature", [](Bytes png) { png[1] = 'X'; return png; }, "not a PNG image (no PNG signature)"},
#ifndef _WIN32
    // Wine's imaging component reads past a wrong CRC in the header chunk (the image data's
    // CRC it checks); libpng refuses both.
    {"header CRC", [](Bytes png) { png[30] ^= 1; return png; }, "not a PNG image"},
#endif
    {"cut short", [](Bytes png) { png.resize(png.size() - 20); return png; }, "not a PNG image"},
    {"image data CRC", [](Bytes png) { png[png.size() - 20] ^= 0x40; return png; }, "not a PNG image"},
    {"too few rows", [](Bytes) { Made made; made.height = 6; return WithHeader(made); }, "not a PNG image"},
    {"unknown filter", [](Bytes) {
       Bytes rows = FilteredRows(Made(), SamplePixels(Made()));
       rows[0] = 5;
       return MakePng(Made(), rows);
     }, "not a PNG image"},
    {"checksum", [](Bytes) {
       const Made made;
       Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
       Bytes header;
       Put32(&header, made.width);
       Put32(&header, made.height);
       header.insert(header.end(), {8, 6, 0, 0, 0});
       PutChunk(&png, "IHDR", header);
       Bytes data = Compressed(FilteredRows(made, SamplePixels(made)));
       data.back() ^= 1;
       PutChunk(&png, "IDAT", data);
       PutChunk(&png, "IEND", {});
       return png;
     }, "not a PNG image"},
    {"too large for an icon", [](Bytes) { Made made; made.width = 5000; made.height = 5000; return WithHeader(made); },
     "too large for an icon"},
};

TEST(PngDecoder, RefusesDamagedFilesSayingWhy) {
  std::string error;
  hostsim::RgbaImage image;
  ASSERT_TRUE(hostsim::DecodePng(Good().data(), Good().size(), &image, &error)) << error;
  for (const Damage& damage : kDamages) {
    const Bytes png = damage.damage(Good());
    error.clear();
    EXPECT_FALSE(hostsim::DecodePng(png.data(), png.size(), &image, &error)) << damage.what;
    EXPECT_NE(error.find(damage.error), std::string::npos) << damage.what << ": " << error;
    EXPECT_TRUE(image.rgba.empty()) << damage.what;
  }
}

}  // namespace
