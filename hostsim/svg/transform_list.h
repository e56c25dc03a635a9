// A transform attribute's list ("translate(5 6) rotate(30)") as one matrix, read by the same
// grammar as the rest of the import's transforms. Linux build only (transform_list_posix.cpp,
// over SVG++).
#ifndef HOSTSIM_SVG_TRANSFORM_LIST_H
#define HOSTSIM_SVG_TRANSFORM_LIST_H

#include <string>

#include "hostsim/svg/svg_geometry.h"

namespace hostsim {
namespace svg {

// False when the text is not a transform list; an empty text is the identity.
bool ParseTransformList(const std::string& text, Affine* out);

}  // namespace svg
}  // namespace hostsim

#endif
