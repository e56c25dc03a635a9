// The reader of SVG path data (hostsim/svg/path_data.h): what it takes, the events it gives,
// what it refuses, and its numbers, which must be the very numbers of Boost.Spirit's real parser
// with SVG's rules (the grammar the import read path data with before it had a reader of its
// own), bit for bit, since the plot files must not change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "hostsim/svg/path_data.h"

#if !defined(_WIN32)
#include <boost/spirit/include/qi.hpp>
#include <svgpp/parser/detail/common.hpp>
#include <svgpp/parser/grammar/path_data.hpp>
#endif

namespace {

using hostsim::svg::ParsePathData;
using hostsim::svg::PathDataFault;
using hostsim::svg::ParsePathNumber;

// Seventeen significant digits are enough to tell any two different doubles apart, so equal texts
// mean equal values, and a negative zero keeps its sign as "-0". It also makes inexact decimals
// show their tail: 0.0005 comes out as 0.00050000000000000001, which is why the expected events
// are spelled that way. The longest such text, with sign, point and a three-digit exponent, is
// well under the 40 characters.
std::string Text(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// The events as text: one command letter each (lower case when relative), then its numbers.
class Recorder final : public hostsim::svg::PathDataEvents {
 public:
  // Stays empty until the first event and has no blank at either end, so "" means that no event
  // came. It is added to and not cleared, so the tests take a fresh recorder for each text.
  std::string events;

  void MoveTo(double x, double y, bool relative) override { Add(relative ? "m" : "M", {x, y}); }
  void LineTo(double x, double y, bool relative) override { Add(relative ? "l" : "L", {x, y}); }
  // H and V share this one event: the flag picks the axis and the single number is the coordinate
  // along it.
  void LineAlong(double coordinate, bool horizontal, bool relative) override {
    Add(horizontal ? (relative ? "h" : "H") : (relative ? "v" : "V"), {coordinate});
  }
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y, bool relative) override {
    Add(relative ? "c" : "C", {x1, y1, x2, y2, x, y});
  }
  void SmoothCubicTo(double x2, double y2, double x, double y, bool relative) override {
    Add(relative ? "s" : "S", {x2, y2, x, y});
  }
  void QuadraticTo(double x1, double y1, double x, double y, bool relative) override {
    Add(relative ? "q" : "Q", {x1, y1, x, y});
  }
  void SmoothQuadraticTo(double x, double y, bool relative) override { Add(relative ? "t" : "T", {x, y}); }
  // The two flags are written as numbers so that they print as 1 or 0 in the order the data has
  // them, between the rotation and the end point.
  void ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
             bool relative) override {
    Add(relative ? "a" : "A", {rx, ry, rotation, largeArc ? 1.0 : 0.0, sweep ? 1.0 : 0.0, x, y});
  }
  // Closing has no relative form, so both z and Z are recorded as "Z".
  void ClosePath() override { Add("Z", {}); }

 private:
  // The blank goes before a letter only when something is already there, and before each number,
  // so MoveTo(1, 2) and then ClosePath() give "M 1 2 Z".
  void Add(const char* letter, std::initializer_list<double> numbers) {
    if (!events.empty()) events += ' ';
    events += letter;
    for (double number : numbers) events += ' ' + Text(number);
  }
};

