// Drawings for the validator, built straight into the host's document: fixed ones with known
// plot files, drawings generated from a seed (the same on every platform), hostile ones, and
// large ones.
#ifndef VALIDATOR_DRAWINGS_H
#define VALIDATOR_DRAWINGS_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "hostsim/document/document.h"
#include "hostsim/system/random_engine.h"

namespace validator {

// Numbers drawn from the host's random engine: the same from a seed everywhere.
class SeededNumbers {
 public:
  explicit SeededNumbers(uint64_t seed) : engine_(seed) {}
  uint64_t Next();
  // A whole number from 0 to bound - 1 (bound > 0).
  uint32_t Below(uint32_t bound);
  // A float from low to high.
  float Between(float low, float high);

 private:
  hostsim::RandomEngine engine_;
};

// The plot format's worked example: a closed right triangle, then an open line with a
// negative x. Its plot file is kWorkedExamplePlot.
void DrawWorkedExample(hostsim::Document& document);
extern const char kWorkedExamplePlot[];

// A random tree of paths (corners and curves, open and closed, none to a few segments),
// groups, compound paths, empty containers and art of other kinds, `objects` in all, nested
// up to `depth` levels.
void DrawGenerated(hostsim::Document& document, uint64_t seed, int objects, int depth);

// Paths whose points have no plotter value (NaN, infinities, far outside 32-bit plotter
// units) among paths that are fine, a closed path without segments and one of a single
// segment.
void DrawHostile(hostsim::Document& document);

// One path inside `depth` nested groups.
void DrawDeepNesting(hostsim::Document& document, int depth);

// `paths` closed paths of `segmentsPerPath` segments each, mostly corners, now and then a curve.
void DrawLarge(hostsim::Document& document, std::size_t paths, std::size_t segmentsPerPath, uint64_t seed);

}  // namespace validator

#endif
