// Pictures written as PNG files and read back by the host's PNG reader: every pixel comes back,
// whatever rows and colours the picture has, and pictures of windows (flat colours, rows that
// repeat) take a small part of their size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hostsim/icons/png_image.h"
#include "hostsim/system/random_engine.h"
#include "tests/gui/png_file.h"

namespace {

using hostsim::RgbaImage;

// Appends bytes in loop order, so that order is the layout: row, then pixel, then channel. The
// byte of (x, y, channel) lands at (y * width + x) * 4 + channel; in a picture 3 wide, channel 2
// of pixel (1, 1) is byte 18.
RgbaImage Picture(uint32_t width, uint32_t height, uint8_t (*pixel)(uint32_t x, uint32_t y, int channel)) {
  RgbaImage image;
  image.width = width;
  image.height = height;
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      for (int channel = 0; channel < 4; ++channel) image.rgba.push_back(pixel(x, y, channel));
    }
  }
  return image;
}

// Something like a dialog: a grey face, a caption bar, a white field with a border, some text.
uint8_t DialogLike(uint32_t x, uint32_t y, int channel) {
  if (channel == 3) return 0xff;
  if (y < 18) return channel == 2 ? 0xe0 : 0x40;
  // The field covers x 41 to 119 and y 31 to 51, with a border on its left and top edges alone.
  if (x > 40 && x < 120 && y > 30 && y < 52) {
    if (x == 41 || y == 31) return 0x80;
    // About one pixel in eleven is black on each row: at (46, 32) the sum is 322 + 96 = 418, which
    // 11 divides.
    return (x * 7 + y * 3) % 11 == 0 ? 0 : 0xff;
  }
  return 0xf0;
}

uint8_t Noise(uint32_t x, uint32_t y, int channel) {
  // A new engine is seeded for each byte from its place and channel, so nothing carries over from
  // one byte to the next.
  hostsim::RandomEngine random((x * 73856093u) ^ (y * 19349663u) ^ static_cast<uint32_t>(channel * 83492791));
  return static_cast<uint8_t>(random() >> 8);
}

uint8_t Gradient(uint32_t x, uint32_t y, int channel) {
  // The cast wraps values modulo 256, so long rows repeat as sawteeth: alpha at x = 52, y = 0 is
  // 260, kept as 4.
  return static_cast<uint8_t>(channel == 3 ? (x + y) * 5 : x * (channel + 1) + y * (3 - channel));
}

// Gives 0x10, 0x20, 0x30 and 0x40: four different bytes, so swapped channels would show.
uint8_t OnePixel(uint32_t, uint32_t, int channel) { return static_cast<uint8_t>(0x10 * (channel + 1)); }

struct PictureCase {
  const char* what;
  RgbaImage image;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.what << " " << c.image.width << " x " << c.image.height;
}

class PngRoundTripTest : public testing::TestWithParam<PictureCase> {};

// EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns a
// value; after a failure the caller goes on with whatever `png` holds.
std::vector<uint8_t> Encoded(const RgbaImage& image) {
  std::vector<uint8_t> png;
  std::string error;
  EXPECT_TRUE(hostsim::EncodePng(image, &png, &error)) << error;
  return png;
}

TEST_P(PngRoundTripTest, ReadsBackPixelForPixel) {
  const RgbaImage& image = GetParam().image;
  const std::vector<uint8_t> png = Encoded(image);
  RgbaImage read;
  std::string error;
  ASSERT_TRUE(hostsim::DecodePng(png.data(), png.size(), &read, &error)) << error;
  // The bytes alone do not prove the shape: 1 x 3000 and 3000 x 1 pictures can hold the same 12000
  // bytes.
  EXPECT_EQ(read.width, image.width);
  EXPECT_EQ(read.height, image.height);
  EXPECT_TRUE(read.rgba == image.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngRoundTripTest,
    testing::Values(PictureCase{"OnePixel", Picture(1, 1, OnePixel)},
                    PictureCase{"DialogLike", Picture(230, 140, DialogLike)},
                    PictureCase{"Noise", Picture(67, 45, Noise)},
                    PictureCase{"GradientWithAlpha", Picture(40, 40, Gradient)},
                    PictureCase{"OneLongRow", Picture(5000, 1, Gradient)},
                    PictureCase{"OneTallColumn", Picture(1, 3000, Noise)}),
    [](const testing::TestParamInfo<PictureCase>& param) { return std::string(param.param.what); });

TEST(PngFileTest, APictureOfAWindowTakesAFewPerCentOfItsPixels) {
  const RgbaImage image = Picture(230, 140, DialogLike);
  // The picture holds 230 * 140 * 4 = 128800 bytes, so the file must stay under 6440.
  EXPECT_LT(Encoded(image).size(), image.rgba.size() / 20);
}

TEST(PngFileTest, SavesTheFileAndSaysWhenItCannot) {
  const RgbaImage image = Picture(3, 2, Gradient);
  const std::string path = testing::TempDir() + "png_file_test.png";
  std::string error;
  ASSERT_TRUE(hostsim::SavePngFile(path, image, &error)) << error;
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Holds only while the encoder gives the same bytes each time for the same picture.
  EXPECT_TRUE(saved == Encoded(image));
  // Closed before the removal, since Windows does not normally delete a file that is still open.
  file.close();
  std::remove(path.c_str());

  const std::string nowhere = testing::TempDir() + "no-such-folder/picture.png";
  EXPECT_FALSE(hostsim::SavePngFile(nowhere, image, &error));
  EXPECT_NE(error.find(nowhere), std::string::npos) << error;
}

}  // namespace
