// What the host's PNG reader adds to the system's image library (libpng on Linux, the Windows
// Imaging Component on Windows): the pixels in the host's layout, the checks made before the
// library sees the bytes, and what a caller gets back when the library refuses an image.
// The library's own decoding (row filters, bit depths, chunks) is the library's to test.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "hostsim/icons/png_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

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

Bytes Signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}; }

// The signature and an 8-bit RGBA header chunk of that size.
Bytes Header(uint32_t width, uint32_t height) {
  Bytes png = Signature();
  Bytes header;
  Put32(&header, width);
  Put32(&header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});
  PutChunk(&png, "IHDR", header);
  return png;
}

// An 8-bit RGBA image of these pixels, each row unfiltered.
Bytes RgbaPng(uint32_t width, uint32_t height, const Bytes& rgba) {
  Bytes rows;
  for (uint32_t y = 0; y < height; ++y) {
    rows.push_back(0);
    rows.insert(rows.end(), rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
  }
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  Bytes data(size);
  EXPECT_EQ(compress2(data.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 9), Z_OK);
  data.resize(size);
  Bytes png = Header(width, height);
  PutChunk(&png, "IDAT", data);
  PutChunk(&png, "IEND", {});
  return png;
}

// Three pixels a row, two rows; no two samples alike, and alpha neither 0 nor 255 in most, so
// that swapped channels, rows read from the bottom, a wrong stride or premultiplied alpha all
// show.
const Bytes kPixels = {
    0x10, 0x20, 0x30, 0x80, 0x11, 0x21, 0x31, 0x40, 0x12, 0x22, 0x32, 0xff,
    0xa0, 0xb0, 0xc0, 0x01, 0xa1, 0xb1, 0xc1, 0xfe, 0xa2, 0xb2, 0xc2, 0x7f,
};

TEST(PngDecoder, GivesStraightRgbaRowsFromTheTop) {
  const Bytes png = RgbaPng(3, 2, kPixels);
  hostsim::RgbaImage image;
  std::string error;
  ASSERT_TRUE(hostsim::DecodePng(png.data(), png.size(), &image, &error)) << error;
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(image.rgba, kPixels);
}

// Refused from the header alone, before any decoder is asked, with the host's own words. The
// sizes are those a 32-bit product of width and height would let through.
struct Refusal {
  const char* what;
  Bytes bytes;
  const char* error;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.what; }

Bytes IdatFirst() {
  Bytes png = Signature();
  PutChunk(&png, "IDAT", Bytes(13, 0));
  return png;
}

class PngRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(PngRefusalTest, IsRefusedBeforeTheLibrarySeesIt) {
  const Refusal& refusal = GetParam();
  std::string error;
  EXPECT_FALSE(hostsim::CheckPngSize(refusal.bytes.data(), refusal.bytes.size(), &error));
  EXPECT_EQ(error, refusal.error);
  hostsim::RgbaImage image;
  error.clear();
  EXPECT_FALSE(hostsim::DecodePng(refusal.bytes.data(), refusal.bytes.size(), &image, &error));
  EXPECT_EQ(error, refusal.error);
  EXPECT_TRUE(image.rgba.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PngRefusalTest,
    testing::Values(
        Refusal{"Nothing", {}, "not a PNG image (no PNG signature)"},
        Refusal{"AGif", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG image (no PNG signature)"},
        Refusal{"TheSignatureAlone", Signature(),
                "not a PNG image that decodes: it does not start with its IHDR chunk"},
        Refusal{"ImageDataBeforeTheHeader", IdatFirst(),
                "not a PNG image that decodes: it does not start with its IHDR chunk"},
        Refusal{"OneRowPastTheBound", Header(4096, 4097),
                "the image of 4096 x 4097 pixels is too large for an icon"},
        Refusal{"AProductOfTwoToThe32", Header(65536, 65536),
                "the image of 65536 x 65536 pixels is too large for an icon"},
        Refusal{"AProductPastTwoToThe32", Header(65537, 65537),
                "the image of 65537 x 65537 pixels is too large for an icon"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

TEST(PngDecoder, TakesTheLargestIconSize) {
  const Bytes png = Header(4096, 4096);
  std::string error;
  EXPECT_TRUE(hostsim::CheckPngSize(png.data(), png.size(), &error)) << error;
}

// When the library refuses the image, at its header or at its pixels (two roads in each build's
// reader), the caller's image is left empty, whatever it held, and the message says the bytes
// are no PNG image that decodes.
TEST(PngDecoder, ADamagedImageLeavesNoPixelsAndSaysSo) {
  const Bytes good = RgbaPng(3, 2, kPixels);
  struct Damage {
    const char* what;
    Bytes bytes;
  };
  Bytes cutShort = good;
  cutShort.resize(good.size() - 20);
  Bytes headerOnly = Header(3, 2);
  PutChunk(&headerOnly, "IEND", {});
  const Damage damages[] = {
      {"no image data", headerOnly},
      {"image data cut short", cutShort},
  };
  for (const Damage& damage : damages) {
    hostsim::RgbaImage image;
    image.width = 7;
    image.height = 1;
    image.rgba.assign(28, 0xee);
    std::string error;
    EXPECT_FALSE(hostsim::DecodePng(damage.bytes.data(), damage.bytes.size(), &image, &error)) << damage.what;
    EXPECT_EQ(error.rfind("not a PNG image that decodes: ", 0), 0u) << damage.what << ": " << error;
    EXPECT_GT(error.size(), 30u) << damage.what << ": the library's reason follows";
    EXPECT_EQ(image.width, 0u) << damage.what;
    EXPECT_TRUE(image.rgba.empty()) << damage.what;
  }
}

}  // namespace
