#include "hostsim/svg/presentation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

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
    {"clip-rule", Property::kClipRule}, {"fill-rule", Property::kFillRule},
};

const NamedProperty* Find(std::string_view name) {
  for (const NamedProperty& named : kProperties) {
    if (name == named.name) return &named;
  }
  return nullptr;
}

// Where a declaration comes from, weakest first.
enum Origin { kAttribute, kSheet, kStyleAttribute, kImportantSheet, kImportantStyleAttribute };

struct Candidate {
  Property property;
  const std::string* value;
  int origin;
  int specificity;
  std::size_t order;
};

bool Stronger(const Candidate& a, const Candidate& b) {
  if (a.origin != b.origin) return a.origin > b.origin;
  if (a.specificity != b.specificity) return a.specificity > b.specificity;
  return a.order > b.order;
}

std::string Trimmed(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n\f");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(" \t\r\n\f") - begin + 1);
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

// Whether the text opens with "url(", in any case.
bool OpensUrl(const std::string& text) { return text.size() >= 4 && LowerAscii(text.substr(0, 4)) == "url("; }

// A number, or a percentage of 1: false when the text is neither.
bool ParseOpacity(const std::string& text, double* out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  double value = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(value)) return false;
  if (*end == '%') {
    value /= 100.0;
    ++end;
  }
  if (*end != '\0') return false;
  *out = std::clamp(value, 0.0, 1.0);
  return true;
}

// url(#id), url('#id') or url("#id"); the id, or the whole reference when it leads
// elsewhere.
bool ParseReference(const std::string& text, std::string* id, bool* elsewhere) {
  if (text.size() < 5 || !OpensUrl(text) || text.back() != ')') return false;
  std::string inner = Trimmed(text.substr(4, text.size() - 5));
  if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') && inner.back() == inner.front()) {
    inner = inner.substr(1, inner.size() - 2);
  }
  if (inner.empty()) return false;
  *elsewhere = inner[0] != '#';
  *id = *elsewhere ? inner : inner.substr(1);
  return !id->empty();
}

// "none", a colour, or "url(#id)" with or without a fallback after it.
Paint ParsePaint(const std::string& value) {
  Paint paint;
  if (LowerAscii(value) == "none") {
    paint.none = true;
    return paint;
  }
  std::string id;
  bool elsewhere = false;
  const std::size_t close = value.find(')');
  if (OpensUrl(value) && close != std::string::npos && ParseReference(value.substr(0, close + 1), &id, &elsewhere)) {
    const std::string fallback = LowerAscii(Trimmed(value.substr(close + 1)));
    paint.server = id;
    paint.serverElsewhere = elsewhere;
    paint.noneWithoutServer = fallback.empty() || fallback == "none";
  }
  return paint;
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

// Applies one value; false when it does not parse (the declaration is dropped, as CSS drops
// it, and the next candidate is tried). Keywords are read in any case.
bool Apply(Property property, const std::string& value, const Presentation& parent, Presentation* out) {
  const std::string keyword = LowerAscii(value);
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
      out->fill = inherit ? parent.fill : ParsePaint(value);
      return true;
    case Property::kStroke:
      out->stroke = inherit ? parent.stroke : ParsePaint(value);
      return true;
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
    case Property::kCount:
      break;
  }
  return false;
}

}  // namespace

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
  out.fillEvenOdd = parent.fillEvenOdd;

  std::vector<Declaration> styleAttribute;
  std::vector<Candidate> candidates;
  for (const auto& attribute : attributes) {
    if (attribute.first == "style") {
      styleAttribute = ParseDeclarations(attribute.second);
    } else if (const NamedProperty* named = Find(attribute.first)) {
      candidates.push_back(Candidate{named->property, &attribute.second, kAttribute, 0, 0});
    }
  }
  for (std::size_t i = 0; i < styleAttribute.size(); ++i) {
    const Declaration& declaration = styleAttribute[i];
    if (const NamedProperty* named = Find(declaration.name)) {
      candidates.push_back(Candidate{named->property, &declaration.value,
                                     declaration.important ? kImportantStyleAttribute : kStyleAttribute, 0, i});
    }
  }
  std::vector<const StyleRule*> rules;
  if (!sheet.empty()) rules = sheet.MatchingRules(element);
  for (const StyleRule* rule : rules) {
    for (const Declaration& declaration : *rule->declarations) {
      if (const NamedProperty* named = Find(declaration.name)) {
        candidates.push_back(Candidate{named->property, &declaration.value,
                                       declaration.important ? kImportantSheet : kSheet,
                                       rule->selector.specificity(), rule->order});
      }
    }
  }
  std::sort(candidates.begin(), candidates.end(), Stronger);
  bool settled[static_cast<int>(Property::kCount)] = {};
  for (const Candidate& candidate : candidates) {
    bool& done = settled[static_cast<int>(candidate.property)];
    if (!done) done = Apply(candidate.property, Trimmed(*candidate.value), parent, &out);
  }
  return out;
}

}  // namespace svg
}  // namespace hostsim
