// The piece Q(u) with control points Q0..Q3 differs from the point L(u) = Q0 + u (Q3 - Q0) of
// its chord by
//   Q(u) - L(u) = 3 u (1 - u) ((1 - u) d1 + u d2),
//   d1 = Q1 - (2 Q0 + Q3) / 3,  d2 = Q2 - (Q0 + 2 Q3) / 3.
// Split along and across the chord, both parts are cubic polynomials in u, so their extremes on
// [0, 1] come from a quadratic equation: the distance to the chord line is found exactly, and so
// is how far the piece runs past either end of the chord.
#include "hostsim/flatten/chord_deviation.h"

#include <algorithm>
#include <cmath>

namespace hostsim {
namespace {

struct UnitRange {
  double min, argMin, max, argMax;
};

// Extremes over u in [0, 1] of g(u) = k1 u + k2 u^2 + k3 u^3.
UnitRange RangeOnUnitInterval(double k1, double k2, double k3) {
  UnitRange range{0.0, 0.0, 0.0, 0.0};
  auto consider = [&](double u) {
    if (!(u > 0.0 && u <= 1.0)) return;
    const double g = u * (k1 + u * (k2 + u * k3));
    if (g < range.min) {
      range.min = g;
      range.argMin = u;
    }
    if (g > range.max) {
      range.max = g;
      range.argMax = u;
    }
  };
  consider(1.0);
  // g'(u) = k1 + 2 k2 u + 3 k3 u^2, solved without cancellation.
  const double a = 3.0 * k3;
  const double b = 2.0 * k2;
  const double c = k1;
  if (a == 0.0) {
    if (b != 0.0) consider(-c / b);
    return range;
  }
  const double discriminant = b * b - 4.0 * a * c;
  if (discriminant < 0.0) return range;
  const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
  if (q == 0.0) return range;  // b and c are 0: the only stationary point is u = 0
  consider(q / a);
  consider(c / q);
  return range;
}

double LargerMagnitude(const UnitRange& range, double* at) {
  if (range.max >= -range.min) {
    *at = range.argMax;
    return range.max;
  }
  *at = range.argMin;
  return -range.min;
}

}  // namespace

// The piece runs past an end of its chord, or the chord has no length: the distance across the
// chord and the overshoot along it are found separately and combined, or, whatever the chord,
// |Q(u) - L(u)| <= 3/4 max(|d1|, |d2|) with L(u) on the chord segment; the smaller bound holds.
ChordDeviation MeasureOvershootingPiece(const CurvePiece& piece) {
  const double chordX = piece.endX - piece.startX;
  const double chordY = piece.endY - piece.startY;
  const double chordSq = chordX * chordX + chordY * chordY;
  const double lead1X = piece.startDx / 3.0;
  const double lead1Y = piece.startDy / 3.0;
  const double lead2X = piece.endDx / 3.0;
  const double lead2Y = piece.endDy / 3.0;
  const double d1X = lead1X - chordX / 3.0;
  const double d1Y = lead1Y - chordY / 3.0;
  const double d2X = chordX / 3.0 - lead2X;
  const double d2Y = chordY / 3.0 - lead2Y;
  const double vectorBound = 0.75 * std::sqrt(std::max(d1X * d1X + d1Y * d1Y, d2X * d2X + d2Y * d2Y));
  if (!(chordSq > 0.0)) return ChordDeviation{vectorBound, 0.5};

  const double chord = std::sqrt(chordSq);
  // Across the chord: d1 and d2 measured along the chord's normal.
  const double across1 = (chordX * lead1Y - chordY * lead1X) / chord;
  const double across2 = -(chordX * lead2Y - chordY * lead2X) / chord;
  const UnitRange acrossRange =
      RangeOnUnitInterval(3.0 * across1, 3.0 * across2 - 6.0 * across1, 3.0 * (across1 - across2));
  double acrossAt = 0.5;
  const double acrossMax = LargerMagnitude(acrossRange, &acrossAt);
  // Along the chord: w(u) = u chord + 3 u (1 - u) ((1 - u) t1 + u t2), t1 and t2 the parts of d1
  // and d2 along the chord; the piece overshoots where w leaves [0, chord].
  const double along1 = (chordX * lead1X + chordY * lead1Y) / chord;
  const double along2 = chord - (chordX * lead2X + chordY * lead2Y) / chord;
  const double tangent1 = along1 - chord / 3.0;
  const double tangent2 = along2 - 2.0 * chord / 3.0;
  const UnitRange alongRange = RangeOnUnitInterval(chord + 3.0 * tangent1, 3.0 * tangent2 - 6.0 * tangent1,
                                                   3.0 * (tangent1 - tangent2));
  const double pastEnd = alongRange.max - chord;
  const double beforeStart = -alongRange.min;
  const double overshoot = std::max(0.0, std::max(pastEnd, beforeStart));
  const double combined = std::sqrt(acrossMax * acrossMax + overshoot * overshoot);
  double combinedAt = acrossAt;
  if (overshoot > acrossMax) combinedAt = pastEnd >= beforeStart ? alongRange.argMax : alongRange.argMin;
  if (combined <= vectorBound) return ChordDeviation{combined, combinedAt};
  return ChordDeviation{vectorBound, combinedAt};
}

}  // namespace hostsim
