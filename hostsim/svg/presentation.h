// The properties that decide whether, and how, an element's geometry is cut, cascaded as a
// renderer cascades them: presentation attributes, then the style sheets' rules by
// specificity and order, then the style attribute, and "!important" declarations over all of
// these; inherited properties come from the parent, "inherit" takes the parent's value, and a
// value that does not parse is passed over as CSS has it.
#ifndef HOSTSIM_SVG_PRESENTATION_H
#define HOSTSIM_SVG_PRESENTATION_H

#include <string>
#include <utility>
#include <vector>

#include "hostsim/svg/css.h"

namespace hostsim {
namespace svg {

struct Presentation {
  // Not inherited.
  bool displayNone = false;
  double opacity = 1.0;
  std::string clipPath;  // the id that clip-path refers to, "" for none
  std::string clipPathElsewhere;  // a clip-path reference to another file, never followed
  // Inherited.
  bool hidden = false;  // visibility hidden or collapse
  bool fillNone = false;
  bool strokeNone = true;
  double fillOpacity = 1.0;
  double strokeOpacity = 1.0;
  bool clipEvenOdd = false;

  // Nothing of the element or its children is drawn (display none, opacity 0).
  bool drawsNothing() const { return displayNone || opacity <= 0.0; }
  // A shape with neither a fill nor a stroke that shows: a renderer draws nothing of it.
  bool unpainted() const { return (fillNone || fillOpacity <= 0.0) && (strokeNone || strokeOpacity <= 0.0); }
};

// An element's attributes that carry no namespace, as name and value.
using Attributes = std::vector<std::pair<std::string, std::string>>;

// The element's properties, from its parent's, its attributes (presentation attributes and
// "style") and the drawing's style sheets.
Presentation Cascade(const Presentation& parent, const ElementKey& element, const Attributes& attributes,
                     const StyleSheet& sheet);

}  // namespace svg
}  // namespace hostsim

#endif
