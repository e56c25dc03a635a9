// The strict reader of the plot file: what it accepts, where and why it refuses, the figures
// it reports, and that it reads files of any length in pieces, opening only regular files.

#include "plotfile/plot_reader.h"
#include "hostsim/system/random_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace plotfile {
// Failures show commands as the file writes them.
void PrintTo(const PenCommand& command, std::ostream* out) {
  *out << static_cast<char>(command.pen) << command.x << ',' << command.y << ';';
}
}  // namespace plotfile

namespace fs = std::filesystem;
using plotfile::Pen;
using plotfile::PenCommand;
using plotfile::PlotReadOptions;
using plotfile::PlotReadResult;
using plotfile::ReadPlotText;

namespace {

// Six commands in 44 bytes: a closed path of three pen-down strokes from 0,0, then an open path of
// one stroke that ends at a negative x.
constexpr char kWorkedExample[] = "U0,0;D400,0;D400,200;D0,0;U141,282;D-70,705;";

// The text the module would write for these commands.
std::string Format(const std::vector<PenCommand>& commands) {
  // The format allows one spelling per number, so formatting the commands of an accepted text must
  // give that text back byte for byte. Several tests below compare the two strings on that ground.
  std::string text;
  for (const PenCommand& command : commands) {
    // The longest command is a letter, two numbers of 11 characters such as -2147483648, a comma
    // and a semicolon: 25 bytes, 26 with the terminator, so none is cut short.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%c%ld,%ld;", static_cast<char>(command.pen),
                  static_cast<long>(command.x), static_cast<long>(command.y));
    text += buffer;
  }
  return text;
}

// ---------------------------------------------------------------------------------------

TEST(PlotReader, ReadsTheWorkedExampleAndReportsIt) {
  // The assertion stops the test on a refusal and prints the reader's own account of it, as the
  // figures below would only repeat that failure.
  PlotReadResult result = ReadPlotText(kWorkedExample);
  ASSERT_TRUE(result.ok) << plotfile::DescribePlotError(result.error);
  std::vector<PenCommand> expected = {{Pen::kUp, 0, 0},     {Pen::kDown, 400, 0},
                                      {Pen::kDown, 400, 200}, {Pen::kDown, 0, 0},
                                      {Pen::kUp, 141, 282}, {Pen::kDown, -70, 705}};
  EXPECT_EQ(result.commands, expected);

  const plotfile::PlotReport& report = result.report;
  EXPECT_EQ(report.byteCount, 44u);
  EXPECT_EQ(report.commandCount, 6u);
  EXPECT_EQ(report.penUpCount, 2u);
  EXPECT_EQ(report.penDownCount, 4u);
  // 400 + 200 + |(400,200)| for the closed path, then |(-211,423)| for the open one.
  double length = 400.0 + 200.0 + std::hypot(400.0, 200.0) + std::hypot(211.0, 423.0);
  EXPECT_DOUBLE_EQ(report.penDownLengthUnits, length);
  // Forty units make a millimetre, so the x bounds of -70 and 400 units come out as -1.75 and 10
  // mm.
  EXPECT_DOUBLE_EQ(report.penDownLengthMm, length / 40.0);
  // The literal checks the sum above as well as the reader: 400 + 200 + 447.21 + 472.71 is about
  // 1519.92 units, and a fortieth of that is 37.998.
  EXPECT_NEAR(report.penDownLengthMm, 37.998, 0.0005);
  ASSERT_TRUE(report.hasBounds);
  EXPECT_EQ(report.boundsUnits.minX, -70);
  EXPECT_EQ(report.boundsUnits.minY, 0);
  EXPECT_EQ(report.boundsUnits.maxX, 400);
  EXPECT_EQ(report.boundsUnits.maxY, 705);
  EXPECT_DOUBLE_EQ(report.boundsMm.minX, -1.75);
  EXPECT_DOUBLE_EQ(report.boundsMm.minY, 0.0);
  EXPECT_DOUBLE_EQ(report.boundsMm.maxX, 10.0);
  EXPECT_DOUBLE_EQ(report.boundsMm.maxY, 17.625);
}

// A text the reader must take whole, with the number of commands it must find in it.
struct AcceptedCase {
  const char* text;
  std::size_t commands;
};

