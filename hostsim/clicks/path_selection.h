// Which paths of a document are selected (bit 0 of their user attributes), for people to set
// and to read.
#ifndef HOSTSIM_CLICKS_PATH_SELECTION_H
#define HOSTSIM_CLICKS_PATH_SELECTION_H

#include <string>
#include <vector>

#include "hostsim/document/document.h"

namespace hostsim {

// Every path of the document, in depth-first order over the layers; a path's index is its
// place in this list.
std::vector<Art*> PathsInOrder(const Document& document);
std::vector<Art*> SelectedPaths(const Document& document);

// Selects the paths that `which` names and deselects the others: "all", "none", or path
// indexes (from 0). Art of other types keeps its selection. False with a message, changing
// nothing, when a word names no path.
bool SelectPaths(Document* document, const std::vector<std::string>& which, std::string* error);

// "0, 2 (2 of 5 paths)", or "none (of 1 path)".
std::string DescribeSelectedIndexes(const Document& document);

// The selected path and its segments, one per line; or that none, or how many, are selected.
std::string DescribeSelection(const Document& document);

}  // namespace hostsim

#endif