struct DataCase {
  const char* what;
  const char* data;
  const char* events;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DataCase. Without it a failing case would not be shown by its name and data.
void PrintTo(const DataCase& c, std::ostream* out) { *out << c.what << ": \"" << c.data << '"'; }

class PathDataTest : public testing::TestWithParam<DataCase> {};

TEST_P(PathDataTest, GivesTheGrammarsEvents) {
  Recorder recorder;
  // An assertion that ends the test, since the events of refused data stop partway. They are
  // printed to show how far the reader came.
  ASSERT_TRUE(ParsePathData(GetParam().data, recorder)) << recorder.events;
  EXPECT_EQ(recorder.events, GetParam().events);
}

// The run-together cases turn on where a number must end. In "M.5.5-1-2e1+3-4" a second point or a
// sign begins the next number, giving .5 .5, -1 -20 and 3 -4. A flag is a single digit, so in
// "A1,1,0,1,110,20" the sweep flag takes the first 1 of "110" and leaves 10 as x.
INSTANTIATE_TEST_SUITE_P(
    Taken, PathDataTest,
    testing::Values(
        DataCase{"empty", "", ""}, DataCase{"blanks_alone", " \t\r\n\v\f", ""},
        DataCase{"every_command", "M1 2L3 4H5V6C1 2 3 4 5 6S1 2 3 4Q1 2 3 4T5 6A1 2 3 0 1 4 5Z",
                 "M 1 2 L 3 4 H 5 V 6 C 1 2 3 4 5 6 S 1 2 3 4 Q 1 2 3 4 T 5 6 A 1 2 3 0 1 4 5 Z"},
        DataCase{"relative_commands", "m1 2l3 4h5v6c1 2 3 4 5 6s1 2 3 4q1 2 3 4t5 6a1 2 3 1 0 4 5z",
                 "m 1 2 l 3 4 h 5 v 6 c 1 2 3 4 5 6 s 1 2 3 4 q 1 2 3 4 t 5 6 a 1 2 3 1 0 4 5 Z"},
        DataCase{"pairs_after_a_moveto_are_linetos", "M1 2 3 4 5 6 m7 8 9 10", "M 1 2 L 3 4 L 5 6 m 7 8 l 9 10"},
        DataCase{"repeated_argument_groups", "M0 0 C1 1 2 2 3 3 4 4 5 5 6 6 H1 2 3",
                 "M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6 H 1 H 2 H 3"},
        DataCase{"commas_between_numbers_and_groups", "M1,2,3,4 L 5 , 6 ,7,8", "M 1 2 L 3 4 L 5 6 L 7 8"},
        DataCase{"blanks_everywhere_else", "\n M\t1\r\n2 z\fM 3 4 ", "M 1 2 Z M 3 4"},
        DataCase{"numbers_run_together", "M.5.5-1-2e1+3-4", "M 0.5 0.5 L -1 -20 L 3 -4"},
        DataCase{"flags_run_together", "M0 0 a1 1 0 00 1 1", "M 0 0 a 1 1 0 0 0 1 1"},
        DataCase{"flags_and_the_end_point_run_together", "M0 0 A1,1,0,1,110,20", "M 0 0 A 1 1 0 1 1 10 20"},
        DataCase{"a_rotation_takes_a_sign", "M0 0 A1 1 -45 0 1 1 1", "M 0 0 A 1 1 -45 0 1 1 1"},
        DataCase{"closes_in_a_row", "M0 0 L1 1 zZ z", "M 0 0 L 1 1 Z Z Z"},
        DataCase{"exponents", "M1e2 1E+2 l-.5e-3 2.5e0", "M 100 100 l -0.00050000000000000001 2.5"}));

// The data is a std::string, unlike in DataCase, so that one case can hold a NUL byte and still
// carry its full length.
struct Refusal {
  const char* what;
  std::string data;
  const char* fault;  // how PathDataFault begins: where the reader stopped
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.what << ": \"" << c.data << '"'; }

class PathDataRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(PathDataRefusalTest, RefusedSayingWhere) {
  Recorder recorder;
  EXPECT_FALSE(ParsePathData(GetParam().data, recorder)) << recorder.events;
  // The fault is worked out from the data alone, in a call of its own, so this also checks that
  // PathDataFault refuses what ParsePathData refused.
  const std::string fault = PathDataFault(GetParam().data);
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix. The quotation that follows the place is left to the test of the message further down.
  EXPECT_EQ(fault.rfind(GetParam().fault, 0), 0u) << fault;
}

constexpr char kAtTheEnd[] = "at its end, which comes too early: ";

// Characters are counted from 1. A number that is malformed or out of range is reported at its
// first character: "M1. 2" fails at the 1, not at the point. Where a shorter number can be read,
// the fault lies at what follows it: "M1e 2" takes the 1 and stops at the e. "0e309" is refused
// although its value would be zero, because the exponent alone puts it out of range. The NUL case
// passes its length of 9, or the string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Refused, PathDataRefusalTest,
    testing::Values(Refusal{"not_beginning_with_a_moveto", "L1 2", "at character 1 of 4 ('L')"},
                    Refusal{"a_number_first", "1 2", "at character 1 of 3 ('1')"},
                    Refusal{"an_odd_number", "M1 2 3", kAtTheEnd}, Refusal{"a_moveto_alone", "M", kAtTheEnd},
                    Refusal{"a_trailing_comma", "M1 2,", kAtTheEnd},
                    Refusal{"a_comma_after_the_letter", "M1 2 L,3 4", "at character 7 of 10 (',')"},
                    Refusal{"a_comma_before_a_command", "M1 2, L3 4", "at character 7 of 10 ('L')"},
                    Refusal{"two_commas", "M1,,2", "at character 4 of 5 (',')"},
                    Refusal{"a_trailing_dot", "M1. 2", "at character 2 of 5 ('1')"},
                    Refusal{"a_dot_alone", "M. 2", "at character 2 of 4 ('.')"},
                    Refusal{"an_exponent_without_digits", "M1e 2", "at character 3 of 5 ('e')"},
                    Refusal{"an_exponent_sign_alone", "M1e+ 2", "at character 3 of 6 ('e')"},
                    Refusal{"a_sign_apart_from_its_digits", "M- 1 2", "at character 2 of 6 ('-')"},
                    Refusal{"a_sign_alone", "M1 -", "at character 4 of 4 ('-')"},
                    Refusal{"infinity", "M inf 0", "at character 3 of 7 ('i')"},
                    Refusal{"a_number_past_the_range", "M0 0 L1e999 0", "at character 7 of 13 ('1')"},
                    Refusal{"a_zero_past_the_range", "M0e309 0", "at character 2 of 8 ('0')"},
                    Refusal{"a_negative_radius", "M0 0 A-1 1 0 0 0 1 1", "at character 7 of 20 ('-')"},
                    Refusal{"a_radius_with_a_plus", "M0 0 A1 +1 0 0 0 1 1", "at character 9 of 20 ('+')"},
                    Refusal{"a_flag_of_two", "M0 0 A1 1 0 2 0 1 1", "at character 13 of 19 ('2')"},
                    Refusal{"a_missing_flag", "M0 0 A1 1 0 1", kAtTheEnd},
                    Refusal{"numbers_after_a_close", "M0 0 Z 1 2", "at character 8 of 10 ('1')"},
                    Refusal{"an_unknown_command", "M0 0 X1 2", "at character 6 of 9 ('X')"},
                    Refusal{"a_comma_before_the_first_command", ",M0 0", "at character 1 of 5 (',')"},
                    Refusal{"a_nul_inside", std::string("M0 0\0L1 1", 9), "at character 5 of 9 (byte 0x00)"}));

