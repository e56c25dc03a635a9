// The plot range: the host coordinates that have a plot command. The module writes a
// coordinate, a 32-bit float in points, as its value in plotter units of 1/40 mm: widened to
// double, divided by 2.835, times 40, truncated toward zero into a signed 32-bit integer. A
// coordinate whose value leaves 32 bits, or that is not a number, has no command, so every
// reader of drawings refuses it before the module could meet it.
#ifndef HOSTSIM_DOCUMENT_PLOT_RANGE_H
#define HOSTSIM_DOCUMENT_PLOT_RANGE_H

namespace hostsim {

constexpr double kPlotPointsPerMillimetre = 2.835;
constexpr double kPlotUnitsPerMillimetre = 40.0;

// Whether a coordinate as the document holds it converts, by the module's own steps and in
// their order. Truncation keeps every value strictly between these bounds in 32 bits; NaN
// compares false and so has no command.
constexpr bool HasPlotCommand(float points) {
  const double units = static_cast<double>(points) / kPlotPointsPerMillimetre * kPlotUnitsPerMillimetre;
  return units > -2147483649.0 && units < 2147483648.0;
}

// The largest coordinate that converts, either way: 152,202,896 points (about 53.7 km). The
// next float up, 152,202,912 points, would be 2,147,483,766 plotter units.
constexpr float kLargestPlotCoordinate = 152202896.0f;
static_assert(HasPlotCommand(kLargestPlotCoordinate) && HasPlotCommand(-kLargestPlotCoordinate), "the edge converts");
static_assert(!HasPlotCommand(152202912.0f) && !HasPlotCommand(-152202912.0f), "the next float does not");

// Whether a coordinate read as a double (from a file, a command line, a transform) converts
// once it is stored as the nearest float, as the document stores it: up to 152,202,903.99...
// points, which still rounds down to the largest coordinate. NaN and infinities do not.
constexpr bool InPlotRange(double points) {
  const double magnitude = points < 0 ? -points : points;
  // Far outside the range a double may not fit a float at all: refused before it is narrowed.
  if (!(magnitude <= 2.0 * kLargestPlotCoordinate)) return false;
  return HasPlotCommand(static_cast<float>(points));
}

}  // namespace hostsim

#endif
