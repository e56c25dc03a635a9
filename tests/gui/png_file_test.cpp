// Pictures written as PNG files and read back by the host's own PNG reader: every pixel comes
// back, whatever rows and colours the picture has, and pictures of windows (flat colours,
// rows that repeat) take a small part of their size.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hostsim/gui/deflate.h"
#include "tests/gui/png_file.h"
#include "hostsim/tools_icons/inflate.h"
#include "hostsim/icons/png_image.h"

namespace {

using hostsim::RgbaImage;

// A small generator of its own, so that the pictures are the same on every platform.
uint32_t NextNoise(uint32_t* state) {
  *state = *state * 1664525u + 1013904223u;
  return *state >> 8;
}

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
  if (x > 40 && x < 120 && y > 30 && y < 52) {
    if (x == 41 || y == 31) return 0x80;
    return (x * 7 + y * 3) % 11 == 0 ? 0 : 0xff;
  }
  return 0xf0;
}

uint8_t Noise(uint32_t x, uint32_t y, int channel) {
  uint32_t state = (x * 73856093u) ^ (y * 19349663u) ^ static_cast<uint32_t>(channel * 83492791);
  return static_cast<uint8_t>(NextNoise(&state));
}

uint8_t Gradient(uint32_t x, uint32_t y, int channel) {
  return static_cast<uint8_t>(channel == 3 ? (x + y) * 5 : x * (channel + 1) + y * (3 - channel));
}

uint8_t OnePixel(uint32_t, uint32_t, int channel) { return static_cast<uint8_t>(0x10 * (channel + 1)); }

struct PictureCase {
  const char* what;
  RgbaImage image;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.what << " " << c.image.width << " x " << c.image.height;
}

class PngRoundTripTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PngRoundTripTest, ReadsBackPixelForPixel) {
  const RgbaImage& image = GetParam().image;
  const std::vector<uint8_t> png = hostsim::EncodePng(image);
  hostsim::PngImage read;
  std::string error;
  ASSERT_TRUE(hostsim::DecodePng(png.data(), png.size(), &read, &error)) << error;
  EXPECT_EQ(read.header.width, image.width);
  EXPECT_EQ(read.header.height, image.height);
  EXPECT_EQ(read.header.colourType, hostsim::kPngColourTypeRgba);
  EXPECT_TRUE(read.rgba == image.rgba);
  EXPECT_EQ(read.chunkTypes, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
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
  EXPECT_LT(hostsim::EncodePng(image).size(), image.rgba.size() / 20);
}

// Data that the window pictures never have: long repeats at the far end of the window, runs
// longer than the longest match, no repeats at all, and nothing at all.
TEST(DeflateTest, InflatesBackToTheSameBytes) {
  std::vector<std::vector<uint8_t>> inputs(5);
  uint32_t state = 7;
  for (int i = 0; i < 40000; ++i) inputs[0].push_back(static_cast<uint8_t>(NextNoise(&state)));
  inputs[1].assign(100000, 0x55);
  for (int i = 0; i < 3; ++i) inputs[2].insert(inputs[2].end(), inputs[0].begin(), inputs[0].begin() + 32768);
  for (int i = 0; i < 70000; ++i) inputs[3].push_back(static_cast<uint8_t>(i % 251 < 3 ? i : 'a' + i % 7));
  for (const std::vector<uint8_t>& input : inputs) {
    const std::vector<uint8_t> packed = hostsim::DeflateZlib(input.data(), input.size());
    std::vector<uint8_t> unpacked;
    std::string error;
    ASSERT_TRUE(hostsim::InflateZlib(packed.data(), packed.size(), input.size() + 1, &unpacked, &error)) << error;
    EXPECT_TRUE(unpacked == input) << input.size() << " bytes";
  }
}

TEST(PngFileTest, SavesTheFileAndSaysWhenItCannot) {
  const RgbaImage image = Picture(3, 2, Gradient);
  const std::string path = testing::TempDir() + "png_file_test.png";
  std::string error;
  ASSERT_TRUE(hostsim::SavePngFile(path, image, &error)) << error;
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(saved == hostsim::EncodePng(image));
  file.close();
  std::remove(path.c_str());

  const std::string nowhere = testing::TempDir() + "no-such-folder/picture.png";
  EXPECT_FALSE(hostsim::SavePngFile(nowhere, image, &error));
  EXPECT_NE(error.find(nowhere), std::string::npos) << error;
}

}  // namespace