// Each text is checked twice, by its command count and by formatting the commands back. The second
// check catches a wrong sign, a swapped coordinate or a lost digit that a right count would hide.
// The cases take in both ends of the signed 32-bit range and several pen-up moves in a row.
TEST(PlotReader, AcceptsWhatTheExportWrites) {
  const AcceptedCase cases[] = {
      {"", 0},  // an export that found no path
      {"U0,0;", 1},
      {"U-1,-1;", 1},
      {"U10,-20;D-30,40;", 2},
      {"U2147483647,-2147483648;D-2147483648,2147483647;", 2},
      {"U1,2;U3,4;D5,6;U7,8;", 4},
      {kWorkedExample, 6},
  };
  for (const AcceptedCase& c : cases) {
    PlotReadResult result = ReadPlotText(c.text);
    EXPECT_TRUE(result.ok) << "\"" << c.text << "\": " << plotfile::DescribePlotError(result.error);
    EXPECT_EQ(result.commands.size(), c.commands) << c.text;
    EXPECT_EQ(Format(result.commands), c.text) << "the commands do not give the text back";
  }
}

// A text to refuse, with the zero-based offset of the first byte that cannot belong to the format.
// When the text simply stops too early, the offset is its length.
struct RefusedCase {
  // A std::string rather than a C string, so that the case with a zero byte after the last
  // semicolon keeps that byte; its literal needs the s suffix for the same reason.
  std::string text;
  std::uint64_t offset;
  const char* expected;  // the start of what the reader says it expected
  const char* found;
};

TEST(PlotReader, RefusesAnythingElseAtTheFirstByteThatBreaksTheFormat) {
  using namespace std::string_literals;
  // The range cases show that a number is refused at the digit that takes it too far, not at its
  // end. In U2147483648,0; the nine digits at offsets 1 to 9 still fit, and the 8 at offset 10
  // would make 2147483648, one past the largest value. With a minus sign that value is allowed, so
  // there only a final 9 is refused, at offset 11.
  const RefusedCase cases[] = {
      {"D0,0;", 0, "'U' (the first command lifts the pen)", "'D' (0x44)"},
      {" U0,0;", 0, "'U'", "' ' (0x20)"},
      {"u0,0;", 0, "'U'", "'u' (0x75)"},
      {"\xEF\xBB\xBFU0,0;", 0, "'U'", "byte 0xef"},
      {"U0,0;\n", 5, "'U' or 'D'", "byte 0x0a"},
      {"U0,0;\r\n", 5, "'U' or 'D'", "byte 0x0d"},
      {"U0,0; D1,1;", 5, "'U' or 'D'", "' ' (0x20)"},
      {"U1,2;;", 5, "'U' or 'D'", "';' (0x3b)"},
      {"U0,0;\0"s, 5, "'U' or 'D'", "byte 0x00"},
      {"U", 1, "a digit or '-'", "the end of the file"},
      {"U,1;", 1, "a digit or '-'", "',' (0x2c)"},
      {"U+1,0;", 1, "a digit or '-'", "'+' (0x2b)"},
      {"U01,0;", 2, "',' (no leading zeros)", "'1' (0x31)"},
      {"U0,00;", 4, "';' (no leading zeros)", "'0' (0x30)"},
      {"U-0,0;", 2, "a digit from 1 to 9", "'0' (0x30)"},
      {"U-01,0;", 2, "a digit from 1 to 9", "'0' (0x30)"},
      {"U-,1;", 2, "a digit from 1 to 9", "',' (0x2c)"},
      {"U1 ,0;", 2, "a digit or ','", "' ' (0x20)"},
      {"U1.5,2;", 2, "a digit or ','", "'.' (0x2e)"},
      {"U1;2;", 2, "a digit or ','", "';' (0x3b)"},
      {"U1,2,3;", 4, "a digit or ';'", "',' (0x2c)"},
      {"U1,2", 4, "a digit or ';'", "the end of the file"},
      {"U1,2;D", 6, "a digit or '-'", "the end of the file"},
      {"U1,2;D3,", 8, "a digit or '-'", "the end of the file"},
      {"U2147483648,0;", 10, "',' (more digits would leave the signed 32-bit range)", "'8' (0x38)"},
      {"U-2147483649,0;", 11, "',' (more digits would leave the signed 32-bit range)",
       "'9' (0x39)"},
      {"U0,99999999999;", 12, "';' (more digits would leave the signed 32-bit range)",
       "'9' (0x39)"},
  };
  for (const RefusedCase& c : cases) {
    PlotReadResult result = ReadPlotText(c.text);
    EXPECT_FALSE(result.ok) << c.text;
    EXPECT_EQ(result.error.offset, c.offset) << c.text;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with c.expected. The text in `found` is compared whole.
    EXPECT_EQ(result.error.expected.rfind(c.expected, 0), 0u)
        << c.text << ": expected " << result.error.expected;
    EXPECT_EQ(result.error.found, c.found) << c.text;
  }
}

