#include "hostsim/svg/markers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace hostsim {
namespace svg {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Direction {
  double x = 0;
  double y = 0;
  bool known() const { return x != 0 || y != 0; }
};

Direction Between(Point2 from, Point2 to) { return Direction{to.x - from.x, to.y - from.y}; }

// The direction a step leaves its start with, and the one it arrives with: for a curve, that
// of its first handle apart from the end point.
Direction Leaving(Point2 from, const PathStep& step) {
  if (step.op != PathStep::kCurve) return Between(from, step.points[2]);
  for (const Point2& toward : step.points) {
    const Direction direction = Between(from, toward);
    if (direction.known()) return direction;
  }
  return Direction{};
}

Direction Arriving(Point2 from, const PathStep& step) {
  const Point2 end = step.points[2];
  if (step.op != PathStep::kCurve) return Between(from, end);
  const Point2 before[] = {step.points[1], step.points[0], from};
  for (const Point2& toward : before) {
    const Direction direction = Between(toward, end);
    if (direction.known()) return direction;
  }
  return Direction{};
}

struct Vertex {
  Point2 at;
  Direction in;
  Direction out;
};

// A segment between two vertices: its direction as it leaves the first and as it arrives at
// the second (unknown for a segment of no length until its neighbours give it theirs).
struct Segment {
  std::size_t from;
  std::size_t to;
  std::size_t subpath;
  Direction leaving;
  Direction arriving;
  bool closes;
};

double Degrees(const Direction& direction) { return std::atan2(direction.y, direction.x) * 180.0 / kPi; }

// The bisector of the two directions, or the one that is known.
double VertexDegrees(const Vertex& vertex) {
  if (!vertex.in.known() && !vertex.out.known()) return 0;
  if (!vertex.in.known()) return Degrees(vertex.out);
  if (!vertex.out.known()) return Degrees(vertex.in);
  const double in = Degrees(vertex.in);
  double out = Degrees(vertex.out);
  if (out - in > 180.0) out -= 360.0;
  if (in - out > 180.0) out += 360.0;
  return (in + out) / 2.0;
}

// A segment of no length takes the direction its subpath arrived with before it, or else
// the one it leaves with after it.
void DirectSegmentsOfNoLength(std::vector<Segment>* segments) {
  Direction before;
  for (std::size_t i = 0; i < segments->size(); ++i) {
    Segment& segment = (*segments)[i];
    if (i > 0 && (*segments)[i - 1].subpath != segment.subpath) before = Direction{};
    if (!segment.leaving.known() && before.known()) segment.leaving = segment.arriving = before;
    if (segment.arriving.known()) before = segment.arriving;
  }
  Direction after;
  for (std::size_t i = segments->size(); i-- > 0;) {
    Segment& segment = (*segments)[i];
    if (i + 1 < segments->size() && (*segments)[i + 1].subpath != segment.subpath) after = Direction{};
    if (!segment.leaving.known() && after.known()) segment.leaving = segment.arriving = after;
    if (segment.leaving.known()) after = segment.leaving;
  }
}

}  // namespace