// The message quotes the data around the fault, cut short on either side of a long text and on
// one line however the data is laid out.
TEST(PathDataTest, AFaultsPlaceQuotesTheDataAroundIt) {
  // Each command is put on a line of its own, so the quotation has line breaks to turn into
  // blanks, and the text is far too long to be quoted whole.
  std::string text = "M0 0";
  for (int i = 1; i <= 1000; ++i) text += "\nL" + std::to_string(i) + " " + std::to_string(i);
  // The index of the X counted from 0: the text appended next begins with a blank, so the X lands
  // one past the present size. The message counts from 1, hence the at + 1 below.
  const std::size_t at = text.size() + 1;
  text += " X 1 L2 3 L4 5 L6 7 L8 9 L10 11";
  // The cut goes by length and not by command: of "L8 9" only the L is left before the closing
  // dots.
  EXPECT_EQ(PathDataFault(text), "at character " + std::to_string(at + 1) + " of " + std::to_string(text.size()) +
                                     " ('X'): \"... L998 998 L999 999 L1000 1000 X 1 L2 3 L4 5 L6 7 L...\"");
  // Data short enough to be quoted whole gets no dots on either side, and its line break is shown
  // as a blank here too.
  EXPECT_EQ(PathDataFault("M1 2\nL3"), "at its end, which comes too early: \"M1 2 L3\"");
  // An empty message is how PathDataFault says that the data has no fault.
  EXPECT_EQ(PathDataFault("M1 2 L3 4"), "");
}

