// A strict reader of the plot file that the module's export writes.
//
// The file is pen commands run together and nothing else: "U<x>,<y>;" lifts the pen and moves
// it to the point, "D<x>,<y>;" draws a straight line to the point. No blanks, no line breaks,
// nothing before the first command or after the last; the first command is a "U". Each
// number is a signed 32-bit decimal as printf's "%ld" prints it: an optional minus sign, no
// plus sign, no leading zeros (except the number 0 itself), never "-0". An empty file is a
// valid plot of nothing. Coordinates are plotter units of 1/40 mm.
//
// The reader takes any bytes without failing on them, and streams: a file is read in pieces,
// and its report counted as it is checked, in one pass, so that memory stays bounded whatever
// the input and however long the file. Only the list of commands, when it is asked for, grows
// with the file, up to a limit of its own.
#ifndef PLOTFILE_PLOT_READER_H
#define PLOTFILE_PLOT_READER_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace plotfile {

inline constexpr double kPlotterUnitsPerMm = 40.0;
// No limit on the file's length by default: the report needs no memory that grows with it.
inline constexpr std::uint64_t kNoPlotByteLimit = ~std::uint64_t{0};
// The list of commands kept by default: 48 MiB of them, far more than a preview can show.
inline constexpr std::uint64_t kDefaultMaxKeptCommands = std::uint64_t{4} << 20;

enum class Pen : char { kUp = 'U', kDown = 'D' };

struct PenCommand {
  Pen pen;
  std::int32_t x;
  std::int32_t y;
};

inline bool operator==(const PenCommand& a, const PenCommand& b) {
  return a.pen == b.pen && a.x == b.x && a.y == b.y;
}

struct PlotBox {
  std::int32_t minX;
  std::int32_t minY;
  std::int32_t maxX;
  std::int32_t maxY;
};

struct PlotBoxMm {
  double minX;
  double minY;
  double maxX;
  double maxY;
};

// Figures of the commands read (of those before the error, when there is one).
struct PlotReport {
  std::uint64_t byteCount = 0;
  std::uint64_t commandCount = 0;
  std::uint64_t penUpCount = 0;
  std::uint64_t penDownCount = 0;
  // Sum of the straight lines drawn with the pen down, each from the point before it.
  double penDownLengthUnits = 0.0;
  double penDownLengthMm = 0.0;
  // The smallest box around every point, pen up or down; none for an empty file.
  bool hasBounds = false;
  PlotBox boundsUnits{};
  PlotBoxMm boundsMm{};
};

// Where and why the file breaks the format: the offset of the first byte that does not fit
// (the file's length when it ends inside a command), what the format wants there, what is
// there instead.
struct PlotError {
  std::uint64_t offset = 0;
  std::string expected;
  std::string found;
};

struct PlotReadResult {
  bool ok = false;
  std::vector<PenCommand> commands;  // empty unless kept; up to the error otherwise
  // The file had more commands than were kept; the report still counts them all.
  bool commandsCut = false;
  PlotReport report;
  PlotError error;  // meaningful when !ok
};

struct PlotReadOptions {
  // A longer input is refused at this offset.
  std::uint64_t maxBytes = kNoPlotByteLimit;
  // Without the list, the reader keeps nothing but the report, whatever the file's length.
  bool keepCommands = true;
  // With it, no more than this many commands are kept (commandsCut tells).
  std::uint64_t maxKeptCommands = kDefaultMaxKeptCommands;
  // Without the measures, the pen-down length and the bounds are not summed (they stay zero
  // and hasBounds false); the file is checked and its commands counted all the same.
  bool measure = true;
};

PlotReadResult ReadPlotText(std::string_view text, const PlotReadOptions& options = {});

// Reads the stream from its current position to its end (or to a read error, which is
// reported at the offset where it happened).
PlotReadResult ReadPlotStream(std::FILE* stream, const PlotReadOptions& options = {});

// Opens the local file and reads it as ReadPlotStream does. It is opened only when it is a
// regular file, and never through a symbolic link: a link, a directory, a device or a FIFO is
// reported as the error at offset 0 (a FIFO without waiting for a writer).
PlotReadResult ReadPlotFile(const std::string& path, const PlotReadOptions& options = {});

// "byte 12: expected ',' or a digit, found ' ' (0x20)".
std::string DescribePlotError(const PlotError& error);

}  // namespace plotfile

#endif
