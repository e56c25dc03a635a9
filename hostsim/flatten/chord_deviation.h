// How far a piece of a cubic curve strays from the straight run between its two ends.
#ifndef HOSTSIM_FLATTEN_CHORD_DEVIATION_H
#define HOSTSIM_FLATTEN_CHORD_DEVIATION_H

#include <algorithm>
#include <cmath>

namespace hostsim {

// A piece of a cubic, given by its ends: the two points and the derivatives there with respect
// to the piece's own parameter u in [0, 1] (the curve's derivative times the piece's width in
// the curve's parameter). Point and derivative at both ends fix the cubic piece completely.
struct CurvePiece {
  double startX, startY, startDx, startDy;
  double endX, endY, endDx, endDy;
};

struct ChordDeviation {
  // The largest distance of the piece from the chord segment. Exact when the whole piece
  // projects onto the chord (the usual case); otherwise (the piece overshoots an end of its
  // chord, or the chord has no length) an upper bound near it.
  double distance;
  // The piece's parameter u where that distance is reached: the natural place to split.
  double farthestAt;
};

// The piece overshoots an end of its chord, or the chord has no length.
ChordDeviation MeasureOvershootingPiece(const CurvePiece& piece);

// Inline: it is the flattener's inner measure, called for most runs of an awkward curve.
inline ChordDeviation MeasureChordDeviation(const CurvePiece& piece) {
  constexpr double kThird = 1.0 / 3.0;
  const double chordX = piece.endX - piece.startX;
  const double chordY = piece.endY - piece.startY;
  const double chordSq = chordX * chordX + chordY * chordY;
  // Q1 - Q0 and Q3 - Q2.
  const double lead1X = piece.startDx * kThird;
  const double lead1Y = piece.startDy * kThird;
  const double lead2X = piece.endDx * kThird;
  const double lead2Y = piece.endDy * kThird;
  // Where Q1 and Q2 fall along the chord, in units of chord length squared.
  const double along1 = chordX * lead1X + chordY * lead1Y;
  const double along2 = chordSq - (chordX * lead2X + chordY * lead2Y);
  if (chordSq > 0.0 && along1 >= 0.0 && along1 <= chordSq && along2 >= 0.0 && along2 <= chordSq) {
    // The control polygon, and with it the piece, projects inside the chord: the distance to the
    // chord segment is the distance to its line, |p(u)| with p(u) = 3 u (1 - u) ((1 - u) a + u b)
    // and a, b the parts of d1, d2 across the chord (here both times the chord length).
    // With v = 2u - 1, m = (a + b) / 2, e = (b - a) / 2: p = 3/4 (1 - v^2) (m + e v), whose
    // stationary points solve 3 e v^2 + 2 m v - e = 0. One root lies within |v| <= 1/sqrt(3),
    // on the side of the larger hump; the other, -1 / (3 v), only counts inside [-1, 1] (an S-shaped
    // piece), and clamped to +-1 it gives p = 0.
    const double across1 = chordX * lead1Y - chordY * lead1X;
    const double across2 = chordY * lead2X - chordX * lead2Y;
    const double mean = 0.5 * (across1 + across2);
    const double half = 0.5 * (across2 - across1);
    const double scale = mean + std::copysign(std::sqrt(mean * mean + 3.0 * half * half), mean);
    const double chord = std::sqrt(chordSq);
    if (scale == 0.0) return ChordDeviation{0.0, 0.5};
    // The far root is -1 / (3 near root), taken straight from half and scale so that the two
    // divisions need not wait for each other.
    const double nearRoot = half / scale;
    const double farRoot = std::min(1.0, std::max(-1.0, -kThird * scale / half));
    const double nearValue = std::fabs(0.75 * (1.0 - nearRoot * nearRoot) * (mean + half * nearRoot));
    const double farValue = std::fabs(0.75 * (1.0 - farRoot * farRoot) * (mean + half * farRoot));
    const bool nearWins = nearValue >= farValue;
    return ChordDeviation{(nearWins ? nearValue : farValue) / chord,
                          0.5 * ((nearWins ? nearRoot : farRoot) + 1.0)};
  }
  return MeasureOvershootingPiece(piece);
}



}  // namespace hostsim

#endif