std::vector<MarkerVertex> MarkerVertices(const PathSteps& steps, const std::vector<bool>& continued) {
  std::vector<Vertex> vertices;
  std::vector<Segment> segments;
  std::size_t subpaths = 0;
  std::size_t subpathFirst = 0;  // the vertex its subpath started at
  bool closed = false;           // the last step closed the subpath
  bool inSegment = false;        // the last step was a piece of a longer segment
  Point2 current{0, 0};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const PathStep& step = steps[i];
    if (inSegment && step.op == PathStep::kMove) {
      // Steps that stop inside a segment (which the import never gives): it ends where they do.
      vertices.push_back(Vertex{current, {}, {}});
      segments.back().to = vertices.size() - 1;
      inSegment = false;
    }
    if (step.op == PathStep::kMove || (closed && !vertices.empty())) {
      // A move starts a subpath, and so does a step after a close, at the closed one's start.
      if (step.op == PathStep::kMove) current = step.points[0];
      vertices.push_back(Vertex{current, {}, {}});
      subpathFirst = vertices.size() - 1;
      ++subpaths;
      closed = false;
      if (step.op == PathStep::kMove) continue;
    }
    if (vertices.empty()) break;  // a path starts with a move; anything else draws nothing
    PathStep drawn = step;
    if (step.op == PathStep::kClose) drawn.points[0] = drawn.points[1] = drawn.points[2] = vertices[subpathFirst].at;
    const Direction leaving = Leaving(current, drawn);
    const Direction arriving = Arriving(current, drawn);
    current = drawn.points[2];
    if (inSegment) {
      segments.back().arriving = arriving;
      if (!segments.back().leaving.known()) segments.back().leaving = leaving;
    } else {
      segments.push_back(Segment{vertices.size() - 1, 0, subpaths, leaving, arriving, false});
    }
    inSegment = i < continued.size() && continued[i];
    if (inSegment) continue;  // the segment ends at the end of a later step
    vertices.push_back(Vertex{current, {}, {}});
    segments.back().to = vertices.size() - 1;
    segments.back().closes = step.op == PathStep::kClose;
    closed = step.op == PathStep::kClose;
  }
  if (inSegment) {
    vertices.push_back(Vertex{current, {}, {}});
    segments.back().to = vertices.size() - 1;
  }

  DirectSegmentsOfNoLength(&segments);
  std::size_t first = 0;  // the first segment of the current subpath
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& segment = segments[i];
    if (segments[first].subpath != segment.subpath) first = i;
    vertices[segment.from].out = segment.leaving;
    vertices[segment.to].in = segment.arriving;
    if (segment.closes) {
      // A closed subpath turns at its start: it arrives there by the close, leaves by its first segment.
      vertices[segments[first].from].in = segment.arriving;
      vertices[segment.to].out = segments[first].leaving;
    }
  }

  std::vector<MarkerVertex> out;
  out.reserve(vertices.size() + 1);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const MarkerPosition position =
        i == 0 ? MarkerPosition::kStart : (i + 1 == vertices.size() ? MarkerPosition::kEnd : MarkerPosition::kMid);
    out.push_back(MarkerVertex{position, vertices[i].at, VertexDegrees(vertices[i])});
  }
  // A path of one point has it as its first vertex and as its last.
  if (out.size() == 1) out.push_back(MarkerVertex{MarkerPosition::kEnd, out[0].at, out[0].degrees});
  return out;
}

bool ParseMarkerOrient(const std::string& text, MarkerOrient* out) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  const std::string value = begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
  if (value == "auto") {
    *out = MarkerOrient{MarkerOrient::kAuto, 0};
    return true;
  }
  if (value == "auto-start-reverse") {
    *out = MarkerOrient{MarkerOrient::kAutoStartReverse, 0};
    return true;
  }
  struct AngleUnit {
    const char* name;
    double degrees;
  };
  static const AngleUnit kUnits[] = {{"", 1.0}, {"deg", 1.0}, {"grad", 0.9}, {"rad", 180.0 / kPi}, {"turn", 360.0}};
  const char* start = value.c_str();
  char* after = nullptr;
  const double number = std::strtod(start, &after);
  if (after == start || !std::isfinite(number)) return false;
  for (const AngleUnit& unit : kUnits) {
    if (std::strcmp(after, unit.name) == 0) {
      *out = MarkerOrient{MarkerOrient::kAngle, number * unit.degrees};
      return std::isfinite(out->degrees);
    }
  }
  return false;
}

double MarkerRotation(const MarkerOrient& orient, const MarkerVertex& vertex) {
  switch (orient.kind) {
    case MarkerOrient::kAuto:
      return vertex.degrees;
    case MarkerOrient::kAutoStartReverse:
      return vertex.position == MarkerPosition::kStart ? vertex.degrees + 180.0 : vertex.degrees;
    case MarkerOrient::kAngle:
      break;
  }
  return orient.degrees;
}

Affine MarkerPlacement(Point2 at, double degrees, double scale) {
  const double radians = degrees * kPi / 180.0;
  const double cosine = std::cos(radians) * scale;
  const double sine = std::sin(radians) * scale;
  return Affine{cosine, sine, -sine, cosine, at.x, at.y};
}

}  // namespace svg
}  // namespace hostsim
