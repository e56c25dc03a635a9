// A look over the raw markup of a drawing before the XML parser reads it, for what the parser
// would take too long over: libxml2 checks each attribute of a start tag against all those
// before it, so a tag with a hundred thousand attributes keeps it busy for a minute.
#ifndef HOSTSIM_SVG_MARKUP_SCAN_H
#define HOSTSIM_SVG_MARKUP_SCAN_H

#include <cstddef>
#include <string>

namespace hostsim {
namespace svg {

struct CrowdedTag {
  bool found = false;
  long line = 0;             // of the tag's "<"
  std::size_t attributes = 0;  // counted up to the first one past the limit
};

// The first start tag with more than `limit` attributes, skipping comments, CDATA sections,
// processing instructions, declarations and quoted values. Markup that is cut off ends the
// scan: the parser reports it.
CrowdedTag FindCrowdedTag(const std::string& text, std::size_t limit);

}  // namespace svg
}  // namespace hostsim

#endif
