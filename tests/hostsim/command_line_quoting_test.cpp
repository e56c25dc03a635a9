// Words of a Windows command line: each comes back from the C run-time's split as it was given,
// blanks, quotes and the backslashes of paths included.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hostsim/system/command_line_quoting.h"

namespace {

struct Quoting {
  const char* word;
  const char* written;
};

void PrintTo(const Quoting& quoting, std::ostream* out) { *out << testing::PrintToString(std::string(quoting.word)); }

class QuotingTest : public testing::TestWithParam<Quoting> {};

TEST_P(QuotingTest, WritesTheWordSoThatTheSplitGivesItBack) {
  EXPECT_EQ(hostsim::QuotedArgument(GetParam().word), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Words, QuotingTest,
    testing::Values(Quoting{"plain", "plain"}, Quoting{"", "\"\""},
                    // The backslashes of a path stay single where no quote follows them.
                    Quoting{"C:\\GrifonetAi\\VarselAi.plt", "C:\\GrifonetAi\\VarselAi.plt"},
                    Quoting{"AI Path Suite#2", "\"AI Path Suite#2\""}, Quoting{"1, 2", "\"1, 2\""},
                    Quoting{"tab\there", "\"tab\there\""}, Quoting{"say \"hi\"", "\"say \\\"hi\\\"\""},
                    // Before the closing quote, and before a quote of the word's own, they double.
                    Quoting{"C:\\a folder\\", "\"C:\\a folder\\\\\""},
                    Quoting{"a\\\"b", "\"a\\\\\\\"b\""}));

TEST(CommandLineOf, PutsTheProgramFirstAndOneBlankBetweenWords) {
  EXPECT_EQ(hostsim::CommandLineOf("C:\\Program Files\\x.exe", {"--seed", "7", "a b"}),
            "\"C:\\Program Files\\x.exe\" --seed 7 \"a b\"");
  EXPECT_EQ(hostsim::CommandLineOf("x.exe", {}), "x.exe");
}

}  // namespace
