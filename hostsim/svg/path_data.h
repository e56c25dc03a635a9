// The path data of SVG (a path element's d attribute), read in one pass without copies.
//
// The grammar is the one the rest of the SVG import reads with SVG++'s rules, and this reader
// takes exactly the same texts and gives exactly the same numbers:
// - blanks (space, tab, line feed, carriage return, vertical tab, form feed) may stand before
//   any command letter, number, comma or flag; a comma may stand between two numbers of a
//   command and between its argument groups, never after a command letter, before the next
//   command or at the end;
// - the data is empty or begins with M or m; the arguments after a moveto are linetos of the
//   same kind; a command letter is followed by one or more argument groups (Z and z by none);
// - numbers: an optional sign, digits with an optional fraction or a fraction alone (".5";
//   no trailing dot, "1.", but after more than 17 integer digits, where the real parser no
//   longer looks at the fraction), an optional exponent (e or E, an optional sign, digits). An
//   "e" without digits ends the number before it (and the data then fails on the "e"). The
//   radii of an arc take no sign at all; its two flags are the single characters 0 and 1, so
//   that "a1 1 0 00 1 1" has the flags 0 and 0 and the end point (1, 1);
// - a number's value is its significant digits (at most 17 of its integer part, the rest
//   counted as a power of ten) scaled by a power of ten, as Boost.Spirit's real parser computes
//   it; a number whose power of ten is past 308 (or far below -307) does not parse.
// Anything else fails the whole data, wherever it stands.
//
// The events are the grammar's own, as the text gives them: relative or absolute, horizontal
// and vertical lines, the smooth curves (S, T) with the points they give. What they mean (the
// current point, the reflected control points) is the caller's to work out.
#ifndef HOSTSIM_SVG_PATH_DATA_H
#define HOSTSIM_SVG_PATH_DATA_H
#include <cstddef>
#include <string>
#include <string_view>

namespace hostsim::svg {

class PathDataEvents {
 public:
  virtual void MoveTo(double x, double y, bool relative) = 0;
  virtual void LineTo(double x, double y, bool relative) = 0;
  virtual void LineAlong(double coordinate, bool horizontal, bool relative) = 0;
  virtual void CubicTo(double x1, double y1, double x2, double y2, double x, double y, bool relative) = 0;
  virtual void SmoothCubicTo(double x2, double y2, double x, double y, bool relative) = 0;
  virtual void QuadraticTo(double x1, double y1, double x, double y, bool relative) = 0;
  virtual void SmoothQuadraticTo(double x, double y, bool relative) = 0;
  virtual void ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
                     bool relative) = 0;
  virtual void ClosePath() = 0;

 protected:
  ~PathDataEvents() = default;
};

// False when the text is not path data; the events given before the fault stand (the caller
// refuses the element).
bool ParsePathData(std::string_view text, PathDataEvents& events);

// For a message about text that is not path data: where it goes wrong, with the data around
// that place (cut short in a long text), as in `at character 12 of 12 ('X'): "M 0 0 L 10 X"`
// or `at its end, which comes too early: "M 1 2 L 3"`. Empty when the text is path data.
std::string PathDataFault(std::string_view text);

// One number of path data at the start of the text (a coordinate when signed, an arc's radius
// when not): its length, or 0 when none is there.
std::size_t ParsePathNumber(std::string_view text, bool signedNumber, double* value);

}  // namespace hostsim::svg

#endif