// The first two commands take bytes 0 to 11 and the third starts at 12, which puts the x at 18.
// The third command is broken before its semicolon, so it is neither listed nor counted.
TEST(PlotReader, KeepsWhatCameBeforeTheErrorAndSaysWhereItIs) {
  PlotReadResult result = ReadPlotText("U0,0;D400,0;D400,2x0;");
  ASSERT_FALSE(result.ok);
  EXPECT_EQ(Format(result.commands), "U0,0;D400,0;");
  EXPECT_EQ(result.report.commandCount, 2u);
  EXPECT_EQ(plotfile::DescribePlotError(result.error),
            "byte 18: expected a digit or ';', found 'x' (0x78)");
}

TEST(PlotReader, MeasuresPenDownRunsAndBoundsEveryPoint) {
  struct Case {
    const char* text;
    double lengthUnits;
    plotfile::PlotBox bounds;
  };
  // In the second case the pen draws 5 units from 0,0 to 3,4, moves up to 100,0 without adding
  // length, and draws 5 more down to 100,-5. In the last, each axis spans 4294967295 units, which
  // a 32-bit difference could not hold, so the distance must be taken in a wider type.
  const Case cases[] = {
      // Pen-up moves draw nothing but still mark where the pen goes.
      {"U-100,-100;U100,100;", 0.0, {-100, -100, 100, 100}},
      {"U0,0;D3,4;U100,0;D100,-5;", 5.0 + 5.0, {0, -5, 100, 4}},
      // Runs across the whole 32-bit range neither overflow nor lose their length.
      {"U-2147483648,-2147483648;D2147483647,2147483647;",
       std::sqrt(2.0) * 4294967295.0,
       {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}},
  };
  for (const Case& c : cases) {
    PlotReadResult result = ReadPlotText(c.text);
    ASSERT_TRUE(result.ok) << c.text;
    EXPECT_DOUBLE_EQ(result.report.penDownLengthUnits, c.lengthUnits) << c.text;
    const plotfile::PlotBox& box = result.report.boundsUnits;
    EXPECT_EQ(box.minX, c.bounds.minX) << c.text;
    EXPECT_EQ(box.minY, c.bounds.minY) << c.text;
    EXPECT_EQ(box.maxX, c.bounds.maxX) << c.text;
    EXPECT_EQ(box.maxY, c.bounds.maxY) << c.text;
  }
  // An empty text is accepted but has no point, so hasBounds is what tells that the box holds
  // nothing.
  EXPECT_FALSE(ReadPlotText("").report.hasBounds);
}

// ---------------------------------------------------------------------------------------
// Files, pieces and limits

class PlotFile : public testing::Test {
 protected:
  // Only a name is chosen here; the file exists once a test calls Write. The random numbers keep
  // test processes that run at the same time from sharing a file.
  void SetUp() override {
    std::random_device random;
    path_ = fs::temp_directory_path() /
            ("grifonet-plot-reader-" + std::to_string(random()) + std::to_string(random()) + ".plt");
  }
  // The overload with an error code does not throw for a file that cannot be removed, and a test
  // that never wrote its file passes through here as well.
  void TearDown() override {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }
  // Binary mode keeps Windows from turning line feeds into CR LF, which would shift the offsets
  // the tests expect. Each call replaces the earlier content, and the stream closes on return, so
  // the reader finds the whole text on disk.
  void Write(const std::string& content) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << content;
  }
  fs::path path_;
};

// Longer than one piece of the stream, so that commands and errors straddle the seams.
std::string ManyCommands(std::size_t count) {
  // The opening command is 6 bytes and each later one 12, so the text is 6 + 12 * (count - 1)
  // bytes long. The tests below rely on these sizes.
  std::string text = "U-1,1;";
  for (std::size_t i = 1; i < count; ++i) text += "D12345,-678;";
  return text;
}

