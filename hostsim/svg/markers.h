// Where a shape's markers go: its vertices, the direction of the path at each, and the
// placement of a marker's content there (free of any XML; the import draws the content).
//
// Every end of a segment is a vertex, and so is every subpath's start: the path's first
// vertex takes marker-start, its last marker-end, every other one marker-mid. The direction
// at a vertex is that of the path going in and coming out: the bisector of the two where
// both exist (a vertex inside a subpath, or where a closed subpath closes), the one that
// exists at an open end. A curve's direction at an end is that of its first handle that
// differs from the end point; a segment of no length takes the direction its subpath arrived
// with before it, or else the one it leaves with after it. A step after a close starts a
// subpath of its own at the closed one's start.
#ifndef HOSTSIM_SVG_MARKERS_H
#define HOSTSIM_SVG_MARKERS_H

#include <string>
#include <vector>

#include "hostsim/svg/svg_geometry.h"

namespace hostsim {
namespace svg {

enum class MarkerPosition { kStart, kMid, kEnd };

struct MarkerVertex {
  MarkerPosition position;
  Point2 at;
  double degrees;  // the path's direction there, from the x axis towards the y axis
};

// The vertices of a path's steps (in its own user space), in order. A step marked in
// `continued` is a piece of a longer segment (an arc drawn as several curves), whose end is
// no vertex.
std::vector<MarkerVertex> MarkerVertices(const PathSteps& steps, const std::vector<bool>& continued = {});

// A marker's orient: along the path, along it but reversed at the start, or a fixed angle.
struct MarkerOrient {
  enum Kind { kAngle, kAuto, kAutoStartReverse } kind = kAngle;
  double degrees = 0;
};

// "auto", "auto-start-reverse", or an angle (a number, in deg, grad, rad or turn); false for
// anything else (which renderers take as 0).
bool ParseMarkerOrient(const std::string& text, MarkerOrient* out);

// The rotation of the marker at the vertex, in degrees.
double MarkerRotation(const MarkerOrient& orient, const MarkerVertex& vertex);

// The marker's space at the vertex, within the path's user space: moved to the vertex,
// turned by the rotation and scaled (by the stroke width for markerUnits strokeWidth, 1 for
// userSpaceOnUse). The marker's viewBox and refX/refY come inside this.
Affine MarkerPlacement(Point2 at, double degrees, double scale);

}  // namespace svg
}  // namespace hostsim

#endif
