// Drawings whose cut the validator checks against their own geometry: one of every kind of
// path and container the walk meets, and coordinates chosen to tell the plotter units apart
// from near misses (rounding, single precision, another factor, the ends of the range).
#ifndef VALIDATOR_CUT_DRAWINGS_H
#define VALIDATOR_CUT_DRAWINGS_H

#include "hostsim/document/document.h"

namespace validator {

// Lines, curves with and without an inflection, open and closed paths, paths of one segment
// and of none, compound paths, nested and empty groups, art that is not cut (text holding a
// path, a path on another layer), a line longer than the longest run, coordinates near both
// ends of the plot range and near zero.
void DrawCutSampler(hostsim::Document& document);

// Curves only: large arcs, tight turns, loops, cusps, in open and closed paths.
void DrawCurves(hostsim::Document& document);

}  // namespace validator

#endif
