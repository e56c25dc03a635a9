// What a document file holds that the cut does not take: text art (text kept as text when the
// drawing was converted) and placed or raster images. The export cuts paths only; these are
// named in one warning so that nothing the drawing shows is left out in silence.
#ifndef HOSTSIM_DOCUMENT_DOCUMENT_LEFT_OUT_H
#define HOSTSIM_DOCUMENT_DOCUMENT_LEFT_OUT_H

#include <string>

#include "hostsim/document/document.h"

namespace hostsim {

// "not cut: 2 text elements, 1 image", or "" when every art object is one the cut reads or
// holds nothing to show.
std::string DocumentNotCutWarning(const Document& document);

}  // namespace hostsim

#endif
