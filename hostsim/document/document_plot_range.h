// Whether a document lies in the plot range (hostsim/document/plot_range.h): every anchor and handle of
// every path, and the view centre around which the filter draws. A document that does not is
// refused by the readers and never saved, so that the module never meets a point it cannot
// write and no path is left out of a cut.
#ifndef HOSTSIM_DOCUMENT_DOCUMENT_PLOT_RANGE_H
#define HOSTSIM_DOCUMENT_DOCUMENT_PLOT_RANGE_H

#include <string>

#include "hostsim/document/document.h"

namespace hostsim {

// "" when every coordinate has a plot command; otherwise where the first one that has none
// lies and its value, e.g. "path 3 (layers[0].art[1].children[0]), segment 2, anchor x:
// 200000000 points is past the plot range (+-152202896 points ...)". Paths are counted from 0
// in depth-first order over all layers, as the select command counts them.
std::string FindPastPlotRange(const Document& document);

// "200000000 points is past the plot range (...)": the words for one coordinate.
std::string PastPlotRangeText(double points);

}  // namespace hostsim

#endif