// Reading the same text from memory gives the reference: a command lost, doubled or split where
// two pieces meet would change the count, the formatted text or the length.
TEST_F(PlotFile, StreamsAFileAcrossItsPiecesExactlyAsTheText) {
  std::string text = ManyCommands(20000);  // about 240 KB
  Write(text);
  PlotReadResult fromFile = plotfile::ReadPlotFile(path_.string());
  PlotReadResult fromText = ReadPlotText(text);
  ASSERT_TRUE(fromFile.ok) << plotfile::DescribePlotError(fromFile.error);
  EXPECT_EQ(fromFile.report.commandCount, 20000u);
  EXPECT_EQ(fromFile.report.byteCount, text.size());
  EXPECT_EQ(Format(fromFile.commands), text);
  EXPECT_DOUBLE_EQ(fromFile.report.penDownLengthUnits, fromText.report.penDownLengthUnits);

  // An error far into the file is placed at its exact byte.
  std::string broken = text;
  // After the first 6 bytes the commands repeat every 12, and 100003 - 6 leaves a remainder of 1,
  // so this overwrites the first digit after a D. All the text before that D stays well formed,
  // and the error cannot show up earlier.
  broken[100003] = '#';
  Write(broken);
  PlotReadResult result = plotfile::ReadPlotFile(path_.string());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.offset, 100003u);
  EXPECT_EQ(result.error.found, "'#' (0x23)");
}

// This path is never created. The failure must come back through the same result as a format
// error, placed at offset 0, so that callers have one way to check.
TEST_F(PlotFile, ReportsAMissingFileInsteadOfFailing) {
  PlotReadResult result = plotfile::ReadPlotFile((path_.string() + ".missing"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.offset, 0u);
  EXPECT_NE(result.error.expected.find("a readable file"), std::string::npos);
}

TEST_F(PlotFile, RefusesInputBeyondTheSizeLimitAndKeepsNoListWhenAskedNotTo) {
  std::string text = ManyCommands(1000);
  Write(text);
  PlotReadOptions limited;
  // One byte short of the text's 11994 bytes. The refusal is placed at the limit itself, offset
  // 11993, although the byte there is a valid part of the format.
  limited.maxBytes = text.size() - 1;
  PlotReadResult tooLong = plotfile::ReadPlotFile(path_.string(), limited);
  EXPECT_FALSE(tooLong.ok);
  EXPECT_EQ(tooLong.error.offset, text.size() - 1);
  EXPECT_EQ(tooLong.error.found, "more bytes");
  EXPECT_NE(tooLong.error.expected.find(std::to_string(text.size() - 1) + " bytes"),
            std::string::npos);

  // The limit is inclusive: a file of exactly maxBytes bytes is read to its end.
  limited.maxBytes = text.size();
  EXPECT_TRUE(plotfile::ReadPlotFile(path_.string(), limited).ok);

  PlotReadOptions reportOnly;
  // Without the list the file is still checked and counted in full, so an empty `commands` does
  // not mean an empty file; the report's count tells the two apart.
  reportOnly.keepCommands = false;
  PlotReadResult result = plotfile::ReadPlotFile(path_.string(), reportOnly);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(result.commands.empty());
  EXPECT_EQ(result.report.commandCount, 1000u);
}

TEST_F(PlotFile, ReadsAFileOfAnySizeWithoutKeepingItAndCutsTheKeptListAtItsLimit) {
  // Past the 64 MiB at which an earlier reader stopped, streamed from a scratch file.
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  // Dropping the opening 6 bytes leaves 99999 pen-down commands in 1199988 bytes, a block that can
  // be repeated after a single opening U.
  const std::string block = ManyCommands(100000).substr(6);  // "D12345,-678;" over and over
  // 65 MiB is 68157440 bytes, which holds 56 whole blocks; the one added makes 57 and takes the
  // stream past that size.
  const std::uint64_t blocks = ((std::uint64_t{65} << 20) / block.size()) + 1;
  std::fputs("U-1,1;", stream);
  for (std::uint64_t i = 0; i < blocks; ++i) std::fwrite(block.data(), 1, block.size(), stream);
  const std::uint64_t bytes = 6 + blocks * block.size();
  // Each block holds one command fewer than 100000, hence the subtraction: 1 + 57 * 99999 is
  // 5699944.
  const std::uint64_t commands = 1 + blocks * 100000 - blocks;
  PlotReadOptions reportOnly;
  reportOnly.keepCommands = false;
  // C requires a repositioning between writing a stream and reading it, and the reader has to
  // start at the first byte. The second read below needs the same, as the first left the stream at
  // its end.
  std::rewind(stream);
  PlotReadResult result = plotfile::ReadPlotStream(stream, reportOnly);
  ASSERT_TRUE(result.ok) << plotfile::DescribePlotError(result.error);
  EXPECT_EQ(result.report.byteCount, bytes);
  EXPECT_EQ(result.report.commandCount, commands);
  EXPECT_TRUE(result.commands.empty());

  PlotReadOptions keptFew;
  // Reaching this limit is not an error: the result stays ok, commandsCut says that the list is
  // only the beginning, and the report still covers the whole stream.
  keptFew.maxKeptCommands = 10;
  std::rewind(stream);
  result = plotfile::ReadPlotStream(stream, keptFew);
  std::fclose(stream);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.commands.size(), 10u);
  EXPECT_TRUE(result.commandsCut);
  EXPECT_EQ(result.report.commandCount, commands);
}

