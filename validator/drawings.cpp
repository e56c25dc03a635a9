/*
 * Fills a document with paths, groups, compound paths and art of another kind, either from fixed
 * coordinates or from a seeded number sequence. The Draw functions build on AddPath and NewArt,
 * which append to a parent or, without one, to the current layer, so the order of calls is the
 * order of the art. In the generated drawings each number drawn moves the engine on, so adding,
 * dropping or reordering a draw changes what a given seed produces.
 */
#include "validator/drawings.h"

#include <limits>
#include <vector>

namespace validator {

using hostsim::Art;
using hostsim::Document;
using hostsim::NextBits64;
using hostsim::NextUnit;

namespace {

constexpr int16_t kTextArt = 7;  // a kind of art the export skips, with whatever it holds

// Both handles lie on the anchor, so a run between two corners is straight.
SegmentRecord CornerAt(float x, float y) { return SegmentRecord{{x, y}, {x, y}, {x, y}, 1}; }

SegmentRecord SmoothAt(float x, float y, float dx, float dy) {
  return SegmentRecord{{x, y}, {x - dx, y - dy}, {x + dx, y + dy}, 0};
}

Art* NewArt(Document& document, Art* parent, int16_t type) {
  return parent != nullptr ? document.AppendChild(parent, type) : document.AppendToLayer(document.current_layer(), type);
}

Art* AddPath(Document& document, Art* parent, const std::vector<SegmentRecord>& segments, bool closed) {
  Art* path = NewArt(document, parent, kPathArt);
  path->segments = segments;
  path->closed = closed;
  return path;
}

void AddRandomPath(Document& document, Art* parent, SeededNumbers& numbers) {
  std::vector<SegmentRecord> segments;
  // 0 to 5 segments: paths without segments are meant to turn up.
  const uint32_t count = numbers.Below(6);
  for (uint32_t i = 0; i < count; ++i) {
    const float x = numbers.Between(-200.0f, 800.0f);
    const float y = numbers.Between(-200.0f, 800.0f);
    if (numbers.Below(2) == 0) {
      segments.push_back(CornerAt(x, y));
    } else {
      segments.push_back(SmoothAt(x, y, numbers.Between(-60.0f, 60.0f), numbers.Between(-60.0f, 60.0f)));
    }
  }
  AddPath(document, parent, segments, numbers.Below(2) == 0);
}

// The budget behind left is shared by all levels of the recursion, and each piece of art takes one
// from it, containers included. The top level, which has no parent, never returns early, so it
// uses up whatever the containers leave.
void AddRandomArt(Document& document, Art* parent, int depth, int* left, SeededNumbers& numbers) {
  while (*left > 0) {
    --*left;
    const uint32_t pick = numbers.Below(10);
    // Of the ten picks, 0 to 4 give a path, 5 and 6 a group, 7 a compound path, 8 and 9 other art.
    // At depth 1 each pick gives a path, which ends the nesting.
    if (pick < 5 || depth <= 1) {
      AddRandomPath(document, parent, numbers);
    } else if (pick < 8) {
      Art* container = NewArt(document, parent, pick == 7 ? kCompoundPathArt : kGroupArt);
      AddRandomArt(document, container, depth - 1, left, numbers);
    } else {
      // Art the export skips, sometimes holding a path that must stay out of the file.
      Art* other = NewArt(document, parent, kTextArt);
      // The path inside counts as an object too, so it is added only while the budget lasts.
      if (pick == 9 && *left > 0) {
        --*left;
        AddPath(document, other, {CornerAt(1, 1), CornerAt(2, 2)}, false);
      }
    }
    // Leave the container now and then, so that later art lands further up.
    if (parent != nullptr && numbers.Below(3) == 0) return;
  }
}

}  // namespace

uint64_t SeededNumbers::Next() { return NextBits64(engine_); }

uint32_t SeededNumbers::Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }

