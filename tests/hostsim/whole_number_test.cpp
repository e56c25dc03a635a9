// Whole numbers read from what a person gave: the whole text or nothing, within the caller's
// bounds, for signed and unsigned types, with the message that names the mistake.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "hostsim/text/whole_number.h"

namespace {

struct Reading {
  const char* text;
  bool read;
  long long value;      // when read
  const char* message;  // when refused
};

void PrintTo(const Reading& reading, std::ostream* out) { *out << testing::PrintToString(std::string(reading.text)); }

class SignedReading : public testing::TestWithParam<Reading> {};

// Bounds -50 to 100 in an int32_t: the field of a dialog, or an option with a sign.
TEST_P(SignedReading, TakesTheWholeTextWithinTheBoundsOrSaysWhyNot) {
  int32_t value = 7;
  std::string error;
  EXPECT_EQ(hostsim::ReadWholeNumber<int32_t>(GetParam().text, -50, 100, &value, &error), GetParam().read);
  EXPECT_EQ(value, GetParam().read ? GetParam().value : 7) << "a refused text leaves the value alone";
  EXPECT_EQ(error, GetParam().read ? "" : GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SignedReading,
    testing::Values(Reading{"5", true, 5, ""}, Reading{"-50", true, -50, ""}, Reading{"100", true, 100, ""},
                    Reading{"007", true, 7, ""}, Reading{"-0", true, 0, ""},
                    Reading{"5abc", false, 0, "\"5abc\" is not a whole number"},
                    Reading{"", false, 0, "\"\" is not a whole number"},
                    Reading{" 5", false, 0, "\" 5\" is not a whole number"},
                    Reading{"5 ", false, 0, "\"5 \" is not a whole number"},
                    Reading{"+5", false, 0, "\"+5\" is not a whole number"},
                    Reading{"-", false, 0, "\"-\" is not a whole number"},
                    Reading{"--5", false, 0, "\"--5\" is not a whole number"},
                    Reading{"0x10", false, 0, "\"0x10\" is not a whole number"},
                    Reading{"1e3", false, 0, "\"1e3\" is not a whole number"},
                    Reading{"12.5", false, 0, "\"12.5\" is not a whole number"},
                    Reading{"101", false, 0, "101 is outside -50 to 100"},
                    Reading{"-51", false, 0, "-51 is outside -50 to 100"},
                    // Past what 32 bits hold, and past what any type holds.
                    Reading{"2147483648", false, 0, "2147483648 is outside -50 to 100"},
                    Reading{"-99999999999999999999999", false, 0, "-99999999999999999999999 is outside -50 to 100"}));

TEST(UnsignedReading, TakesTheTypesWholeRangeAndRefusesASignOrOneMore) {
  const uint64_t most = std::numeric_limits<uint64_t>::max();
  uint64_t value = 0;
  std::string error;
  EXPECT_TRUE(hostsim::ReadWholeNumber<uint64_t>("18446744073709551615", 0, most, &value, &error)) << error;
  EXPECT_EQ(value, most);
  for (const char* text : {"18446744073709551616", "-1"}) {
    value = 3;
    EXPECT_FALSE(hostsim::ReadWholeNumber<uint64_t>(text, 0, most, &value, &error)) << text;
    EXPECT_EQ(error, std::string(text) + " is outside 0 to 18446744073709551615");
    EXPECT_EQ(value, 3u);
  }
}

TEST(UnsignedReading, ReadsOnlyTheViewItIsGiven) {
  // A view into a longer text: the digits after it are not read.
  const std::string text = "#12345";
  std::size_t value = 0;
  std::string error;
  EXPECT_TRUE(hostsim::ReadWholeNumber<std::size_t>(std::string_view(text).substr(1, 3), 0, 1000, &value, &error));
  EXPECT_EQ(value, 123u);
}

}  // namespace
