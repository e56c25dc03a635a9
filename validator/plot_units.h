// Plotter units as the plot format defines them, worked out on the validator's side: a host
// coordinate (a 32-bit float, in points) widened to double, divided by 2.835, multiplied by 40
// and truncated toward zero; and back again, the stretch of points that gives a number.
#ifndef VALIDATOR_PLOT_UNITS_H
#define VALIDATOR_PLOT_UNITS_H

#include <cstdint>

#include "host/types.h"

namespace validator {

// The command's number for the coordinate; false when it has none in 32 bits (NaN, infinite,
// or beyond about 152,202,903 points either way).
bool ExpectedUnits(Real coordinate, int32_t* units);

// The points that truncate to a number: [u, u + 1) units above zero, (u - 1, u] below, and
// (-1, 1) for 0. The centre stands for the number; the reach is the farthest any of those
// points lies from the centre along one axis.
struct UnitCell {
  double centre;  // points
  double reach;   // points
};
UnitCell CellOf(int32_t units);

}  // namespace validator

#endif
