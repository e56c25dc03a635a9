// Small drawings built in code, for tests of the walk and the tool; the bundled example and a
// small action file, for tests of the command line.
#ifndef TESTS_SUPPORT_DOCUMENTS_H
#define TESTS_SUPPORT_DOCUMENTS_H

#include <initializer_list>
#include <string>
#include <utility>

#include "hostsim/document/document.h"
#include "tests/support/host_program.h"

namespace testsupport {

// examples/square-and-curve.json of the source tree, as this platform's shell takes it.
inline std::string ExampleDocument() {
  return Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/square-and-curve.json");
}

// An action file of one event: the tutorial filter with 5 corners and size 144, its dialog
// not shown (mode 1).
constexpr char kOneTutorialEvent[] =
    R"({"format": "grifonet-actions", "version": 1, "events": [{"action": "AISDK_Tutorial", "mode": 1,)"
    R"( "values": [{"key": "crnr", "value": 5}, {"key": "size", "value": 144}]}]})";

using Point = std::pair<float, float>;

// A corner point whose handles lie on its anchor.
inline SegmentRecord Corner(float x, float y) {
  return SegmentRecord{{x, y}, {x, y}, {x, y}, 1};
}

// A path of corner points at the end of a layer (parent null) or of a container.
inline hostsim::Art* AddPath(hostsim::Document& document, hostsim::Art* parent, std::initializer_list<Point> points,
                             bool closed = false) {
  hostsim::Art* path = parent != nullptr ? document.AppendChild(parent, kPathArt)
                                         : document.AppendToLayer(document.current_layer(), kPathArt);
  for (const Point& point : points) path->segments.push_back(Corner(point.first, point.second));
  path->closed = closed;
  return path;
}

inline hostsim::Art* AddContainer(hostsim::Document& document, hostsim::Art* parent, int16_t type) {
  return parent != nullptr ? document.AppendChild(parent, type) : document.AppendToLayer(document.current_layer(), type);
}

}  // namespace testsupport

#endif
