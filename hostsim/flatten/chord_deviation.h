// How far a piece of a cubic curve strays from the straight run between its two ends.
#ifndef HOSTSIM_FLATTEN_CHORD_DEVIATION_H
#define HOSTSIM_FLATTEN_CHORD_DEVIATION_H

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

ChordDeviation MeasureChordDeviation(const CurvePiece& piece);

}  // namespace hostsim

#endif