TEST_F(PlotFile, OpensOnlyARegularFileAndNeverThroughALink) {
  Write("U1,1;");
  // Shows first that the file itself is good, so that the refusal of a link to it further down can
  // only come from the link.
  ASSERT_TRUE(plotfile::ReadPlotFile(path_.string()).ok);

  const fs::path folder = path_.string() + ".folder";
  fs::create_directory(folder);
  PlotReadResult result = plotfile::ReadPlotFile(folder.string());
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.report.commandCount, 0u);
  // TearDown removes only path_, so whatever else this test makes it removes itself, before a
  // later assertion could end the test.
  fs::remove(folder);

#ifndef _WIN32
  // A link to a good plot file is reported, not followed.
  const fs::path link = path_.string() + ".link";
  fs::create_symlink(path_, link);
  result = plotfile::ReadPlotFile(link.string());
  // Removing a symbolic link removes the link and leaves its target, which is still path_ for
  // TearDown.
  fs::remove(link);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.found.find("symbolic link"), std::string::npos) << result.error.found;

  // A FIFO with no writer is refused at once instead of waited on.
  const fs::path fifo = path_.string() + ".fifo";
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
  // check the file's kind would hang here and not merely fail.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  result = plotfile::ReadPlotFile(fifo.string());
  fs::remove(fifo);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error.found, "a FIFO");
#endif
}

// ---------------------------------------------------------------------------------------
// Random input, judged independently

// A second judge of the format, built another way: a regular expression per command and the
// C library's number conversion for the range.
bool IsWellFormed(const std::string& text) {
  // The pattern allows at most ten digits, so std::stoll cannot overflow on what it matches.
  // Compiling a std::regex is slow and this runs thousands of times, hence the static.
  static const std::regex kCommand("([UD])(0|-?[1-9][0-9]{0,9}),(0|-?[1-9][0-9]{0,9});");
  auto position = text.cbegin();
  bool first = true;
  while (position != text.cend()) {
    std::smatch match;
    // match_continuous ties the match to `position`; without it the search would skip over stray
    // bytes and accept them.
    if (!std::regex_search(position, text.cend(), match, kCommand,
                           std::regex_constants::match_continuous)) {
      return false;
    }
    if (first && match[1] != "U") return false;
    for (int number : {2, 3}) {
      long long value = std::stoll(match[number].str());
      // Ten digits can still be too large: 2147483648 fits the pattern and is turned down here.
      if (value < std::numeric_limits<std::int32_t>::min() ||
          value > std::numeric_limits<std::int32_t>::max()) {
        return false;
      }
    }
    first = false;
    position = match[0].second;
  }
  // An empty text never enters the loop and counts as well formed, as it does for the reader.
  return true;
}

std::string Mutated(std::string text, hostsim::RandomEngine& random) {
  static const char kCharacters[] = "UD0123456789-,;+ \n\0x9";
  // The length is given because the characters include a zero byte, at which a plain C string
  // would end; the 1 taken off is the closing terminator.
  static const std::string kAlphabet(kCharacters, sizeof kCharacters - 1);
  std::uniform_int_distribution<int> edits(1, 3);
  for (int edit = edits(random); edit > 0; --edit) {
    // `at` may equal the length, one past the last character. Only the insertion accepts that
    // position; the other edits leave the text alone there.
    std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
    char c = kAlphabet[random() % kAlphabet.size()];
    switch (random() % 4) {
      case 0:
        if (at < text.size()) text[at] = c;
        break;
      case 1:
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
        break;
      case 2:
        if (at < text.size()) text.erase(at, 1);
        break;
      default:
        // Repeats up to 11 of the characters that follow, right where they stand. This can double
        // a whole command such as U1,1; and so keep the format, which single random characters
        // seldom do.
        if (at < text.size()) text.insert(at, text.substr(at, random() % 12));
        break;
    }
  }
  return text;
}

