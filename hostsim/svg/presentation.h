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
#include "hostsim/svg/font_properties.h"
#include "hostsim/svg/paint.h"

namespace hostsim {
namespace svg {

// A stroke width: a length in user units, or a percentage of the viewport's normalised
// diagonal (resolved where the viewport is known).
struct StrokeWidth {
  double value = 1.0;
  bool percent = false;
};

struct Presentation {
  // Not inherited.
  bool displayNone = false;
  bool overflowVisible = false;  // markers and nested viewports clip to their viewport unless visible
  double opacity = 1.0;
  std::string clipPath;  // the id that clip-path refers to, "" for none
  std::string clipPathElsewhere;  // a clip-path reference to another file, never followed
  // Inherited.
  bool hidden = false;  // visibility hidden or collapse
  Paint fill;
  Paint stroke = Paint{true, "", false, true};
  double fillOpacity = 1.0;
  double strokeOpacity = 1.0;
  bool clipEvenOdd = false;  // clip-rule: evenodd, or nonzero (the default)
  bool fillEvenOdd = false;  // fill-rule: the same
  StrokeWidth strokeWidth;
  bool dashed = false;  // a stroke-dasharray with a dash longer than nothing
  // The ids of the markers drawn at a shape's first, middle and last vertices ("" for none).
  std::string markerStart;
  std::string markerMid;
  std::string markerEnd;
  TextStyle text;

  // Nothing of the element or its children is drawn (display none, opacity 0).
  bool drawsNothing() const { return displayNone || opacity <= 0.0; }
  // Whether a shape shows a fill, or a stroke, given the drawing's ids (its paint servers).
  template <class Ids>
  bool filled(const Ids& ids) const {
    return fillOpacity > 0.0 && fill.shows(ids);
  }
  template <class Ids>
  bool stroked(const Ids& ids) const {
    return strokeOpacity > 0.0 && stroke.shows(ids);
  }
};

// An element's attributes that carry no namespace, as name and value; only those that the
// cascade reads count (IsCascadeAttribute).
using Attributes = std::vector<std::pair<std::string, std::string>>;

// A property that the cascade reads, or "style".
bool IsCascadeAttribute(const char* name);

// The element's properties, from its parent's, its attributes (presentation attributes and
// "style") and the drawing's style sheets.
Presentation Cascade(const Presentation& parent, const ElementKey& element, const Attributes& attributes,
                     const StyleSheet& sheet);

}  // namespace svg
}  // namespace hostsim

#endif
