// A cubic curve in power form, and its points with their derivatives: what the flattener's
// parts share.
#ifndef HOSTSIM_FLATTEN_CUBIC_FORM_H
#define HOSTSIM_FLATTEN_CUBIC_FORM_H

namespace hostsim {
namespace flattening {

// B(t) = a + b t + c t^2 + d t^3.
struct Cubic {
  double ax, ay, bx, by, cx, cy, dx, dy;
};

// A point of the curve with its derivative there.
struct CurvePoint {
  double t, x, y, dx, dy;
};

inline Cubic PowerForm(const double (&x)[4], const double (&y)[4]) {
  return Cubic{x[0],
               y[0],
               3.0 * (x[1] - x[0]),
               3.0 * (y[1] - y[0]),
               3.0 * (x[2] - 2.0 * x[1] + x[0]),
               3.0 * (y[2] - 2.0 * y[1] + y[0]),
               x[3] - 3.0 * x[2] + 3.0 * x[1] - x[0],
               y[3] - 3.0 * y[2] + 3.0 * y[1] - y[0]};
}

inline CurvePoint Evaluate(const Cubic& k, double t) {
  return CurvePoint{t,
                    k.ax + t * (k.bx + t * (k.cx + t * k.dx)),
                    k.ay + t * (k.by + t * (k.cy + t * k.dy)),
                    k.bx + t * (2.0 * k.cx + 3.0 * t * k.dx),
                    k.by + t * (2.0 * k.cy + 3.0 * t * k.dy)};
}

}  // namespace flattening
}  // namespace hostsim

#endif
