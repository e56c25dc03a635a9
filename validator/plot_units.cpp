/*
 * Turns coordinates into plot units by truncation, and units back into the cell of coordinates
 * they cover.
 */
#include "validator/plot_units.h"

#include <cmath>

#include "validator/interface_facts.h"

namespace validator {

bool ExpectedUnits(Real coordinate, int32_t* units) {
  const double value = static_cast<double>(coordinate) / facts::kPointsPerMm * facts::kUnitsPerMm;
  if (!std::isfinite(value)) return false;
  const double truncated = std::trunc(value);
  if (truncated < -2147483648.0 || truncated > 2147483647.0) return false;
  *units = static_cast<int32_t>(truncated);
  return true;
}

UnitCell CellOf(int32_t units) {
  const double unit = facts::kPointsPerUnit;
  const double value = static_cast<double>(units) * unit;
  // Truncation gives 0 a cell of double width, from -1 to 1 unit; 3 covers 3 to 4, and -3 covers
  // -4 to -3.
  if (units == 0) return UnitCell{0.0, unit};
  return UnitCell{units > 0 ? value + unit / 2 : value - unit / 2, unit / 2};
}

}  // namespace validator