// A fault stops the reader where it stands: nothing after it is given.
TEST(PathDataTest, StopsAtTheFault) {
  Recorder recorder;
  EXPECT_FALSE(ParsePathData("M1 2 L3 4 L5 X L7 8", recorder));
  // The digit 7 occurs only after the X, so finding it would mean that the reader had picked up
  // again past the fault.
  EXPECT_EQ(recorder.events.find("7"), std::string::npos) << recorder.events;
  // Events before the fault have already been delivered when the reader returns false, so a caller
  // that wants all or nothing must drop them itself. Only the beginning is compared, which leaves
  // open what is given for the unfinished L5.
  EXPECT_EQ(recorder.events.rfind("M 1 2 L 3 4", 0), 0u) << recorder.events;
}

// A view that is not NUL-terminated ends where it ends.
TEST(PathDataTest, ReadsOnlyItsView) {
  const std::string text = "M1 2 L3 45678";
  Recorder recorder;
  // The first 9 characters are "M1 2 L3 4", so the cut falls inside 45678. A reader that ran on
  // past the view would give 45678 as the last coordinate instead of 4.
  ASSERT_TRUE(ParsePathData(std::string_view(text).substr(0, 9), recorder));
  EXPECT_EQ(recorder.events, "M 1 2 L 3 4");
}

