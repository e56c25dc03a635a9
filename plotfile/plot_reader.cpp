/*
 * Checks plot text made of commands such as "U10,-5;" against a strict grammar, and gathers
 * counts, pen-down length, bounds and, on request, the commands themselves. The three readers all
 * fill one Parser: Feed takes the bytes in pieces of any size, and Finish then closes the result.
 * At each command start Feed first tries a fast loop over whole commands; whatever that loop
 * declines goes through the state machine in FeedByte, which also words the errors. Both paths
 * must accept the same text and update the same figures, so a change to the grammar or the report
 * belongs in both. The first error stops the reading.
 */
#include "plotfile/plot_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "plotfile/regular_file.h"

namespace plotfile {
namespace {

constexpr std::size_t kReadChunkBytes = 256 * 1024;
constexpr std::uint64_t kLargestPositive = 2147483647u;
// One more than the positive limit, since a signed 32-bit value reaches -2147483648 but only
// +2147483647.
constexpr std::uint64_t kLargestNegative = 2147483648u;

// Where the parser stands inside a command.
enum class Expect {
  kPen,                  // before "U" or "D"
  kNumberStart,          // after the letter or the comma
  kDigitAfterMinus,      // after "-"
  kDigitOrDelimiter,     // inside a number that began with 1 to 9
  kDelimiterAfterZero,   // after a number that is just "0"
};

// All the state that lasts between two calls of Feed, so a command may be split anywhere between
// pieces.
struct Parser {
  PlotReadOptions options;
  PlotReadResult result;
  Expect expect = Expect::kPen;
  bool failed = false;
  // Bytes accepted so far, which makes it the position of the next byte and, on failure, of the
  // offending one.
  std::uint64_t offset = 0;
  // The command being read.
  Pen pen = Pen::kUp;
  bool readingY = false;
  bool negative = false;
  // Kept without its sign and in 64 bits, so that 2147483648 can be held until EndNumber applies
  // the minus.
  std::uint64_t magnitude = 0;
  std::int32_t x = 0;
  // The point the pen stands at after the last command.
  std::int32_t lastX = 0;
  std::int32_t lastY = 0;
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

const char* DelimiterText(const Parser& parser) { return parser.readingY ? "';'" : "','"; }
char Delimiter(const Parser& parser) { return parser.readingY ? ';' : ','; }

// Words what the current state would accept. It has to be called before the state changes, and its
// cases must match those of FeedByte.
std::string Expected(const Parser& parser) {
  switch (parser.expect) {
    case Expect::kPen:
      return parser.result.report.commandCount == 0 ? "'U' (the first command lifts the pen)"
                                                    : "'U' or 'D'";
    case Expect::kNumberStart:
      return "a digit or '-'";
    case Expect::kDigitAfterMinus:
      return "a digit from 1 to 9 (no \"-0\", no leading zeros)";
    case Expect::kDigitOrDelimiter:
      return std::string("a digit or ") + DelimiterText(parser);
    case Expect::kDelimiterAfterZero:
      return std::string(DelimiterText(parser)) + " (no leading zeros)";
  }
  return "";
}

std::string DescribeByte(unsigned char c) {
  static const char kHex[] = "0123456789abcdef";
  std::string code = std::string("0x") + kHex[c >> 4] + kHex[c & 0xf];
  if (c >= 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "' (" + code + ")";
  return "byte " + code;
}

// Leaves the offset where it is, at the byte that was refused. Figures of the commands completed
// before it stay in the report.
void Fail(Parser& parser, std::string expected, std::string found) {
  parser.failed = true;
  parser.result.ok = false;
  parser.result.error = PlotError{parser.offset, std::move(expected), std::move(found)};
}

inline void ExtendBounds(bool* hasBounds, PlotBox* box, std::int32_t x, std::int32_t y) {
  // The first point becomes the whole box; starting from zeros would wrongly draw the origin into
  // the bounds.
  if (!*hasBounds) {
    *hasBounds = true;
    *box = PlotBox{x, y, x, y};
    return;
  }
  box->minX = std::min(box->minX, x);
  box->minY = std::min(box->minY, y);
  box->maxX = std::max(box->maxX, x);
  box->maxY = std::max(box->maxY, y);
}

// The command into the list, while the list has room; past it, the result says it was cut.
inline void KeepCommand(Parser& parser, Pen pen, std::int32_t x, std::int32_t y) {
  if (!parser.options.keepCommands) return;
  if (parser.result.commands.size() < parser.options.maxKeptCommands) {
    parser.result.commands.push_back({pen, x, y});
  } else {
    parser.result.commandsCut = true;
  }
}

// Books a finished command. The length must be added before lastX and lastY move on to the new
// point, and the bounds take in pen-up moves as well as pen-down ones.
void AddCommand(Parser& parser, std::int32_t y) {
  PlotReport& report = parser.result.report;
  if (parser.pen == Pen::kDown) {
    if (parser.options.measure) {
      // Subtracted as doubles, because the distance between two 32-bit coordinates can overflow 32
      // bits.
      const double dx = static_cast<double>(parser.x) - static_cast<double>(parser.lastX);
      const double dy = static_cast<double>(y) - static_cast<double>(parser.lastY);
      report.penDownLengthUnits += std::sqrt(dx * dx + dy * dy);
    }
    ++report.penDownCount;
  } else {
    ++report.penUpCount;
  }
  ++report.commandCount;
  if (parser.options.measure) ExtendBounds(&report.hasBounds, &report.boundsUnits, parser.x, y);
  parser.lastX = parser.x;
  parser.lastY = y;
  KeepCommand(parser, parser.pen, parser.x, y);
}

// Called at a delimiter: the first number of a command is stored as x, the second completes the
// command.
void EndNumber(Parser& parser) {
  std::int64_t value = parser.negative ? -static_cast<std::int64_t>(parser.magnitude)
                                       : static_cast<std::int64_t>(parser.magnitude);
  auto number = static_cast<std::int32_t>(value);
  if (!parser.readingY) {
    parser.x = number;
    parser.readingY = true;
    parser.expect = Expect::kNumberStart;
  } else {
    AddCommand(parser, number);
    parser.expect = Expect::kPen;
  }
}

void StartNumber(Parser& parser, bool negative, unsigned digit) {
  parser.negative = negative;
  parser.magnitude = digit;
}

void FeedByte(Parser& parser, unsigned char c) {
  switch (parser.expect) {
    case Expect::kPen:
      if (c == 'U' || (c == 'D' && parser.result.report.commandCount > 0)) {
        // The letter's own code serves as the Pen value, so the enumerators have to keep the codes
        // of 'U' and 'D'.
        parser.pen = static_cast<Pen>(c);
        parser.readingY = false;
        parser.expect = Expect::kNumberStart;
        return;
      }
      break;
    case Expect::kNumberStart:
      if (c == '-') {
        // The digit 0 is only a placeholder: the next state demands 1 to 9 and overwrites it,
        // which rules out "-0".
        StartNumber(parser, true, 0);
        parser.expect = Expect::kDigitAfterMinus;
        return;
      }
      if (IsDigit(c)) {
        StartNumber(parser, false, c - '0');
        parser.expect = c == '0' ? Expect::kDelimiterAfterZero : Expect::kDigitOrDelimiter;
        return;
      }
      break;
    case Expect::kDigitAfterMinus:
      if (c >= '1' && c <= '9') {
        parser.magnitude = c - '0';
        parser.expect = Expect::kDigitOrDelimiter;
        return;
      }
      break;
    case Expect::kDigitOrDelimiter:
      if (IsDigit(c)) {
        std::uint64_t next = parser.magnitude * 10 + (c - '0');
        // Checked before the digit is stored. After 214748364 an 8 gives 2147483648, which is
        // refused for a positive number and accepted after a minus.
        if (next > (parser.negative ? kLargestNegative : kLargestPositive)) {
          Fail(parser,
               std::string(DelimiterText(parser)) +
                   " (more digits would leave the signed 32-bit range)",
               DescribeByte(c));
          return;
        }
        parser.magnitude = next;
        return;
      }
      if (c == Delimiter(parser)) {
        EndNumber(parser);
        return;
      }
      break;
    case Expect::kDelimiterAfterZero:
      if (c == Delimiter(parser)) {
        EndNumber(parser);
        return;
      }
      break;
  }
  Fail(parser, Expected(parser), DescribeByte(c));
}

// The longest command: "U", two numbers of a minus sign and ten digits, "," and ";".
constexpr std::size_t kLongestCommand = 25;
constexpr int kMostDigits = 10;

// A number as the format writes it, from p[*at], ending before its delimiter; the bytes are
// there for the longest command. False for anything else, which the byte-by-byte parser then
// takes over and names.
inline bool ReadWellFormedNumber(const char* p, std::size_t* at, std::int32_t* value) {
  std::size_t k = *at;
  const bool negative = p[k] == '-';
  if (negative) ++k;
  // A byte below '0' wraps round to a huge unsigned value, so the single test against 9 rejects
  // bytes on both sides of the digits.
  const unsigned first = static_cast<unsigned char>(p[k]) - static_cast<unsigned>('0');
  // Ends after the lone zero; in "01" the caller then finds '1' instead of a delimiter and stops.
  if (first == 0) {
    if (negative) return false;
    *value = 0;
    *at = k + 1;
    return true;
  }
  if (first > 9) return false;
  std::uint64_t magnitude = first;
  int digits = 1;
  for (++k;; ++k) {
    const unsigned digit = static_cast<unsigned char>(p[k]) - static_cast<unsigned>('0');
    if (digit > 9) break;
    // Ten digits cannot overflow 64 bits, so the range test can wait until after the loop. The cap
    // also keeps the reads within the longest command.
    if (++digits > kMostDigits) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (magnitude > (negative ? kLargestNegative : kLargestPositive)) return false;
  *value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
  *at = k;
  return true;
}

// Whole well-formed commands from the start of the n bytes, counted as the byte-by-byte parser
// would count them, in one tight loop with the figures in locals; gives the length they take.
// It stops before anything else (and within the last kLongestCommand bytes of a piece, where a
// command may go on in the next), which the byte-by-byte parser then takes over and names.
template <bool kMeasure>
std::size_t ReadWellFormedCommands(Parser& parser, const char* p, std::size_t n) {
  if (n < kLongestCommand) return 0;
  PlotReport& report = parser.result.report;
  std::uint64_t commands = report.commandCount;
  std::uint64_t downs = report.penDownCount;
  double length = report.penDownLengthUnits;
  std::int32_t lastX = parser.lastX;
  std::int32_t lastY = parser.lastY;
  bool hasBounds = report.hasBounds;
  PlotBox box = report.boundsUnits;
  Pen pen = parser.pen;
  std::int32_t x = parser.x;
  std::size_t at = 0;
  // With this many bytes left, no read inside the loop needs a bounds check of its own.
  while (n - at >= kLongestCommand) {
    const char letter = p[at];
    // Tests the running local count, so a 'D' is accepted right after a first 'U' read in this
    // same call.
    if (letter != 'U' && !(letter == 'D' && commands > 0)) break;
    std::size_t k = at + 1;
    std::int32_t nextX = 0;
    std::int32_t nextY = 0;
    if (!ReadWellFormedNumber(p, &k, &nextX) || p[k] != ',') break;
    ++k;
    if (!ReadWellFormedNumber(p, &k, &nextY) || p[k] != ';') break;
    // Nothing is recorded until the whole command has matched, so a break above leaves the figures
    // as they were at the command's start, from where FeedByte reads it again.
    pen = static_cast<Pen>(letter);
    x = nextX;
    if (letter == 'D') {
      if (kMeasure) {
        const double dx = static_cast<double>(nextX) - static_cast<double>(lastX);
        const double dy = static_cast<double>(nextY) - static_cast<double>(lastY);
        length += std::sqrt(dx * dx + dy * dy);
      }
      ++downs;
    }
    ++commands;
    if (kMeasure) ExtendBounds(&hasBounds, &box, nextX, nextY);
    lastX = nextX;
    lastY = nextY;
    KeepCommand(parser, pen, nextX, nextY);
    at = k + 1;
  }
  // Must come before the two counts below are overwritten. If the report held 3 commands with 1
  // down and the locals now say 10 and 6, then 7 are new, 5 of them down, and 2 are added here.
  report.penUpCount += (commands - report.commandCount) - (downs - report.penDownCount);
  report.commandCount = commands;
  report.penDownCount = downs;
  report.penDownLengthUnits = length;
  report.hasBounds = hasBounds;
  report.boundsUnits = box;
  parser.lastX = lastX;
  parser.lastY = lastY;
  parser.pen = pen;
  parser.x = x;
  return at;
}

// Advances the offset and the index together. When the fast loop takes nothing, one byte goes to
// FeedByte, which either moves on or fails, so the loop always ends.
void Feed(Parser& parser, const char* bytes, std::size_t count) {
  // Bytes past the limit are refused at the limit's offset.
  const std::uint64_t room = parser.options.maxBytes - parser.offset;
  // With a limit of 100, an offset of 90 and 20 bytes given, 10 are parsed and the error falls at
  // offset 100. As no more than the room is taken, the offset cannot pass the limit and the
  // subtraction above cannot wrap.
  const std::size_t allowed = room < count ? static_cast<std::size_t>(room) : count;
  std::size_t i = 0;
  while (i < allowed && !parser.failed) {
    if (parser.expect == Expect::kPen) {
      const std::size_t used = parser.options.measure ? ReadWellFormedCommands<true>(parser, bytes + i, allowed - i)
                                                      : ReadWellFormedCommands<false>(parser, bytes + i, allowed - i);
      if (used > 0) {
        i += used;
        parser.offset += used;
        continue;
      }
    }
    FeedByte(parser, static_cast<unsigned char>(bytes[i]));
    if (!parser.failed) {
      ++parser.offset;
      ++i;
    }
  }
  // A grammar error within the allowed bytes takes precedence over the size limit.
  if (!parser.failed && allowed < count) {
    Fail(parser,
         "the end of the file (a plot file has at most " + std::to_string(parser.options.maxBytes) + " bytes)",
         "more bytes");
  }
}

PlotReadResult Finish(Parser& parser) {
  if (!parser.failed) {
    // Only a command boundary is a valid end, so "U1,2" without its ';' fails here, while empty
    // input passes with no commands.
    if (parser.expect != Expect::kPen) {
      Fail(parser, Expected(parser), "the end of the file");
    } else {
      parser.result.ok = true;
    }
  }
  PlotReport& report = parser.result.report;
  // After a failure this counts just the bytes before the refused one.
  report.byteCount = parser.offset;
  report.penDownLengthMm = report.penDownLengthUnits / kPlotterUnitsPerMm;
  if (report.hasBounds) {
    const PlotBox& box = report.boundsUnits;
    report.boundsMm = PlotBoxMm{box.minX / kPlotterUnitsPerMm, box.minY / kPlotterUnitsPerMm,
                                box.maxX / kPlotterUnitsPerMm, box.maxY / kPlotterUnitsPerMm};
  }
  // Empties the parser's result, so Finish can be called only once for each parser.
  return std::move(parser.result);
}

}  // namespace

PlotReadResult ReadPlotText(std::string_view text, const PlotReadOptions& options) {
  Parser parser;
  parser.options = options;
  Feed(parser, text.data(), text.size());
  return Finish(parser);
}

PlotReadResult ReadPlotStream(std::FILE* stream, const PlotReadOptions& options) {
  Parser parser;
  parser.options = options;
  if (stream == nullptr) {
    Fail(parser, "an open stream", "none");
    return Finish(parser);
  }
  std::vector<char> chunk(kReadChunkBytes);
  while (!parser.failed) {
    std::size_t count = std::fread(chunk.data(), 1, chunk.size(), stream);
    Feed(parser, chunk.data(), count);
    // fread gives less than asked only at the end or on an error, which ferror tells apart. A file
    // that exactly fills its last chunk takes one more read of 0 bytes, which Feed ignores.
    if (count < chunk.size()) {
      if (!parser.failed && std::ferror(stream)) {
        Fail(parser, "more bytes or the end of the file", "a read error");
      }
      break;
    }
  }
  return Finish(parser);
}

// Owns the stream between opening and closing it; a file that could not be opened is reported as
// an error at byte 0 with the reason from the open.
PlotReadResult ReadPlotFile(const std::string& path, const PlotReadOptions& options) {
  RegularFile file = OpenRegularFile(path, Links::kRefused);
  if (file.stream == nullptr) {
    PlotReadResult result;
    result.error = PlotError{0, "a readable file at " + path, file.why};
    return result;
  }
  PlotReadResult result = ReadPlotStream(file.stream, options);
  std::fclose(file.stream);
  return result;
}

std::string DescribePlotError(const PlotError& error) {
  return "byte " + std::to_string(error.offset) + ": expected " + error.expected + ", found " +
         error.found;
}

}  // namespace plotfile
