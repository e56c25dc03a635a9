#include "hostsim/svg/presentation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "hostsim/svg/path_data.h"

namespace hostsim {
namespace svg {

namespace {

enum class Property {
  kDisplay,
  kVisibility,
  kOpacity,
  kClipPath,
  kFill,
  kStroke,
  kFillOpacity,
  kStrokeOpacity,
  kClipRule,
  kFillRule,
  // The font's size comes before every other property, which may be in its em.
  kFontSize,
  kFontFamily,
  kFontWeight,
  kFontStyle,
  kFontStretch,
  kFont,
  kTextAnchor,
  kLetterSpacing,
  kWordSpacing,
  kOverflow,
  kStrokeWidth,
  kStrokeDasharray,
  kMarkerStart,
  kMarkerMid,
  kMarkerEnd,
  kMarker,  // the shorthand for the three, in style sheets and style attributes only
  kCount
};

struct NamedProperty {
  const char* name;
  Property property;
};

const NamedProperty kProperties[] = {
    {"display", Property::kDisplay}, {"visibility", Property::kVisibility}, {"opacity", Property::kOpacity},
    {"clip-path", Property::kClipPath}, {"fill", Property::kFill},         {"stroke", Property::kStroke},
    {"fill-opacity", Property::kFillOpacity}, {"stroke-opacity", Property::kStrokeOpacity},
    {"clip-rule", Property::kClipRule}, {"fill-rule", Property::kFillRule}, {"overflow", Property::kOverflow},
    {"stroke-width", Property::kStrokeWidth}, {"stroke-dasharray", Property::kStrokeDasharray},
    {"marker-start", Property::kMarkerStart}, {"marker-mid", Property::kMarkerMid},
    {"marker-end", Property::kMarkerEnd}, {"marker", Property::kMarker},
    {"font-size", Property::kFontSize}, {"font-family", Property::kFontFamily},
    {"font-weight", Property::kFontWeight}, {"font-style", Property::kFontStyle},
    {"font-stretch", Property::kFontStretch}, {"font", Property::kFont},
    {"text-anchor", Property::kTextAnchor}, {"letter-spacing", Property::kLetterSpacing},
    {"word-spacing", Property::kWordSpacing},
};

// The longhands a shorthand sets, each from the same value.
const Property kMarkerLonghands[] = {Property::kMarkerStart, Property::kMarkerMid, Property::kMarkerEnd};

const NamedProperty* Find(std::string_view name) {
  for (const NamedProperty& named : kProperties) {
    if (name == named.name) return &named;
  }
  return nullptr;
}

// Where a declaration comes from, weakest first.
enum Origin { kAttribute, kSheet, kStyleAttribute, kImportantSheet, kImportantStyleAttribute };

// The value is borrowed from the attributes, the parsed style attribute or a rule of the sheet, so
// none of these may change while candidates are in use.
struct Candidate {
  Property property;
  const std::string* value;
  int origin;
  int specificity;
  std::size_t order;
};

// A declaration's candidates: a shorthand stands for each of its longhands, and is no
// presentation attribute.
void AddCandidates(Property property, const std::string* value, int origin, int specificity, std::size_t order,
                   std::vector<Candidate>* candidates) {
  if (property != Property::kMarker) {
    candidates->push_back(Candidate{property, value, origin, specificity, order});
  } else if (origin != kAttribute) {
    for (Property longhand : kMarkerLonghands) candidates->push_back(Candidate{longhand, value, origin, specificity, order});
  }
}

// Origin decides first, then specificity, then the later position. An important sheet declaration
// so beats a plain one in the style attribute, whatever its specificity.
bool Stronger(const Candidate& a, const Candidate& b) {
  if (a.origin != b.origin) return a.origin > b.origin;
  if (a.specificity != b.specificity) return a.specificity > b.specificity;
  return a.order > b.order;
}

// The keywords of display's values; a value is one or more of them (as "inline flow-root").
const char* const kDisplayKeywords[] = {
    "inline", "block", "list-item", "inline-list-item", "run-in", "compact", "marker", "inline-block", "table",
    "inline-table", "table-row-group", "table-header-group", "table-footer-group", "table-row",
    "table-column-group", "table-column", "table-cell", "table-caption", "none", "flex", "inline-flex", "grid",
    "inline-grid", "contents", "flow", "flow-root", "ruby", "ruby-base", "ruby-text", "ruby-base-container",
    "ruby-text-container", "math",
};

bool IsDisplayKeyword(std::string_view word) {
  // A renderer's own (-webkit-box) shows the element where that renderer knows it.
  if (word.size() > 1 && word[0] == '-') return true;
  for (const char* keyword : kDisplayKeywords) {
    if (word == keyword) return true;
  }
  return false;
}

bool IsDisplayValue(const std::string& keyword) {
  bool any = false;
  std::size_t at = 0;
  while (at < keyword.size()) {
    const std::size_t begin = keyword.find_first_not_of(" \t\r\n\f", at);
    if (begin == std::string::npos) break;
    const std::size_t end = std::min(keyword.find_first_of(" \t\r\n\f", begin), keyword.size());
    if (!IsDisplayKeyword(std::string_view(keyword).substr(begin, end - begin))) return false;
    any = true;
    at = end;
  }
  return any;
}

// A number, or a percentage of 1: false when the text is neither.
bool ParseOpacity(const std::string& text, double* out) {
  double value = 0;
  std::size_t end = ParsePathNumber(text, true, &value);
  if (end == 0) return false;
  if (end < text.size() && text[end] == '%') {
    value /= 100.0;
    ++end;
  }
  if (end != text.size()) return false;
  *out = std::clamp(value, 0.0, 1.0);
  return true;
}

struct LengthUnit {
  const char* name;
  double pixels;
};

// CSS units in pixels; em and ex count as 10 px, as the rest of the import has them.
const LengthUnit kLengthUnits[] = {{"", 1.0},           {"px", 1.0},          {"pt", 96.0 / 72.0}, {"pc", 16.0},
                                   {"mm", 96.0 / 25.4}, {"cm", 96.0 / 2.54}, {"in", 96.0},        {"em", 10.0},
                                   {"ex", 10.0}};

// A length that is not negative, in pixels or as a percentage; *end is left after it.
bool ParseLength(const char* text, const char** end, double* pixels, bool* percent) {
  double value = 0;
  const std::size_t length = ParsePathNumber(text, true, &value);
  if (length == 0 || value < 0) return false;
  const char* after = text + length;
  *percent = *after == '%';
  if (*percent) {
    *pixels = value;
    *end = after + 1;
    return true;
  }
  const char* unitEnd = after;
  while (std::isalpha(static_cast<unsigned char>(*unitEnd))) ++unitEnd;
  const std::string_view unit(after, static_cast<std::size_t>(unitEnd - after));
  for (const LengthUnit& known : kLengthUnits) {
    if (unit == known.name) {
      *pixels = value * known.pixels;
      *end = unitEnd;
      return std::isfinite(*pixels);
    }
  }
  return false;
}

bool ParseStrokeWidth(const std::string& text, StrokeWidth* out) {
  const char* end = nullptr;
  StrokeWidth width;
  if (!ParseLength(text.c_str(), &end, &width.value, &width.percent) || *end != '\0') return false;
  *out = width;
  return true;
}

// "none", or lengths apart by commas or blanks: dashed when one of them is longer than
// nothing (a list of zeros draws the solid line).
bool ParseDasharray(const std::string& text, bool* dashed) {
  if (text == "none") {
    *dashed = false;
    return true;
  }
  bool anyDash = false;
  bool any = false;
  const char* at = text.c_str();
  while (*at != '\0') {
    if (*at == ',' || std::isspace(static_cast<unsigned char>(*at))) {
      ++at;
      continue;
    }
    double length = 0;
    bool percent = false;
    if (!ParseLength(at, &at, &length, &percent)) return false;
    any = true;
    anyDash = anyDash || length > 0;
  }
  if (!any) return false;
  *dashed = anyDash;
  return true;
}

// "none" or url(#id); a marker in another file is never read, and draws nothing.
bool ParseMarker(const std::string& value, std::string* id) {
  if (value == "none") {
    id->clear();
    return true;
  }
  std::string reference;
  bool elsewhere = false;
  if (!ParseReference(value, &reference, &elsewhere)) return false;
  *id = elsewhere ? std::string() : reference;
  return true;
}

std::string Presentation::*MarkerOf(Property property) {
  switch (property) {
    case Property::kMarkerStart:
      return &Presentation::markerStart;
    case Property::kMarkerMid:
      return &Presentation::markerMid;
    default:
      return &Presentation::markerEnd;
  }
}

// clip-rule and fill-rule: whether areas are taken by the even-odd rule.
bool ApplyRule(const std::string& keyword, bool parentEvenOdd, bool* evenOdd) {
  if (keyword == "inherit") {
    *evenOdd = parentEvenOdd;
  } else if (keyword == "evenodd" || keyword == "nonzero") {
    *evenOdd = keyword == "evenodd";
  } else {
    return false;
  }
  return true;
}

// The properties that an element does not take from its parent unless told to ("inherit").
const Property kNotInherited[] = {Property::kDisplay, Property::kOpacity, Property::kClipPath, Property::kOverflow};

bool Inherited(Property property) {
  return std::find(std::begin(kNotInherited), std::end(kNotInherited), property) == std::end(kNotInherited);
}

// Every property at its initial value.
const Presentation kInitial{};

// Applies one value; false when it does not parse (the declaration is dropped, as CSS drops
// it, and the next candidate is tried). Keywords are read in any case. "initial" takes the
// property's initial value and "unset" the parent's (an inherited property) or the initial one.
bool Apply(Property property, const std::string& value, const Presentation& parent, Presentation* out) {
  const std::string keyword = LowerAscii(value);
  if (keyword == "initial") return Apply(property, "inherit", kInitial, out);
  if (keyword == "unset") return Apply(property, "inherit", Inherited(property) ? parent : kInitial, out);
  const bool inherit = keyword == "inherit";
  switch (property) {
    case Property::kDisplay:
      if (inherit) {
        out->displayNone = parent.displayNone;
      } else if (IsDisplayValue(keyword)) {
        out->displayNone = keyword == "none";
      } else {
        return false;
      }
      return true;
    case Property::kVisibility:
      if (inherit) {
        out->hidden = parent.hidden;
      } else if (keyword == "visible") {
        out->hidden = false;
      } else if (keyword == "hidden" || keyword == "collapse") {
        out->hidden = true;
      } else {
        return false;
      }
      return true;
    case Property::kOpacity:
      if (inherit) {
        out->opacity = parent.opacity;
        return true;
      }
      return ParseOpacity(value, &out->opacity);
    case Property::kClipPath: {
      if (inherit) {
        out->clipPath = parent.clipPath;
        out->clipPathElsewhere = parent.clipPathElsewhere;
        return true;
      }
      if (keyword == "none") return true;
      std::string id;
      bool elsewhere = false;
      if (!ParseReference(value, &id, &elsewhere)) return false;
      (elsewhere ? out->clipPathElsewhere : out->clipPath) = id;
      return true;
    }
    case Property::kFill:
      if (inherit) {
        out->fill = parent.fill;
        return true;
      }
      return ParsePaint(value, &out->fill);
    case Property::kStroke:
      if (inherit) {
        out->stroke = parent.stroke;
        return true;
      }
      return ParsePaint(value, &out->stroke);
    case Property::kFillOpacity:
      if (inherit) {
        out->fillOpacity = parent.fillOpacity;
        return true;
      }
      return ParseOpacity(value, &out->fillOpacity);
    case Property::kStrokeOpacity:
      if (inherit) {
        out->strokeOpacity = parent.strokeOpacity;
        return true;
      }
      return ParseOpacity(value, &out->strokeOpacity);
    case Property::kClipRule:
      return ApplyRule(keyword, parent.clipEvenOdd, &out->clipEvenOdd);
    case Property::kFillRule:
      return ApplyRule(keyword, parent.fillEvenOdd, &out->fillEvenOdd);
    case Property::kOverflow:
      if (inherit) {
        out->overflowVisible = parent.overflowVisible;
      } else if (keyword == "visible" || keyword == "auto") {
        out->overflowVisible = true;
      } else if (keyword == "hidden" || keyword == "scroll") {
        out->overflowVisible = false;
      } else {
        return false;
      }
      return true;
    case Property::kStrokeWidth:
      if (inherit) {
        out->strokeWidth = parent.strokeWidth;
        return true;
      }
      return ParseStrokeWidth(value, &out->strokeWidth);
    case Property::kStrokeDasharray:
      if (inherit) {
        out->dashed = parent.dashed;
        return true;
      }
      return ParseDasharray(value, &out->dashed);
    case Property::kMarkerStart:
    case Property::kMarkerMid:
    case Property::kMarkerEnd: {
      std::string Presentation::*const marker = MarkerOf(property);
      if (inherit) {
        out->*marker = parent.*marker;
        return true;
      }
      return ParseMarker(value, &(out->*marker));
    }
    case Property::kFontSize:
      if (inherit) {
        out->text.fontSizePx = parent.text.fontSizePx;
        return true;
      }
      return ParseFontSize(value, parent.text.fontSizePx, &out->text.fontSizePx);
    case Property::kFontFamily:
      if (inherit) {
        out->text.fontFamily = parent.text.fontFamily;
        return true;
      }
      return ParseFontFamily(value, &out->text.fontFamily);
    case Property::kFontWeight:
      if (inherit) {
        out->text.fontWeight = parent.text.fontWeight;
        return true;
      }
      return ParseFontWeight(value, parent.text.fontWeight, &out->text.fontWeight);
    case Property::kFontStyle:
      if (inherit) {
        out->text.fontStyle = parent.text.fontStyle;
        return true;
      }
      return ParseFontStyle(value, &out->text.fontStyle);
    case Property::kFontStretch:
      if (inherit) {
        out->text.fontStretch = parent.text.fontStretch;
        return true;
      }
      return ParseFontStretch(value, &out->text.fontStretch);
    case Property::kFont:
      // What the shorthand sets is settled by the cascade one property at a time (Cascade).
      return false;
    case Property::kTextAnchor:
      if (inherit) {
        out->text.anchor = parent.text.anchor;
        return true;
      }
      return ParseTextAnchor(value, &out->text.anchor);
    case Property::kLetterSpacing:
      if (inherit) {
        out->text.letterSpacingPx = parent.text.letterSpacingPx;
        return true;
      }
      return ParseSpacing(value, out->text.fontSizePx, &out->text.letterSpacingPx);
    case Property::kWordSpacing:
      if (inherit) {
        out->text.wordSpacingPx = parent.text.wordSpacingPx;
        return true;
      }
      return ParseSpacing(value, out->text.fontSizePx, &out->text.wordSpacingPx);
    case Property::kMarker:
    case Property::kCount:
      break;
  }
  return false;
}

// The font properties that the "font" shorthand sets.
const Property kFontShorthandParts[] = {Property::kFontSize, Property::kFontFamily, Property::kFontWeight,
                                        Property::kFontStyle, Property::kFontStretch};

// Each property the shorthand sets becomes a declaration of its own, as strong as the
// shorthand, so that it weighs against the longhands as CSS has it: "font" in the style
// attribute over "font-size" in a sheet, a later "font-size" in the same style over "font".
// The shorthand's values are written out in forms the longhand readers take.
void ExpandFontShorthand(const Candidate shorthand, const Presentation& parent, std::vector<Candidate>* candidates,
                         std::vector<std::string>* values) {
  const std::string value = TrimmedCss(*shorthand.value);
  const std::string keyword = LowerAscii(value);
  TextStyle set;
  if (keyword == "inherit" || keyword == "unset") {
    set = parent.text;
  } else if (keyword == "initial") {
    set = TextStyle{};
  } else if (!ParseFontShorthand(value, parent.text, &set)) {
    return;
  }
  char size[40];
  std::snprintf(size, sizeof size, "%.17gpx", set.fontSizePx);
  const std::string parts[] = {size, set.fontFamily, std::to_string(set.fontWeight), FontStyleKeyword(set.fontStyle),
                               FontStretchKeyword(set.fontStretch)};
  for (std::size_t i = 0; i < sizeof parts / sizeof parts[0]; ++i) {
    values->push_back(parts[i]);
    Candidate part = shorthand;
    part.property = kFontShorthandParts[i];
    part.value = &values->back();
    candidates->push_back(part);
  }
}

}  // namespace

// True for exactly the names Cascade acts on: "style" and the properties of the table.
bool IsCascadeAttribute(const char* name) { return std::strcmp(name, "style") == 0 || Find(name) != nullptr; }

Presentation Cascade(const Presentation& parent, const ElementKey& element, const Attributes& attributes,
                     const StyleSheet& sheet) {
  Presentation out;
  out.hidden = parent.hidden;
  out.fill = parent.fill;
  out.stroke = parent.stroke;
  out.fillOpacity = parent.fillOpacity;
  out.strokeOpacity = parent.strokeOpacity;
  out.clipEvenOdd = parent.clipEvenOdd;
  out.strokeWidth = parent.strokeWidth;
  out.dashed = parent.dashed;
  out.markerStart = parent.markerStart;
  out.markerMid = parent.markerMid;
  out.markerEnd = parent.markerEnd;
  out.text = parent.text;
  out.fillEvenOdd = parent.fillEvenOdd;

  std::vector<Declaration> styleAttribute;
  std::vector<Candidate> candidates;
  for (const auto& attribute : attributes) {
    if (attribute.first == "style") {
      styleAttribute = ParseDeclarations(attribute.second);
    } else if (const NamedProperty* named = Find(attribute.first)) {
      AddCandidates(named->property, &attribute.second, kAttribute, 0, 0, &candidates);
    }
  }
  for (std::size_t i = 0; i < styleAttribute.size(); ++i) {
    const Declaration& declaration = styleAttribute[i];
    if (const NamedProperty* named = Find(declaration.name)) {
      AddCandidates(named->property, &declaration.value,
                    declaration.important ? kImportantStyleAttribute : kStyleAttribute, 0, i, &candidates);
    }
  }
  std::vector<const StyleRule*> rules;
  if (!sheet.empty()) rules = sheet.MatchingRules(element);
  for (const StyleRule* rule : rules) {
    for (const Declaration& declaration : *rule->declarations) {
      if (const NamedProperty* named = Find(declaration.name)) {
        AddCandidates(named->property, &declaration.value, declaration.important ? kImportantSheet : kSheet,
                      rule->selector.specificity(), rule->order, &candidates);
      }
    }
  }
  // The shorthand's values live in `expanded`, reserved whole so that none moves once pointed to.
  std::vector<std::string> expanded;
  expanded.reserve(candidates.size() * 5);
  const std::size_t written = candidates.size();
  for (std::size_t i = 0; i < written; ++i) {
    if (candidates[i].property == Property::kFont) ExpandFontShorthand(candidates[i], parent, &candidates, &expanded);
  }
  // The font size first: letter-spacing and word-spacing in em are of the element's own size.
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    const bool aSize = a.property == Property::kFontSize, bSize = b.property == Property::kFontSize;
    return aSize != bSize ? aSize : Stronger(a, b);
  });
  bool settled[static_cast<int>(Property::kCount)] = {};
  for (const Candidate& candidate : candidates) {
    bool& done = settled[static_cast<int>(candidate.property)];
    if (!done) done = Apply(candidate.property, TrimmedCss(*candidate.value), parent, &out);
  }
  return out;
}

}  // namespace svg
}  // namespace hostsim