// The length is the number of characters taken from the start of the text, which may be fewer than
// it has. With signedNumber false a leading sign of either kind means no number, as for an arc's
// radii. Where the length is 0 the value is not looked at.
struct NumberCase {
  const char* text;
  bool signedNumber;
  std::size_t length;  // 0: no number
  double value;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class PathNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(PathNumberTest, LengthAndValue) {
  const NumberCase& c = GetParam();
  // A value that no case expects, so a reader that returned the right length without storing a
  // number would be caught.
  double value = -12345;
  EXPECT_EQ(ParsePathNumber(c.text, c.signedNumber, &value), c.length);
  if (c.length > 0) {
    // Compared exactly, with no tolerance, since a difference in the last bit already counts as a
    // failure.
    EXPECT_EQ(value, c.value);
    // Needed because -0.0 == 0.0 holds: without it "-0" could lose its sign unnoticed.
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
  }
}

// An exponent without digits is left untaken ("1e" gives 1, length 1), but a point without digits
// after it spoils the whole number ("1." gives none). The range is judged with the fraction's
// digits counted in: "0.01e310" is 1 times 10 to the 308 and is taken, while "1e309" is not. An
// exponent too large for an int is treated as no exponent, so "1e99999999999" gives 1, whereas
// 2147483647 still fits and is refused for its range. In the 21-digit case the first 17 digits are
// kept and the other four multiply by 1e4.
INSTANTIATE_TEST_SUITE_P(
    Numbers, PathNumberTest,
    testing::Values(NumberCase{"0", true, 1, 0}, NumberCase{"-0", true, 2, -0.0}, NumberCase{"+7", true, 2, 7},
                    NumberCase{"+7", false, 0, 0}, NumberCase{"-7", false, 0, 0}, NumberCase{"1e", true, 1, 1},
                    NumberCase{"1e+", true, 1, 1}, NumberCase{"2.5E", true, 3, 2.5}, NumberCase{".5.5", true, 2, 0.5},
                    NumberCase{"-.5e-3", true, 6, -0.0005}, NumberCase{"1.", true, 0, 0}, NumberCase{".", true, 0, 0},
                    NumberCase{"-", true, 0, 0}, NumberCase{"e5", true, 0, 0}, NumberCase{"0005", true, 4, 5},
                    NumberCase{"1e308", true, 5, 1e308}, NumberCase{"1e309", true, 0, 0},
                    NumberCase{"0.01e310", true, 8, 1e308},
                    NumberCase{"1e-700", true, 0, 0}, NumberCase{"4em", true, 1, 4},
                    NumberCase{"1e99999999999", true, 1, 1}, NumberCase{"1e2147483647", true, 0, 0},
                    NumberCase{"123456789012345678e2147483647", true, 0, 0},
                    // Past 17 digits the integer part only scales.
                    NumberCase{"123456789012345678901", true, 21, 12345678901234567.0 * 1e4},
                    NumberCase{"123456789012345678.9", true, 20, 12345678901234567.0 * 10}));

#if !defined(_WIN32)
// The real parser that SVG++'s path grammar reads coordinates with (signed) and an arc's radii
// with (no sign at all).
struct NonnegativePolicies : svgpp::detail::svg_real_policies<double> {
  // Hides the base's static function of the same name, which the parser reaches through its
  // policies parameter. The result says whether a minus was read; as the iterator is not moved, a
  // sign stays in front of the digits and the number fails to parse.
  template <class Iterator>
  static bool parse_sign(Iterator&, Iterator const&) {
    return false;
  }
};

// Gives the length taken, or 0 for no number, as ParsePathNumber does, so the two results compare
// directly. A match takes at least one character, so 0 has no second meaning. No skipper is used,
// which means a leading blank is not passed over.
template <class Policies>
std::size_t SpiritNumber(const std::string& text, double* value) {
  namespace qi = boost::spirit::qi;
  const char* at = text.data();
  const char* const end = at + text.size();
  // The parser moves the first pointer past what it took. That it may stop short of the end is not
  // a failure here, since most texts have a tail on purpose.
  if (!qi::parse(at, end, qi::real_parser<double, Policies>(), *value)) return 0;
  return static_cast<std::size_t>(at - text.data());
}

// Every combination of a sign, integer digits, a fraction, an exponent and what follows, the
// same as Spirit's: the same length taken, the same double to the bit.
TEST(PathNumberTest, TheSameAsSpiritsRealParser) {
  const char* const signs[] = {"", "-", "+"};
  // The digit strings lie on both sides of the 17 digits the reader keeps: one has exactly 17, one
  // has 18. The last is long only through its leading zeros.
  const char* const integers[] = {"", "0", "7", "00012", "4503599627370497", "12345678901234567",
                                  "123456789012345678", "98765432109876543210987", "000000000000000000001"};
  const char* const fractions[] = {"", ".", ".5", ".000001", ".1234567890123456789", ".99999999999999999999999"};
  const char* const exponents[] = {"", "e", "E+", "e-", "e3", "E-12", "e+307", "e308", "e-308", "e-330", "e400",
                                   "e-700", "e2147483647", "e99999999999"};
  const char* const after[] = {"", " 1", ".5", "e", ",", "-2"};
  int compared = 0;
  for (const char* sign : signs) {
    for (const char* integer : integers) {
      for (const char* fraction : fractions) {
        for (const char* exponent : exponents) {
          for (const char* tail : after) {
            // The pieces may join into a number other than the one they were listed for: "7", no
            // fraction, "e" and the tail "-2" make "7e-2", whose exponent is complete after all.
            // Both parsers get the same joined text, so such cases are compared like the rest.
            const std::string text = std::string(sign) + integer + fraction + exponent + tail;
            // Spirit adds the integer's digits past 17 to the exponent in an int, which
            // overflows at the largest exponent: that is left to the table above.
            if (std::strlen(integer) > 17 && std::strcmp(exponent, "e2147483647") == 0) continue;
            // Each text is read both as a coordinate and as a radius. With a sign in front, the
            // second reading has to give length 0 from both parsers.
            for (bool signedNumber : {true, false}) {
              double expected = 0, actual = 0;
              const std::size_t expectedLength = signedNumber
                                                     ? SpiritNumber<svgpp::detail::svg_real_policies<double>>(text, &expected)
                                                     : SpiritNumber<NonnegativePolicies>(text, &expected);
              const std::size_t length = ParsePathNumber(text, signedNumber, &actual);
              ASSERT_EQ(length, expectedLength) << '"' << text << "\" signed " << signedNumber;
              if (length > 0) {
                // Comparing bytes tells -0.0 from 0.0, which == would not. It is done only when a
                // number was read, since the two outputs mean nothing otherwise.
                ASSERT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
                    << '"' << text << "\": " << Text(actual) << " against " << Text(expected);
              }
              // Counts agreement on a refusal too. The lists give 13608 texts, 324 of them are
              // skipped, and the rest are read in two ways: 26568 comparisons.
              ++compared;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(compared, 0);
}

// SVG++'s path grammar, its events written as the recorder writes this reader's.
struct SpiritEvents {
  // Both sides write through the same Recorder, so a difference in the texts comes from the events
  // and not from how they are printed.
  Recorder recorder;
  using Absolute = svgpp::tag::coordinate::absolute;
  using Relative = svgpp::tag::coordinate::relative;
  // Here and below, the type of the last argument chooses between absolute and relative at compile
  // time; it carries no value and becomes the recorder's bool.
  void path_move_to(double x, double y, Absolute) { recorder.MoveTo(x, y, false); }
  void path_move_to(double x, double y, Relative) { recorder.MoveTo(x, y, true); }
  void path_line_to(double x, double y, Absolute) { recorder.LineTo(x, y, false); }
  void path_line_to(double x, double y, Relative) { recorder.LineTo(x, y, true); }
  void path_line_to_ortho(double c, bool horizontal, Absolute) { recorder.LineAlong(c, horizontal, false); }
  void path_line_to_ortho(double c, bool horizontal, Relative) { recorder.LineAlong(c, horizontal, true); }
  void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y, Absolute) {
    recorder.CubicTo(x1, y1, x2, y2, x, y, false);
  }
  void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y, Relative) {
    recorder.CubicTo(x1, y1, x2, y2, x, y, true);
  }
  // The same method name as for the full curve: four coordinates in place of six mark the smooth
  // form, whose first control point is not in the data. The quadratic methods are told apart in
  // the same way, by four and two.
  void path_cubic_bezier_to(double x2, double y2, double x, double y, Absolute) {
    recorder.SmoothCubicTo(x2, y2, x, y, false);
  }
  void path_cubic_bezier_to(double x2, double y2, double x, double y, Relative) {
    recorder.SmoothCubicTo(x2, y2, x, y, true);
  }
  void path_quadratic_bezier_to(double x1, double y1, double x, double y, Absolute) {
    recorder.QuadraticTo(x1, y1, x, y, false);
  }
  void path_quadratic_bezier_to(double x1, double y1, double x, double y, Relative) {
    recorder.QuadraticTo(x1, y1, x, y, true);
  }
  void path_quadratic_bezier_to(double x, double y, Absolute) { recorder.SmoothQuadraticTo(x, y, false); }
  void path_quadratic_bezier_to(double x, double y, Relative) { recorder.SmoothQuadraticTo(x, y, true); }
  void path_elliptical_arc_to(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
                              Absolute) {
    recorder.ArcTo(rx, ry, rotation, largeArc, sweep, x, y, false);
  }
  void path_elliptical_arc_to(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
                              Relative) {
    recorder.ArcTo(rx, ry, rotation, largeArc, sweep, x, y, true);
  }
  void path_close_subpath() { recorder.ClosePath(); }
  // Must exist for the forwarding policy to call, but records nothing, as the recorder has no
  // event for the end of the data.
  void path_exit() {}
};

// Returns whether the grammar takes the whole text. The events are handed over in either case, so
// after a refusal they may hold what came before the fault and should not be compared.
bool SpiritPathData(const std::string& text, std::string* events) {
  namespace qi = boost::spirit::qi;
  typedef svgpp::path_data_grammar<const char*, SpiritEvents, double,
                                   svgpp::policy::path_events::forward_to_method<SpiritEvents> >
      Grammar;
  // Built once and reused, as building a Spirit grammar is costly and this runs for more than
  // fifty thousand texts. It keeps nothing of a text: the receiver of the events is passed in at
  // each parse.
  static const Grammar grammar;
  SpiritEvents spirit;
  const char* at = text.data();
  const char* const end = at + text.size();
  // The receiver is passed by reference, or the events would land in a copy. phrase_parse also
  // succeeds when it matches only the beginning, so reaching the end is checked as well; blanks at
  // the end are skipped before that.
  const bool parsed = qi::phrase_parse(at, end, grammar(boost::phoenix::ref(spirit)), Grammar::skipper_type()) && at == end;
  *events = spirit.recorder.events;
  return parsed;
}

// Commands, arguments and separators put together in every way of up to three pieces, alone
// and after a moveto: the data this reader takes and the events it gives are SVG++'s grammar's.
TEST(PathDataTest, TheSameAsSvgppsGrammar) {
  // The pieces are chosen to be awkward when joined: "1e" followed by "10" becomes the number
  // 1e10, and "01" after an arc's rotation can be two flags.
  const char* const pieces[] = {"M", "m", "L", "h", "V", "c", "S", "q", "T", "a", "A", "Z", "z", "X",
                                "1", "-2.5", ".5", "0", "10", "1e2", "1e", ",", " ", "\t", "01", "+3"};
  std::vector<std::string> texts = {""};
  // The index where the texts of the previous length begin. In the first round that is the empty
  // text alone.
  std::size_t from = 0;
  for (int length = 1; length <= 3; ++length) {
    // Taken before the loop, because the loop appends to the same vector and would otherwise go on
    // extending its own results.
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i) {
      for (const char* piece : pieces) texts.push_back(texts[i] + piece);
    }
    // The next round extends just the texts made in this one, so no combination is built twice.
    // The rounds add 26, 676 and 17576 texts, which with the empty one makes 18279.
    from = to;
  }
  // Each after a moveto as well, where commands may follow.
  const std::size_t bare = texts.size();
  // The first moveto ends in a digit, so a piece such as "10" runs into its y ("M0 010"); the
  // second ends in a blank, which keeps the piece apart. The bound is the count from before this
  // loop, so the second moveto is not put in front of the first one's results.
  for (const char* moveto : {"M0 0", "m1,2 "}) {
    for (std::size_t i = 0; i < bare; ++i) texts.push_back(moveto + texts[i]);
  }
  // And longer ones where each command gets its arguments in several spellings.
  const char* const whole[] = {"M0 0 A1 1 0 00 1 1", "M0,0a1,1,0,1,1,2,2,3,3,0,0,0,4,4", "M0 0A1 1 0 1 0 1",
                               "M1 2 3 4,5 6 7", "M1 2L3 4 5", "M1 2C1 2 3 4 5 6 7", "M1-2-3-4", "M.5.5.5.5",
                               "M1 2Q1 2 3 4T5 6 7 8", "M1 2S1 2 3 4,5 6 7 8", "M1 2 z m3 4 z", "M1 2H3,4 V5 6",
                               "M0 0 A1 1 0 0 1 2 2 A", "M 1e5 2E-2 l 3e+1,4", " M1 2 ", "M1 2\f", "m1 2,",
                               "M0 0 A1 1 0 1 12 3", "M0 0 A.5.5 0 1 1.5.5"};
  for (const char* text : whole) texts.push_back(text);
  int taken = 0;
  for (const std::string& text : texts) {
    std::string expected;
    const bool spiritTakesIt = SpiritPathData(text, &expected);
    Recorder recorder;
    const bool parsed = ParsePathData(text, recorder);
    // The verdicts are compared first, and the events only when both take the text: how much
    // either gives before a fault is not held to be the same.
    ASSERT_EQ(parsed, spiritTakesIt) << '"' << text << '"';
    if (parsed) {
      ASSERT_EQ(recorder.events, expected) << '"' << text << '"';
      ++taken;
    }
  }
  // Both refuse most of them; enough are taken for the events to be compared.
  EXPECT_GT(taken, 1000);
}
#endif

}  // namespace
