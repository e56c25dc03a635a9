// Whether the art to cut lies on the document's page, from its origin (0, 0) to the canvas
// size. The module cuts every path where it lies, so art far off the page, or partly at
// negative coordinates, lands on the plotter's sheet elsewhere than the page shows.
#ifndef HOSTSIM_DOCUMENT_PAGE_CHECK_H
#define HOSTSIM_DOCUMENT_PAGE_CHECK_H

#include <cstddef>
#include <string>

#include "hostsim/document/document.h"

namespace hostsim {

// "" when the paths of the layer lie on the page (or there are none); otherwise the warning,
// with the art's box and the page's in millimetres as the plot file measures them.
std::string ArtOffPageWarning(const Document& document, std::size_t layer);

}  // namespace hostsim

#endif
