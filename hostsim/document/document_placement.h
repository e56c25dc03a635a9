// Placing a drawing for the cutter before the module sees it: scaled, mirrored, moved to the
// page's origin. Every path of every layer moves alike, so that layers stay in register.
#ifndef HOSTSIM_DOCUMENT_DOCUMENT_PLACEMENT_H
#define HOSTSIM_DOCUMENT_DOCUMENT_PLACEMENT_H

#include "hostsim/document/document.h"

namespace hostsim {

struct Placement {
  double scale = 1.0;     // about the page's origin (0, 0)
  bool mirror = false;    // left for right, within the art's own box (heat-transfer vinyl is cut from the back)
  bool toOrigin = false;  // the art's box moved so that its lower left corner is the page's origin
};

inline bool MovesArt(const Placement& placement) {
  return placement.scale != 1.0 || placement.mirror || placement.toOrigin;
}

// Applies the placement in this order: the scale, then the mirror in the scaled art's box,
// then the move of that box to the origin. Anchors and handles alike, so curves stay curves.
void PlaceDocument(const Placement& placement, Document* document);

}  // namespace hostsim

#endif
