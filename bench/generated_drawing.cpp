/*
 * Turns a seed into a repeatable list of paths, then gives that one list as document art, SVG
 * text, cubic curves or flattened points. GeneratePaths draws all its values from one local
 * Random; the other forms only read the list, so they can be made in any order. No closing segment
 * is stored: a closed path's run from last segment back to first is added by the code that walks
 * the segments.
 */
#include "bench/generated_drawing.h"

#include <cmath>
#include <cstdio>

#include "hostsim/flatten/flatten.h"

namespace bench {

uint64_t Random::Next() {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// The shift leaves 53 bits, which a double holds exactly; dividing by 2^53 gives a fraction from 0
// up to but not including 1.
double Random::Uniform(double low, double high) {
  return low + (high - low) * static_cast<double>(Next() >> 11) / 9007199254740992.0;
}

// Both ends are included: 4 and 12 give a remainder from 0 to 8, so 4 to 12. `low` must not exceed
// `high`; at high = low - 1 the divisor would be zero.
int Random::Between(int low, int high) {
  return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
}

// The order of the draws is part of the result: one draw more or less changes everything generated
// after it for the same seed.
std::vector<GeneratedPath> GeneratePaths(int count, uint64_t seed, const PathShape& shape) {
  Random random{seed};
  std::vector<GeneratedPath> paths(static_cast<std::size_t>(count));
  for (GeneratedPath& path : paths) {
    // The margin of 60 covers a radius of 50: a handle reaches at most 30 at right angles to it,
    // about 58.3 from the centre. Larger shapes need a wider margin.
    const double cx = random.Uniform(60, kCanvasPoints - 60);
    const double cy = random.Uniform(60, kCanvasPoints - 60);
    const double radius = random.Uniform(shape.smallestRadius, shape.largestRadius);
    const int segments = random.Between(shape.fewestSegments, shape.mostSegments);
    path.closed = random.Next() % 2 == 0;
    for (int i = 0; i < segments; ++i) {
      const double angle = 6.283185307179586 * i / segments;
      const double r = radius * random.Uniform(0.6, 1.0);
      const RealPoint anchor{static_cast<Real>(cx + r * std::cos(angle)), static_cast<Real>(cy + r * std::sin(angle))};
      SegmentRecord segment{anchor, anchor, anchor, 1};
      if (random.Next() % 3 != 0) {
        const double swing = radius * random.Uniform(0.2, 0.6);
        // A quarter turn from the radius, so `in` points back towards the previous anchor and
        // `out` on towards the next, in one straight line through the anchor.
        const double tangent = angle + 1.5707963267948966;
        const Real dx = static_cast<Real>(swing * std::cos(tangent));
        const Real dy = static_cast<Real>(swing * std::sin(tangent));
        segment.in = RealPoint{anchor.x - dx, anchor.y - dy};
        segment.out = RealPoint{anchor.x + dx, anchor.y + dy};
        segment.corner = 0;
      }
      path.segments.push_back(segment);
    }
  }
  return paths;
}

void FillDocument(const std::vector<GeneratedPath>& paths, hostsim::Document* document) {
  *document = hostsim::Document();
  document->set_canvas_size(RealPoint{static_cast<Real>(kCanvasPoints), static_cast<Real>(kCanvasPoints)});
  hostsim::Art* group = nullptr;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Index 0 always starts a group, so `group` is set before its first use; 250 paths make groups
    // of 100, 100 and 50.
    if (i % kPathsPerGroup == 0) group = document->AppendToLayer(0, kGroupArt);
    hostsim::Art* art = document->AppendChild(group, kPathArt);
    art->segments = paths[i].segments;
    art->closed = paths[i].closed;
  }
}

std::string SvgText(const std::vector<GeneratedPath>& paths) {
  const double pixels = kCanvasPoints / 0.75;
  auto px = [&](RealPoint p) {
    char text[64];
    // A pixel is 0.75 pt and y is flipped: (300, 1700) becomes "400.000 400.000".
    std::snprintf(text, sizeof text, "%.3f %.3f", p.x / 0.75, (kCanvasPoints - p.y) / 0.75);
    return std::string(text);
  };
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(pixels) + "\" height=\"" +
                    std::to_string(pixels) + "\">\n";
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i % kPathsPerGroup == 0) out += i == 0 ? "<g>\n" : "</g>\n<g>\n";
    const std::vector<SegmentRecord>& s = paths[i].segments;
    out += "<path d=\"M" + px(s[0].anchor);
    // Each path needs at least one segment, or size() - 1 would wrap round.
    const std::size_t curves = paths[i].closed ? s.size() : s.size() - 1;
    for (std::size_t k = 0; k < curves; ++k) {
      const SegmentRecord& from = s[k];
      // The remainder matters only when closed: with 4 segments, k = 3 joins s[3] to s[0].
      const SegmentRecord& to = s[(k + 1) % s.size()];
      out += " C" + px(from.out) + " " + px(to.in) + " " + px(to.anchor);
    }
    out += paths[i].closed ? " Z\"/>\n" : "\"/>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

std::vector<CubicCurve> CurvesOfPaths(const std::vector<GeneratedPath>& paths, bool withLines) {
  std::vector<CubicCurve> curves;
  for (const GeneratedPath& path : paths) {
    const std::vector<SegmentRecord>& s = path.segments;
    const std::size_t count = path.closed ? s.size() : s.size() - 1;
    for (std::size_t k = 0; k < count; ++k) {
      const SegmentRecord& from = s[k];
      const SegmentRecord& to = s[(k + 1) % s.size()];
      if (!withLines && from.corner != 0 && to.corner != 0) continue;  // handles on their anchors: a line
      curves.push_back(CubicCurve{{from.anchor, from.out, to.in, to.anchor}});
    }
  }
  return curves;
}

std::size_t FlattenPaths(const std::vector<GeneratedPath>& paths, std::vector<RealPoint>* points) {
  std::size_t total = 0;
  for (const GeneratedPath& path : paths) {
    const std::vector<SegmentRecord>& s = path.segments;
    hostsim::FlattenSegments(s.data(), static_cast<int32_t>(s.size()), 10000.0f, 0.01f, points);
    // The sum is right only if each call leaves just its own points in `points`.
    total += points->size();
    if (path.closed) {
      // The first call gets no closing run, so it is passed separately as a two-segment path.
      const SegmentRecord ends[2] = {s.back(), s.front()};
      hostsim::FlattenSegments(ends, 2, 10000.0f, 0.01f, points);
      total += points->size();
    }
  }
  return total;
}

}  // namespace bench