float SeededNumbers::Between(float low, float high) {
  return static_cast<float>(low + (high - low) * NextUnit(engine_));
}

// Points times about 14.11, cut toward zero: 10 gives 141, 50 gives 705, and -5 gives -70, not
// -71. The closed triangle ends with a run back to 0,0; the open line does not.
const char kWorkedExamplePlot[] = "U0,0;D400,0;D400,200;D0,0;U141,282;D-70,705;";

void DrawWorkedExample(Document& document) {
  AddPath(document, nullptr, {CornerAt(0, 0), CornerAt(28.35f, 0), CornerAt(28.35f, 14.175f)}, true);
  AddPath(document, nullptr, {CornerAt(10, 20), CornerAt(-5, 50)}, false);
}

void DrawGenerated(Document& document, uint64_t seed, int objects, int depth) {
  SeededNumbers numbers(seed);
  int left = objects;
  AddRandomArt(document, nullptr, depth, &left, numbers);
}

void DrawHostile(Document& document) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  const float far = 1.0e9f;  // about 1.4e10 plotter units: no 32-bit value
  AddPath(document, nullptr, {CornerAt(0, 0), CornerAt(far, 0)}, false);
  // An ordinary path between bad ones shows whether the export carries on after a path it cannot
  // write.
  AddPath(document, nullptr, {CornerAt(10, 10), CornerAt(20, 20)}, false);
  AddPath(document, nullptr, {CornerAt(nan, 0), CornerAt(1, 1)}, false);
  AddPath(document, nullptr, {CornerAt(0, infinity), CornerAt(1, 1)}, true);
  AddPath(document, nullptr, {}, true);
  Art* group = NewArt(document, nullptr, kGroupArt);
  AddPath(document, group, {CornerAt(-far, -far), CornerAt(0, 0)}, false);
  AddPath(document, group, {CornerAt(30, 30), CornerAt(40, 40), CornerAt(50, 30)}, false);
  NewArt(document, group, kCompoundPathArt);  // an empty container
  AddPath(document, nullptr, {CornerAt(5, 5)}, true);
  // Both anchors are ordinary; only the handles reach out to about 3.4e38 on either side, so
  // checking the anchors alone would not find it.
  AddPath(document, nullptr, {SmoothAt(100, 100, std::numeric_limits<float>::max(), 0), CornerAt(200, 200)}, false);
}

void DrawDeepNesting(Document& document, int depth) {
  Art* parent = nullptr;
  // Depth 3 gives a group, a compound path in it, a group in that, then the path; depth 0 puts the
  // path straight on the layer.
  for (int level = 0; level < depth; ++level) parent = NewArt(document, parent, level % 2 == 0 ? kGroupArt : kCompoundPathArt);
  AddPath(document, parent, {CornerAt(1, 1), CornerAt(2, 2)}, false);
}

void DrawLarge(Document& document, std::size_t paths, std::size_t segmentsPerPath, uint64_t seed) {
  SeededNumbers numbers(seed);
  // One buffer serves all the paths: each round overwrites every element, and AddPath copies it
  // into the art.
  std::vector<SegmentRecord> segments(segmentsPerPath);
  for (std::size_t path = 0; path < paths; ++path) {
    const float cx = numbers.Between(0.0f, 2000.0f);
    const float cy = numbers.Between(0.0f, 2000.0f);
    // With 100 segments, indexes 0, 25, 50 and 75 become curves.
    for (std::size_t i = 0; i < segmentsPerPath; ++i) {
      const float x = cx + numbers.Between(-50.0f, 50.0f);
      const float y = cy + numbers.Between(-50.0f, 50.0f);
      // Mostly corners, one point each in the plot file; now and then a gentle curve.
      segments[i] = i % 25 == 0 ? SmoothAt(x, y, 1.0f, 0.5f) : CornerAt(x, y);
    }
    AddPath(document, nullptr, segments, true);
  }
}

}  // namespace validator
