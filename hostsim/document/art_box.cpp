#include "hostsim/document/art_box.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace {

void Extend(ArtBox* box, double x, double y) {
  if (box->empty) {
    *box = ArtBox{false, x, y, x, y};
    return;
  }
  box->minX = std::min(box->minX, x);
  box->minY = std::min(box->minY, y);
  box->maxX = std::max(box->maxX, x);
  box->maxY = std::max(box->maxY, y);
}

double CubicAt(double p0, double p1, double p2, double p3, double t) {
  const double u = 1.0 - t;
  return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// The parameters in (0, 1) where one coordinate of the cubic turns: the roots of its
// derivative, a t^2 + b t + c.
int TurningPoints(double p0, double p1, double p2, double p3, double turns[2]) {
  const double a = 3.0 * (-p0 + 3.0 * p1 - 3.0 * p2 + p3);
  const double b = 6.0 * (p0 - 2.0 * p1 + p2);
  const double c = 3.0 * (p1 - p0);
  double roots[2];
  int found = 0;
  if (std::fabs(a) < 1e-12 * (std::fabs(b) + std::fabs(c) + 1.0)) {
    if (b != 0.0) roots[found++] = -c / b;
  } else {
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant >= 0.0) {
      const double root = std::sqrt(discriminant);
      roots[found++] = (-b + root) / (2.0 * a);
      roots[found++] = (-b - root) / (2.0 * a);
    }
  }
  int inside = 0;
  for (int i = 0; i < found; ++i) {
    if (roots[i] > 0.0 && roots[i] < 1.0) turns[inside++] = roots[i];
  }
  return inside;
}

// The curve from one segment's anchor, leaving by its out handle, to the next segment's
// anchor, arriving by that one's in handle.
void ExtendByCurve(ArtBox* box, const SegmentRecord& from, const SegmentRecord& to) {
  const double xs[4] = {from.anchor.x, from.out.x, to.in.x, to.anchor.x};
  const double ys[4] = {from.anchor.y, from.out.y, to.in.y, to.anchor.y};
  Extend(box, xs[3], ys[3]);
  double turns[2];
  const int xTurns = TurningPoints(xs[0], xs[1], xs[2], xs[3], turns);
  for (int i = 0; i < xTurns; ++i) {
    Extend(box, CubicAt(xs[0], xs[1], xs[2], xs[3], turns[i]), CubicAt(ys[0], ys[1], ys[2], ys[3], turns[i]));
  }
  const int yTurns = TurningPoints(ys[0], ys[1], ys[2], ys[3], turns);
  for (int i = 0; i < yTurns; ++i) {
    Extend(box, CubicAt(xs[0], xs[1], xs[2], xs[3], turns[i]), CubicAt(ys[0], ys[1], ys[2], ys[3], turns[i]));
  }
}

}  // namespace

ArtBox ArtBoxOf(const Document& document, std::size_t layer) {
  ArtBox box;
  for (const Art* art : document.AllArt()) {
    if (art->type != kPathArt || art->segments.empty()) continue;
    if (layer != kEveryLayer && art->layer != layer) continue;
    const std::vector<SegmentRecord>& segments = art->segments;
    Extend(&box, segments[0].anchor.x, segments[0].anchor.y);
    for (std::size_t i = 1; i < segments.size(); ++i) ExtendByCurve(&box, segments[i - 1], segments[i]);
    if (art->closed && segments.size() > 1) ExtendByCurve(&box, segments.back(), segments.front());
  }
  return box;
}

}  // namespace hostsim
