// How far a piece of a cubic curve strays from the straight run between its two ends.
#ifndef HOSTSIM_FLATTEN_CHORD_DEVIATION_H
#define HOSTSIM_FLATTEN_CHORD_DEVIATION_H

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
  // chord, or the chord has no length) a tight upper bound.
  double distance;
  // The piece's parameter u where that distance is reached: the natural place to split.
  double farthestAt;
};

ChordDeviation MeasureChordDeviation(const CurvePiece& piece);

// A quick test without roots, square roots or division: true only when the piece is surely
// within `tolerance` of its chord. Most pieces that fit pass it; for the rest, measure. It
// squares products of coordinates twice over: keep coordinates within +-1e30 and the chord
// no shorter than 1e-50, where that neither overflows nor vanishes.
inline bool PieceSurelyWithin(const CurvePiece& piece, double tolerance) {
  constexpr double kThird = 1.0 / 3.0;
  const double chordX = piece.endX - piece.startX;
  const double chordY = piece.endY - piece.startY;
  const double chordSq = chordX * chordX + chordY * chordY;
  const double along1 = (chordX * piece.startDx + chordY * piece.startDy) * kThird;
  const double along2 = chordSq - (chordX * piece.endDx + chordY * piece.endDy) * kThird;
  // With the names of chord_deviation.cpp, and a, b times the chord length:
  // |p| <= 3/4 (|m| + e^2 / (2 |m|)), since e v <= e^2 / (2 |m|) + |m| v^2 / 2 and
  // (1 - v^2) (1 + v^2 / 2) <= 1. Near the tolerance, where it matters, e is small beside m and
  // the bound is close to exact.
  const double across1 = (chordX * piece.startDy - chordY * piece.startDx) * kThird;
  const double across2 = (chordY * piece.endDx - chordX * piece.endDy) * kThird;
  const double meanSq = 0.25 * (across1 + across2) * (across1 + across2);
  const double halfSq = 0.25 * (across2 - across1) * (across2 - across1);
  const double boundTimesMean = meanSq + 0.5 * halfSq;
  return along1 >= 0.0 && along1 <= chordSq && along2 >= 0.0 && along2 <= chordSq &&
         0.5625 * boundTimesMean * boundTimesMean <= tolerance * tolerance * chordSq * meanSq;
}

}  // namespace hostsim

#endif
