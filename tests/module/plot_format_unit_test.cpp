// Plotter units and the text of one command, called directly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "export/plot_file.h"

namespace {

// One row of the table: a length in points and the whole number of plotter units it must become.
struct Conversion {
  float points;
  int32_t units;
};

class ToPlotterUnitsTest : public testing::TestWithParam<Conversion> {};

// Minus 5 points are -70.55 units and must give -70; rounding down would give -71.
TEST_P(ToPlotterUnitsTest, DividesBy2835ThenTimes40AndTruncatesTowardZero) {
  EXPECT_TRUE(HasPlotterUnits(GetParam().points));
  EXPECT_EQ(ToPlotterUnits(GetParam().points), GetParam().units) << GetParam().points;
}

// The rows near 0.0709 straddle the first whole unit: 0.0708 points are 0.9989 units and give 0,
// 0.0709 are 1.0004 and give 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ToPlotterUnitsTest,
    testing::Values(Conversion{0.0f, 0}, Conversion{-0.0f, 0}, Conversion{0.0708f, 0}, Conversion{-0.0708f, 0},
                    Conversion{0.0709f, 1}, Conversion{-0.0709f, -1}, Conversion{1.0f, 14},
                    Conversion{2.835f, 40}, Conversion{283.5f, 4000}, Conversion{-5.0f, -70},
                    Conversion{10.0f, 141}, Conversion{20.0f, 282}, Conversion{28.35f, 400},
                    Conversion{14.175f, 200}, Conversion{50.0f, 705},
                    // The largest floats that still fit in 32 bits either way.
                    Conversion{152202896.0f, 2147483541}, Conversion{-152202896.0f, -2147483541}));

TEST(ToPlotterUnitsTest, ValuesWithoutAPlotterNumberAreRecognised) {
  // 152202912 is the next float after the table's largest, 16 points on; it would need about
  // 2147483767 units, past 2147483647.
  for (float points : {152202912.0f, -152202912.0f, 1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_FALSE(HasPlotterUnits(points)) << points;
  }
}

TEST(FormatCommandTextTest, WritesBothNumbersAsPercentLdDoes) {
  char buffer[kCommandBufferSize];
  // The lowest 32-bit number is built by subtraction because 2147483648 does not fit a 32-bit
  // long.
  FormatCommandText(buffer, "U%ld,%ld;", -2147483647L - 1L, -2147483647L - 1L);
  EXPECT_STREQ(buffer, "U-2147483648,-2147483648;");
  // One letter, two numbers of 11 characters, a comma and a semicolon make 25, so the buffer needs
  // 26 with its terminator.
  EXPECT_EQ(std::string(buffer).size(), 25u) << "the longest command there is";
}

// The commands of a few points, read back from a scratch file.
std::string CommandsFor(std::initializer_list<std::pair<char, std::pair<float, float>>> points) {
  std::FILE* file = std::tmpfile();
  for (const auto& point : points) WritePlotCommand(file, point.first, point.second.first, point.second.second);
  // A stream must be repositioned between writing and reading; this also returns to the first
  // command.
  std::rewind(file);
  std::string text;
  // The character stays an int until it is compared, so that EOF differs from every byte.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

TEST(WritePlotCommandTest, WritesXThenYWithNoSeparatorAndNoZero) {
  EXPECT_EQ(CommandsFor({{'U', {10.0f, 20.0f}}}), "U141,282;");
  EXPECT_EQ(CommandsFor({{'D', {-5.0f, 50.0f}}}), "D-70,705;");
  // Minus 0.01 points are -0.14 units, which truncate to a plain 0 with no minus sign.
  EXPECT_EQ(CommandsFor({{'U', {-0.01f, 0.01f}}, {'D', {283.5f, -283.5f}}}), "U0,0;D4000,-4000;");
}

}  // namespace