// Without the measures the check and the counts are the same; only the length and the
// bounds are left out.
void ExpectTheSameCheckUnmeasured(const std::string& text, const PlotReadResult& measured) {
  plotfile::PlotReadOptions options;
  options.measure = false;
  const PlotReadResult result = ReadPlotText(text, options);
  // ASSERT_EQ leaves only this helper, not the test that called it, so a caller's loop goes on
  // after a mismatch.
  ASSERT_EQ(result.ok, measured.ok) << text;
  EXPECT_EQ(Format(result.commands), Format(measured.commands)) << text;
  EXPECT_EQ(result.report.byteCount, measured.report.byteCount) << text;
  EXPECT_EQ(result.report.commandCount, measured.report.commandCount) << text;
  EXPECT_EQ(result.report.penUpCount, measured.report.penUpCount) << text;
  EXPECT_EQ(result.report.penDownCount, measured.report.penDownCount) << text;
  EXPECT_EQ(result.error.offset, measured.error.offset) << text;
  EXPECT_EQ(result.error.expected, measured.error.expected) << text;
  EXPECT_EQ(result.error.found, measured.error.found) << text;
  EXPECT_EQ(result.report.penDownLengthUnits, 0.0) << text;
  EXPECT_FALSE(result.report.hasBounds) << text;
}

TEST(PlotReader, LeavesOutOnlyTheMeasuresWhenAskedTo) {
  std::string text;
  // std::to_string writes neither leading zeros nor -0, so the generated coordinates, x from -3000
  // to 4363 and y from 0 to -199, are all in the accepted spelling.
  for (int i = 0; i < 200; ++i) text += "U" + std::to_string(i * 37 - 3000) + "," + std::to_string(-i) + ";D5,-7;";
  const PlotReadResult measured = ReadPlotText(text);
  ASSERT_TRUE(measured.ok);
  // The helper expects a length of 0.0 without the measures; that says something only if the
  // measured length is not zero.
  ASSERT_GT(measured.report.penDownLengthUnits, 0.0);
  ExpectTheSameCheckUnmeasured(text, measured);
  // A text that breaks off inside a command shows that the error, too, is the same without the
  // measures.
  ExpectTheSameCheckUnmeasured(text + "D1,2;U3", ReadPlotText(text + "D1,2;U3"));
}

TEST(PlotReader, AgreesWithAnIndependentJudgeOnRandomInput) {
  hostsim::RandomEngine random(20240611);
  const std::string seeds[] = {kWorkedExample, "U2147483647,-2147483648;D0,0;", "U1,1;"};
  int accepted = 0;
  // Each of the three seeds is mutated 2000 times. The reader must agree with IsWellFormed on
  // every result, and the text is printed on a mismatch so that it can be tried alone.
  for (int round = 0; round < 6000; ++round) {
    std::string text = Mutated(seeds[round % 3], random);
    PlotReadResult result = ReadPlotText(text);
    ASSERT_EQ(result.ok, IsWellFormed(text)) << "\"" << text << "\"";
    ExpectTheSameCheckUnmeasured(text, result);
    if (result.ok) {
      ++accepted;
      ASSERT_EQ(Format(result.commands), text);
    } else {
      // The commands read before the error are the text up to the command it breaks.
      std::string before = Format(result.commands);
      // For U0,0;D400,2x0; the commands give back the first 5 bytes and the error is at 11: never
      // before the end of the last whole command, and never past the end of the text.
      ASSERT_EQ(text.compare(0, before.size(), before), 0) << text;
      ASSERT_LE(before.size(), result.error.offset) << text;
      ASSERT_LE(result.error.offset, text.size()) << text;
      ASSERT_EQ(result.error.offset == text.size(), result.error.found == "the end of the file")
          << text;
    }
  }
  // If nearly every mutation broke the format, the rounds would test refusals alone; this keeps
  // enough accepted texts among them.
  EXPECT_GT(accepted, 100) << "the mutations hardly ever kept the format";
}

}  // namespace
