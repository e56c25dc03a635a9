// The box around what a document's paths draw: their curves, not the handles that shape
// them, in points, with the y axis up.
#ifndef HOSTSIM_DOCUMENT_ART_BOX_H
#define HOSTSIM_DOCUMENT_ART_BOX_H

#include <cstddef>

#include "hostsim/document/document.h"

namespace hostsim {

struct ArtBox {
  bool empty = true;  // no path has a point
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
};

constexpr std::size_t kEveryLayer = static_cast<std::size_t>(-1);

// The box of the paths of one layer, or of every layer with kEveryLayer.
ArtBox ArtBoxOf(const Document& document, std::size_t layer = kEveryLayer);

}  // namespace hostsim

#endif
