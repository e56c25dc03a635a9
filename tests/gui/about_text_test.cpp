// The About text as the host's box shows it: backslash-n pairs become line breaks, and
// nothing else of the text changes.
#include <gtest/gtest.h>

#include <string>

#include "hostsim/gui/about_box_window.h"

namespace {

struct AboutTextCase {
  // In these literals "\\n" is two characters, a backslash and an n, while "\n" is one real line
  // break.
  const char* given;
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup when it names a case. Printing through
// std::string escapes the text, so a pair and a real break look different in a failure.
void PrintTo(const AboutTextCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.given)); }

class AboutTextTest : public testing::TestWithParam<AboutTextCase> {};

TEST_P(AboutTextTest, TurnsBackslashNPairsIntoLineBreaks) {
  EXPECT_EQ(hostsim::AboutTextAsShown(GetParam().given), GetParam().shown);
}

// A doubled backslash is no escape: in backslash, backslash, n the first stays and the second
// joins the n to become the break. A lone backslash at the very end has no partner and stays too.
INSTANTIATE_TEST_SUITE_P(
    Texts, AboutTextTest,
    testing::Values(AboutTextCase{"A plug-in SDK sample.\\nhttps://example\\nRights.     Reserved.\\n\\n",
                                  "A plug-in SDK sample.\nhttps://example\nRights.     Reserved.\n\n"},
                    AboutTextCase{"no pairs at all", "no pairs at all"},
                    AboutTextCase{"\\n", "\n"},
                    AboutTextCase{"a backslash \\ alone, \\t and \\N stay", "a backslash \\ alone, \\t and \\N stay"},
                    AboutTextCase{"ends in a backslash\\", "ends in a backslash\\"},
                    AboutTextCase{"\\\\n: the pair after a backslash", "\\\n: the pair after a backslash"},
                    AboutTextCase{"real\nline breaks stay", "real\nline breaks stay"}));

}  // namespace
