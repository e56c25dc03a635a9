// SVG drawings into the host's document, over libxml2 (the XML) and SVG++ (the SVG grammar:
// path data, transforms, lengths and units, basic shapes as paths, viewports).
//
// Each element gets a context that copies its parent's transform and cascades its
// properties (display, visibility, opacity, clip-path) from its parent's. Shapes record
// their path in the element's own user space while the attributes arrive (in whatever
// order), and only on leaving the element is it mapped to host points, clipped, checked and
// added to the document, so a fault anywhere leaves nothing half-made. Groups make their
// container when their first drawn child needs it: empty and hidden groups leave nothing
// behind. A clip path is drawn like a use, into a list of shapes instead of the document.
#define BOOST_PARAMETER_MAX_ARITY 15
// The path data is read by the import's own reader (path_data.h), given to SVG++ as its
// external path data parser below.
#define SVGPP_USE_EXTERNAL_PATH_DATA_PARSER

#include "hostsim/svg/svg_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

// GCC 12 takes the boost::optional lengths in SVG++'s shape adapters (set only when the
// attribute is there, read only when set) for maybe-uninitialized, depending on how it
// inlines them; a known false positive of boost::optional.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// libxml2's types before the library's policy for them.
#include <libxml/tree.h>
#include <boost/exception/get_error_info.hpp>
#include <boost/mpl/set.hpp>
#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

#include "hostsim/system/input_file.h"
#include "hostsim/svg/clip.h"
#include "hostsim/svg/drawing_prep.h"
#include "hostsim/svg/layout_whitespace.h"
#include "hostsim/svg/gzip.h"
#include "hostsim/svg/left_out.h"
#include "hostsim/svg/markers.h"
#include "hostsim/svg/path_data.h"
#include "hostsim/svg/presentation.h"
#include "hostsim/svg/svg_geometry.h"
#include "hostsim/svg/text_fonts.h"
#include "hostsim/svg/text_layout.h"
#include "hostsim/svg/xml_reader.h"

namespace svgpp::detail {

// SVG++'s path data events, raw as the grammar gives them; its path adapter then makes them
// absolute for the element's context.
template <>
bool parse_path_data<const char*, double>(const char*& it, const char* end, path_events_interface<double>& events) {
  struct Forward final : hostsim::svg::PathDataEvents {
    explicit Forward(path_events_interface<double>& target) : to(target) {}
    void MoveTo(double x, double y, bool relative) override {
      relative ? to.path_move_to(x, y, tag::coordinate::relative()) : to.path_move_to(x, y, tag::coordinate::absolute());
    }
    void LineTo(double x, double y, bool relative) override {
      relative ? to.path_line_to(x, y, tag::coordinate::relative()) : to.path_line_to(x, y, tag::coordinate::absolute());
    }
    void LineAlong(double coordinate, bool horizontal, bool relative) override {
      relative ? to.path_line_to_ortho(coordinate, horizontal, tag::coordinate::relative())
               : to.path_line_to_ortho(coordinate, horizontal, tag::coordinate::absolute());
    }
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y, bool relative) override {
      relative ? to.path_cubic_bezier_to(x1, y1, x2, y2, x, y, tag::coordinate::relative())
               : to.path_cubic_bezier_to(x1, y1, x2, y2, x, y, tag::coordinate::absolute());
    }
    void SmoothCubicTo(double x2, double y2, double x, double y, bool relative) override {
      relative ? to.path_cubic_bezier_to(x2, y2, x, y, tag::coordinate::relative())
               : to.path_cubic_bezier_to(x2, y2, x, y, tag::coordinate::absolute());
    }
    void QuadraticTo(double x1, double y1, double x, double y, bool relative) override {
      relative ? to.path_quadratic_bezier_to(x1, y1, x, y, tag::coordinate::relative())
               : to.path_quadratic_bezier_to(x1, y1, x, y, tag::coordinate::absolute());
    }
    void SmoothQuadraticTo(double x, double y, bool relative) override {
      relative ? to.path_quadratic_bezier_to(x, y, tag::coordinate::relative())
               : to.path_quadratic_bezier_to(x, y, tag::coordinate::absolute());
    }
    void ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
               bool relative) override {
      relative ? to.path_elliptical_arc_to(rx, ry, rotation, largeArc, sweep, x, y, tag::coordinate::relative())
               : to.path_elliptical_arc_to(rx, ry, rotation, largeArc, sweep, x, y, tag::coordinate::absolute());
    }
    void ClosePath() override { to.path_close_subpath(); }
    path_events_interface<double>& to;
  } forward(events);
  const bool parsed = hostsim::svg::ParsePathData(std::string_view(it, static_cast<std::size_t>(end - it)), forward);
  events.path_exit();
  if (parsed) it = end;
  return parsed;
}

}  // namespace svgpp::detail

namespace hostsim {

namespace {

namespace tag = svgpp::tag;
using svg::Affine;
using svg::PathStep;
using svg::PathSteps;
using svg::Point2;

// Past this many copies made by use the drawing is refused: a handful of nested uses can
// otherwise multiply into billions. (The elements of the file are counted as it is read.)
constexpr std::size_t kMostUseCopies = 250'000;
constexpr std::size_t kDeepestUse = 64;
// Markers drawn inside markers, and the elements that markers copy in all: a long path whose
// marker's content has markers of its own multiplies like nested uses.
constexpr std::size_t kDeepestMarker = 64;
constexpr std::size_t kMostMarkerCopies = 250'000;
// A clip path may be clipped by another, and so on: each link of such a chain, and each clip
// path met while drawing one, is drawn inside the one before.
constexpr std::size_t kDeepestClip = 64;
// The walk recurses once per element drawn inside another, whether it is nested in the file,
// drawn by a use or drawn into a clip region; uses of deeply nested groups nested in turn
// would otherwise multiply the file's own nesting bound past what the stack holds (a few
// thousand levels).
constexpr std::size_t kDeepestWalk = 1'024;
// Clipping tests points and curves of the clipped paths against the edges of their regions;
// past this many tests in all (a few seconds), the drawing is refused rather than clipped for
// hours.
constexpr std::size_t kMostClipTests = 2'000'000'000;
// Matching the style sheets' rules to the elements: each rule that may match an element, and
// each declaration it brings, counts one; past this many in all (a second or two), the drawing
// is refused rather than styled for minutes (10^5 rules for "*" against 10^5 shapes).
constexpr std::size_t kMostStyleWork = 100'000'000;
// Clip regions kept for reuse (a clip path used by many elements under one transform).
constexpr std::size_t kMostCachedClips = 256;
// Warnings kept; the rest are counted.
constexpr std::size_t kMostWarnings = 100;
// The canvas of a drawing that gives neither its size nor a viewBox: the size CSS gives an
// SVG image without one, as editors and browsers take it (300 x 150 px).
constexpr double kDefaultCanvasWidthPx = 300.0;
constexpr double kDefaultCanvasHeightPx = 150.0;

using ElementInfo = boost::error_info<tag::error_info::xml_element, xmlNode*>;

// A fault of this importer's own, carrying its element like the library's faults do.
class ImportFault : public svgpp::exception_base {
 public:
  explicit ImportFault(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

[[noreturn]] void Refuse(xmlNode* node, const std::string& message) { throw ImportFault(message) << ElementInfo(node); }

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string Millimetres(double points) {
  char text[40];
  std::snprintf(text, sizeof text, "%.1f", points * 25.4 / 72.0);
  return text;
}

using ClipKey = std::tuple<const xmlNode*, double, double, double, double, double, double>;

struct ImportState {
  std::string source;
  Document* document = nullptr;
  double canvasHeightPt = 792.0;
  svg::PreparedDrawing drawing;
  std::vector<const xmlNode*> useStack;   // referenced elements being drawn, outermost first
  std::size_t useBase = 0;                // where the use stack of the clip path being drawn begins
  std::vector<const xmlNode*> clipStack;  // clip paths being drawn, outermost first
  std::size_t walkDepth = 0;              // element contexts alive, one inside the other
  std::size_t elements = 0;
  std::size_t useCopies = 0;
  std::size_t clipTestsLeft = kMostClipTests;
  std::size_t styleWorkLeft = kMostStyleWork;
  std::map<ClipKey, std::shared_ptr<const svg::ClipRegion>> clips;
  // Handed to the clipPath element's context as it is made.
  std::vector<PathSteps>* pendingShapes = nullptr;
  Affine pendingClipSpace;
  // Handed to the marker element's context as it is made: the marker's space at its vertex.
  Affine pendingMarkerPlacement;
  std::vector<const xmlNode*> markerStack;  // markers being drawn, outermost first
  std::size_t markerCopies = 0;
  std::map<const xmlNode*, svg::Presentation> markerPresentations;
  svg::LeftOutTally leftOut;

  std::vector<std::string> warnings;
  std::size_t warningsDropped = 0;

  // Text is set as outlines in fonts opened once for the drawing, or kept as text art.
  bool keepText = false;
  std::unique_ptr<svg::TextFonts> fonts;
  std::size_t textCharactersLeft = svg::kMostTextCharacters;

  void Warn(const xmlNode* node, const std::string& message) {
    if (warnings.size() < kMostWarnings) {
      warnings.push_back(svg::ElementPlace(source, node) + ": " + message);
    } else {
      ++warningsDropped;
    }
  }
};

enum class Kind { kRoot, kGroup, kUse, kShape, kText, kOther, kClipPath, kMarker };

struct NamedKind {
  const char* name;
  Kind kind;
  int16_t artType;  // for kOther, and text kept as text
};

// Element names the import draws, and what they become.
const NamedKind kKinds[] = {
    {"g", Kind::kGroup, kGroupArt},      {"a", Kind::kGroup, kGroupArt},         {"switch", Kind::kGroup, kGroupArt},
    {"svg", Kind::kGroup, kGroupArt},    {"symbol", Kind::kGroup, kGroupArt},    {"use", Kind::kUse, kGroupArt},
    {"path", Kind::kShape, kPathArt},    {"rect", Kind::kShape, kPathArt},       {"circle", Kind::kShape, kPathArt},
    {"ellipse", Kind::kShape, kPathArt}, {"line", Kind::kShape, kPathArt},       {"polyline", Kind::kShape, kPathArt},
    {"polygon", Kind::kShape, kPathArt}, {"clipPath", Kind::kClipPath, kGroupArt}, {"marker", Kind::kMarker, kGroupArt},
    {"text", Kind::kText, 6},
    {"image", Kind::kOther, 4},          {"foreignObject", Kind::kOther, 0},
};

const NamedKind& KindOf(const xmlNode* node) {
  const char* const name = reinterpret_cast<const char*>(node->name);
  for (const NamedKind& named : kKinds) {
    if (std::strcmp(name, named.name) == 0) return named;
  }
  return kKinds[sizeof kKinds / sizeof kKinds[0] - 1];
}

// The presentation attributes and the style attribute (they carry no namespace).
svg::Attributes CascadeAttributes(const xmlNode* node) {
  svg::Attributes out;
  for (const xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
    if (attribute->ns != nullptr || !svg::IsCascadeAttribute(reinterpret_cast<const char*>(attribute->name))) continue;
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute));
    out.emplace_back(reinterpret_cast<const char*>(attribute->name),
                     value != nullptr ? reinterpret_cast<const char*>(value) : "");
    xmlFree(value);
  }
  return out;
}

svg::ElementKey KeyOf(const xmlNode* node) {
  svg::ElementKey key;
  key.type = reinterpret_cast<const char*>(node->name);
  key.id = svg::AttributeText(node, "id");
  const std::string classes = svg::AttributeText(node, "class");
  std::size_t at = 0;
  while (at < classes.size()) {
    const std::size_t begin = classes.find_first_not_of(" \t\r\n", at);
    if (begin == std::string::npos) break;
    const std::size_t end = std::min(classes.find_first_of(" \t\r\n", begin), classes.size());
    key.classes.push_back(classes.substr(begin, end - begin));
    at = end;
  }
  return key;
}

svg::Presentation PresentationOf(xmlNode* node, const svg::Presentation& parent, ImportState* state) {
  const svg::StyleSheet& sheet = state->drawing.sheet;
  if (sheet.empty()) return svg::Cascade(parent, svg::ElementKey{}, CascadeAttributes(node), sheet);
  const svg::ElementKey key = KeyOf(node);
  const std::size_t work = sheet.MatchWork(key);
  if (work > state->styleWorkLeft) {
    Refuse(node, "matching the style sheets' rules to the elements would take more than " +
                     std::to_string(kMostStyleWork) +
                     " steps (a rule that may match an element, or a declaration it brings); it is refused");
  }
  state->styleWorkLeft -= work;
  return svg::Cascade(parent, key, CascadeAttributes(node), sheet);
}

// A marker's content inherits from the marker's own ancestors, not from the shape it marks;
// display does not apply to it (a marker in defs is drawn all the same).
const svg::Presentation& MarkerPresentation(const xmlNode* marker, ImportState* state) {
  const auto known = state->markerPresentations.find(marker);
  if (known != state->markerPresentations.end()) return known->second;
  std::vector<const xmlNode*> chain;
  for (const xmlNode* at = marker; at != nullptr && at->type == XML_ELEMENT_NODE; at = at->parent) chain.push_back(at);
  svg::Presentation presentation;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    presentation = PresentationOf(const_cast<xmlNode*>(*at), presentation, state);
  }
  presentation.displayNone = false;
  return state->markerPresentations.emplace(marker, presentation).first->second;
}

// Where a drawn element's content is not cut: the art types the export skips.
struct SkippedArt {
  const char* name;
  svg::LeftOut kind;
};
const SkippedArt kSkippedArt[] = {
    {"image", svg::LeftOut::kImage}, {"foreignObject", svg::LeftOut::kForeignObject}};

// The elements that only colour the area they fill.
struct PaintServer {
  const char* name;
  svg::LeftOut kind;
};
const PaintServer kPaintServers[] = {{"pattern", svg::LeftOut::kPatternFill},
                                     {"linearGradient", svg::LeftOut::kGradientFill},
                                     {"radialGradient", svg::LeftOut::kGradientFill},
                                     {"meshgradient", svg::LeftOut::kGradientFill}};

// The viewBox's width and height, when it has a usable one.
bool ViewBoxSize(const xmlNode* node, double* width, double* height) {
  double box[4] = {0, 0, 0, 0};
  const std::string text = svg::AttributeText(node, "viewBox");
  const char* at = text.c_str();
  for (double& value : box) {
    while (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r') ++at;
    char* end = nullptr;
    value = std::strtod(at, &end);
    if (end == at) return false;  // the library reports a bad viewBox
    at = end;
  }
  if (!(box[2] > 0 && box[3] > 0 && std::isfinite(box[2]) && std::isfinite(box[3]))) return false;
  *width = box[2];
  *height = box[3];
  return true;
}

// A root width or height that does not give the size: missing, or relative to a viewport
// that a drawing on its own does not have.
bool SizeIsAssumed(const xmlNode* node, const char* name) {
  const std::string value = svg::AttributeText(node, name);
  return value.empty() || value.back() == '%' || value == "auto";
}

// One level of the walk, held for as long as an element's context lives; refused past the
// deepest walk before anything of the element is read.
class WalkLevel {
 public:
  WalkLevel(ImportState* state, xmlNode* node) : state_(state) {
    if (state_->walkDepth >= kDeepestWalk) {
      Refuse(node, "elements are drawn inside one another more than " + std::to_string(kDeepestWalk) +
                       " deep (nested, through uses and clip paths together); it is refused");
    }
    ++state_->walkDepth;
  }
  ~WalkLevel() { --state_->walkDepth; }
  WalkLevel(const WalkLevel&) = delete;
  WalkLevel& operator=(const WalkLevel&) = delete;

 private:
  ImportState* state_;
};

class ElementContext {
 public:
  typedef svgpp::factory::length::unitless<> length_factory_type;

  // The outer svg element. Percentages in its size and missing sizes are taken of its
  // viewBox, as editors and renderers take them, or else of the default canvas.
  ElementContext(ImportState* state, xmlNode* node)
      : state_(state), level_(state, node), node_(node), kind_(Kind::kRoot) {
    presentation_ = PresentationOf(node, svg::Presentation{}, state);
    hidden_ = presentation_.drawsNothing();
    double width = kDefaultCanvasWidthPx;
    double height = kDefaultCanvasHeightPx;
    hasViewBox_ = ViewBoxSize(node, &width, &height);
    lengths_.set_viewport_size(width, height);
    sizeAssumed_ = SizeIsAssumed(node, "width") || SizeIsAssumed(node, "height");
  }

  // Every element inside it.
  ElementContext(ElementContext& parent, xmlNode* const& node)
      : state_(parent.state_),
        level_(parent.state_, node),
        parent_(&parent),
        node_(node),
        kind_(KindOf(node).kind),
        ctm_(parent.ctm_),
        lengths_(parent.lengths_),
        shapes_(parent.shapes_) {
    if (++state_->elements > svg::kMostElements) {
      Refuse(node_, "the drawing has more than " + std::to_string(svg::kMostElements) + " elements; it is refused");
    }
    if (!state_->useStack.empty() && ++state_->useCopies > kMostUseCopies) {
      Refuse(node_, "use makes more than " + std::to_string(kMostUseCopies) + " copies of elements; it is refused");
    }
    if (!state_->markerStack.empty() && ++state_->markerCopies > kMostMarkerCopies) {
      Refuse(node_, "markers make more than " + std::to_string(kMostMarkerCopies) + " copies of elements; it is refused");
    }
    if (kind_ == Kind::kClipPath) {
      // A clip path's shapes go into its region, in the space of the element it clips; its
      // properties are its own, not that element's.
      shapes_ = state_->pendingShapes;
      ctm_ = state_->pendingClipSpace;
      presentation_ = PresentationOf(node, svg::Presentation{}, state_);
      presentation_.displayNone = false;  // display does not apply to a clipPath
      presentation_.opacity = 1.0;
    } else if (kind_ == Kind::kMarker) {
      ctm_ = svg::Multiply(ctm_, state_->pendingMarkerPlacement);
      presentation_ = MarkerPresentation(node, state_);
    } else {
      presentation_ = PresentationOf(node, parent.presentation_, state_);
    }
    if (shapes_ == nullptr) {
      hidden_ = presentation_.drawsNothing();
    } else {
      // A clip path takes its shapes' bare geometry: only display takes one out.
      const bool notShape = kind_ == Kind::kOther || kind_ == Kind::kText;
      hidden_ = presentation_.displayNone || notShape;
      if (notShape && !presentation_.displayNone) {
        state_->Warn(node_, "text and images in a clip path are not part of the region that is cut");
      }
    }
  }

  length_factory_type& length_factory() { return lengths_; }
  bool hidden() const { return hidden_; }
  bool descends() const {
    return kind_ == Kind::kRoot || kind_ == Kind::kGroup || kind_ == Kind::kClipPath || kind_ == Kind::kMarker;
  }
  // A switch draws one of its children: the first (conditions are not weighed).
  bool takes_more_children() const { return !xmlStrEqual(node_->name, reinterpret_cast<const xmlChar*>("switch")); }

  // Path events, in absolute user coordinates.
  void path_move_to(double x, double y, tag::coordinate::absolute) {
    steps_.push_back(PathStep{PathStep::kMove, {{x, y}, {x, y}, {x, y}}});
    current_ = subpathStart_ = Point2{x, y};
  }
  void path_line_to(double x, double y, tag::coordinate::absolute) {
    steps_.push_back(PathStep{PathStep::kLine, {{x, y}, {x, y}, {x, y}}});
    current_ = Point2{x, y};
  }
  void path_cubic_bezier_to(double x1, double y1, double x2, double y2, double x, double y, tag::coordinate::absolute) {
    steps_.push_back(PathStep{PathStep::kCurve, {{x1, y1}, {x2, y2}, {x, y}}});
    current_ = Point2{x, y};
  }
  void path_quadratic_bezier_to(double x1, double y1, double x, double y, tag::coordinate::absolute) {
    const svg::CubicPiece cubic = svg::QuadraticToCubic(current_, Point2{x1, y1}, Point2{x, y});
    steps_.push_back(PathStep{PathStep::kCurve, {cubic.c1, cubic.c2, cubic.end}});
    current_ = cubic.end;
  }
  void path_elliptical_arc_to(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
                              tag::coordinate::absolute) {
    const std::vector<svg::CubicPiece> pieces = svg::ArcToCubics(current_, rx, ry, rotation, largeArc, sweep, Point2{x, y});
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Every piece but the last ends inside the arc: no vertex for markers.
      if (i + 1 < pieces.size()) {
        continued_.resize(steps_.size() + 1);
        continued_.back() = true;
      }
      steps_.push_back(PathStep{PathStep::kCurve, {pieces[i].c1, pieces[i].c2, pieces[i].end}});
    }
    current_ = Point2{x, y};
  }
  void path_close_subpath() {
    steps_.push_back(PathStep{PathStep::kClose, {current_, current_, current_}});
    current_ = subpathStart_;
  }
  void path_exit() {}

  // Transform events: each one applies inside the transforms before it.
  void transform_matrix(const boost::array<double, 6>& m) { Transform(Affine{m[0], m[1], m[2], m[3], m[4], m[5]}); }
  void transform_translate(double x, double y) { Transform(svg::Translation(x, y)); }
  void transform_translate(double x) { Transform(svg::Translation(x, 0)); }
  void transform_scale(double x, double y) { Transform(svg::Scaling(x, y)); }
  void transform_scale(double scale) { Transform(svg::Scaling(scale, scale)); }

  // Viewport events of svg, symbol and marker elements (their transforms come as transform
  // events); a marker's viewport is where its content is placed at the vertex, offset by refX/refY.
  void set_viewport(double x, double y, double width, double height) {
    lengths_.set_viewport_size(width, height);
    if (kind_ == Kind::kRoot) SetCanvas(width, height);
    if (kind_ == Kind::kMarker) ClipToViewport(x, y, width, height);
  }
  void set_viewbox_size(double width, double height) { lengths_.set_viewport_size(width, height); }
  void get_reference_viewport_size(double& width, double& height) {
    if (parent_ != nullptr && parent_->kind_ == Kind::kUse) {
      if (parent_->useWidth_ > 0) width = parent_->useWidth_;
      if (parent_->useHeight_ > 0) height = parent_->useHeight_;
    }
  }
  void disable_rendering() { hidden_ = true; }

  // Attributes.
  template <class Iri>
  void set(tag::attribute::xlink::href, tag::iri_fragment, const Iri& fragment) {
    reference_.assign(boost::begin(fragment), boost::end(fragment));
  }
  template <class Iri>
  void set(tag::attribute::xlink::href, const Iri& iri) {
    elsewhere_.assign(boost::begin(iri), boost::end(iri));
  }
  void set(tag::attribute::x, double value) { useX_ = value; }
  void set(tag::attribute::y, double value) { useY_ = value; }
  void set(tag::attribute::width, double value) { useWidth_ = value; }
  void set(tag::attribute::height, double value) { useHeight_ = value; }

  // Text is kept as art the export skips; its characters are not needed.
  template <class Range>
  void set_text(const Range&) {}

  void on_exit_element();

 private:
  void Transform(const Affine& inner) {
    ctm_ = svg::Multiply(ctm_, inner);
    const double values[] = {ctm_.a, ctm_.b, ctm_.c, ctm_.d, ctm_.e, ctm_.f};
    for (double value : values) {
      if (!std::isfinite(value)) Refuse(node_, "the transform is not finite");
    }
  }

  void SetCanvas(double widthPx, double heightPx) {
    const double width = widthPx * svg::kPointsPerPixel;
    const double height = heightPx * svg::kPointsPerPixel;
    if (!svg::InPlotRange(width) || !svg::InPlotRange(height)) {
      Refuse(node_, "the canvas (" + Number(width) + " x " + Number(height) + " pt) is past the plot range");
    }
    if (sizeAssumed_) {
      state_->Warn(node_, "the drawing's width and height are not both lengths (one is missing, empty or in "
                          "percent): it is cut at " + Millimetres(width) + " x " + Millimetres(height) +
                              " mm, taking " + (hasViewBox_ ? "its viewBox" : "a canvas of 300 x 150 px") +
                              " as the whole");
    }
    state_->canvasHeightPt = height;
    state_->document->set_canvas_size(RealPoint{static_cast<Real>(width), static_cast<Real>(height)});
    state_->document->set_view_center(RealPoint{static_cast<Real>(width / 2.0), static_cast<Real>(height / 2.0)});
  }

  // The container this element's art goes into: null for the layer itself.
  Art* Container() {
    if (kind_ == Kind::kRoot) return nullptr;
    if (art_ == nullptr) art_ = Append(parent_->Container(), kGroupArt);
    return art_;
  }

  Art* Append(Art* container, int16_t type) {
    Document* document = state_->document;
    Art* art = container != nullptr ? document->AppendChild(container, type) : document->AppendToLayer(0, type);
    art->name = svg::ElementLabel(node_);
    return art;
  }

  Point2 ToHost(Point2 user) const {
    const Point2 pixels = svg::Apply(ctm_, user);
    const Point2 host{pixels.x * svg::kPointsPerPixel, state_->canvasHeightPt - pixels.y * svg::kPointsPerPixel};
    if (!svg::InPlotRange(host.x) || !svg::InPlotRange(host.y)) {
      Refuse(node_, "the point (" + Number(user.x) + ", " + Number(user.y) + ") lands at (" + Number(host.x) + ", " +
                        Number(host.y) + ") pt, past the plot range of +-" + Number(svg::kLargestPlotCoordinate) +
                        " pt");
    }
    return host;
  }

  PathSteps HostSteps() const {
    PathSteps out;
    out.reserve(steps_.size());
    for (const PathStep& step : steps_) {
      PathStep mapped = step;
      for (Point2& point : mapped.points) point = ToHost(point);
      out.push_back(mapped);
    }
    return out;
  }

  void AddShape();
  void TallyWhatIsNotCut();
  void AddText();
  Art* AddSubpaths(const PathSteps& steps);
  bool MarksVertices() const;
  xmlNode* MarkerNamed(const std::string& id, const char* property);
  void DrawMarkers();
  void DrawMarker(xmlNode* marker, const svg::MarkerVertex& vertex);
  void ClipToViewport(double x, double y, double width, double height);
  double UserStrokeWidth();
  void DrawReference();
  bool ApplyClips(PathSteps* steps);
  PathSteps NonzeroOutlines(const PathSteps& steps, bool closeOpen);
  std::shared_ptr<const svg::ClipRegion> ClipRegionOf(ElementContext* carrier);
  bool UserBounds(Point2* low, Point2* high) const;

  ImportState* state_;
  WalkLevel level_;
  ElementContext* parent_ = nullptr;
  xmlNode* node_;
  Kind kind_;
  Affine ctm_;
  length_factory_type lengths_;
  svg::Presentation presentation_;
  bool hidden_ = false;
  bool hasViewBox_ = false;
  bool sizeAssumed_ = false;
  Art* art_ = nullptr;
  // Where shapes go inside a clip path (null outside one).
  std::vector<PathSteps>* shapes_ = nullptr;
  bool clipResolved_ = false;
  std::shared_ptr<const svg::ClipRegion> clip_;

  PathSteps steps_;
  std::vector<bool> continued_;  // steps that end inside an arc (no marker vertex)
  bool groupsMarkers_ = false;   // the shape and its markers go into a group of its own
  Point2 current_{0, 0};
  Point2 subpathStart_{0, 0};

  std::string reference_;
  std::string elsewhere_;
  double useX_ = 0, useY_ = 0, useWidth_ = -1, useHeight_ = -1;
};

struct ContextFactories {
  template <class ParentContext, class ElementTag>
  struct apply {
    typedef svgpp::factory::context::on_stack_with_xml_element<ElementContext> type;
  };
};

// Unknown elements and attributes (an editor's own, or of later SVG versions) are passed
// over, and so are attributes where they do not apply (a link stored on a path, a d on an
// ellipse) and an element that lacks what it needs to draw (a path without d draws nothing,
// as later SVG versions have it); values that do not parse are faults.
struct TolerantErrors : svgpp::policy::error::raise_exception<ElementContext> {
  using svgpp::policy::error::raise_exception<ElementContext>::parse_failed;
  // Path data that does not parse: the message says where, instead of quoting a value that may
  // run to megabytes.
  template <class AttributeValue>
  [[noreturn]] static bool parse_failed(const ElementContext&, tag::attribute::d, const AttributeValue& value) {
    throw ImportFault("invalid path data in \"d\" " + svg::PathDataFault(std::string(boost::begin(value), boost::end(value))));
  }
  template <class AttributeTag>
  static bool required_attribute_not_found(const ElementContext&, AttributeTag) {
    return true;
  }
  template <class XmlElement, class Name>
  static bool unknown_element(const ElementContext&, const XmlElement&, const Name&) {
    return true;
  }
  template <class XmlAttribute, class Name, class Namespace, class Source>
  static bool unknown_attribute(const ElementContext&, const XmlAttribute&, const Name&, Namespace, Source) {
    return true;
  }
  template <class XmlAttribute, class Name, class Source>
  static bool unknown_attribute(const ElementContext&, const XmlAttribute&, const Name&, Source) {
    return true;
  }
  template <class Source>
  static bool unexpected_attribute(const ElementContext&, svgpp::detail::attribute_id, Source) {
    return true;
  }
  // An element where SVG does not allow it (a group in a clip path's own list, say) is
  // passed over as renderers pass it over.
  template <class XmlElement>
  static bool unexpected_element(const ElementContext&, const XmlElement&) {
    return true;
  }
};

struct TraversalControl {
  static bool proceed_to_element_content(ElementContext& context) { return !context.hidden() && context.descends(); }
  static bool proceed_to_next_child(ElementContext& context) { return context.takes_more_children(); }
  template <class XmlElement>
  static bool process_child(ElementContext&, XmlElement&) {
    return true;
  }
};

// Absolute coordinates only, quadratics as cubics; arcs come through as arcs and are split
// here into quarter turns at most.
struct PathPolicy {
  static const bool absolute_coordinates_only = true;
  static const bool no_ortho_line_to = true;
  static const bool no_quadratic_bezier_shorthand = true;
  static const bool no_cubic_bezier_shorthand = true;
  static const bool quadratic_bezier_as_cubic = false;
  static const bool arc_as_cubic_bezier = false;
};

// Attribute values as SVG++ reads them, but a value that the tree holds in one text node (an
// attribute without entity references: nearly all of them) is read where it lies instead of
// being copied out first.
struct AttributeValues : svgpp::policy::xml::attribute_iterator<xmlAttr*> {
  struct attribute_value_type {
    const char* text = nullptr;
    svgpp::detail::libxml_string_ptr joined;
  };

  static attribute_value_type get_value(iterator_type attribute) {
    attribute_value_type value;
    value.text = svg::AttributeTextInPlace(attribute);
    if (value.text == nullptr) {
      value.joined = svgpp::policy::xml::attribute_iterator<xmlAttr*>::get_value(attribute);
      value.text = boost::begin(value.joined.get_range());
    }
    return value;
  }
  static string_type get_string_range(const attribute_value_type& value) { return boost::as_literal(value.text); }
  static string_type get_string_range(const attribute_name_type& name) { return name; }
};

// The style attribute is read by the cascade (presentation.h), not by the library: none of
// the attributes the library reads here are properties.
struct AttributeTraversal : svgpp::policy::attribute_traversal::default_policy {
  static const bool parse_style = false;
  static const bool css_hides_presentation_attribute = false;
};

typedef boost::mpl::set<tag::element::svg, tag::element::g, tag::element::a, tag::element::switch_, tag::element::use_,
                        tag::element::path, tag::element::rect, tag::element::circle, tag::element::ellipse,
                        tag::element::line, tag::element::polyline, tag::element::polygon, tag::element::text,
                        tag::element::image, tag::element::foreignObject>::type ProcessedElements;

typedef boost::mpl::insert<ProcessedElements, tag::element::symbol>::type ReferencedElements;
typedef boost::mpl::set<tag::element::marker>::type MarkerElements;
typedef boost::mpl::set<tag::element::g, tag::element::use_, tag::element::path, tag::element::rect,
                        tag::element::circle, tag::element::ellipse, tag::element::line, tag::element::polyline,
                        tag::element::polygon, tag::element::text>::type ClipChildren;

typedef boost::mpl::fold<
    svgpp::traits::shapes_attributes_by_element,
    boost::mpl::set<tag::attribute::transform, boost::mpl::pair<tag::element::use_, tag::attribute::xlink::href>,
                    boost::mpl::pair<tag::element::use_, tag::attribute::x>,
                    boost::mpl::pair<tag::element::use_, tag::attribute::y>,
                    boost::mpl::pair<tag::element::use_, tag::attribute::width>,
                    boost::mpl::pair<tag::element::use_, tag::attribute::height>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::x>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::y>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::width>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::height>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::viewBox>,
                    boost::mpl::pair<tag::element::svg, tag::attribute::preserveAspectRatio>,
                    boost::mpl::pair<tag::element::symbol, tag::attribute::viewBox>,
                    boost::mpl::pair<tag::element::symbol, tag::attribute::preserveAspectRatio>,
                    boost::mpl::pair<tag::element::marker, tag::attribute::refX>,
                    boost::mpl::pair<tag::element::marker, tag::attribute::refY>,
                    boost::mpl::pair<tag::element::marker, tag::attribute::markerWidth>,
                    boost::mpl::pair<tag::element::marker, tag::attribute::markerHeight>,
                    boost::mpl::pair<tag::element::marker, tag::attribute::viewBox>,
                    boost::mpl::pair<tag::element::marker, tag::attribute::preserveAspectRatio> >::type,
    boost::mpl::insert<boost::mpl::_1, boost::mpl::_2> >::type ProcessedAttributes;

typedef svgpp::document_traversal<
    svgpp::context_factories<ContextFactories>, svgpp::processed_elements<ProcessedElements>,
    svgpp::processed_attributes<ProcessedAttributes>, svgpp::path_policy<PathPolicy>,
    svgpp::viewport_policy<svgpp::policy::viewport::as_transform>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<ElementContext> >,
    svgpp::attribute_traversal_policy<AttributeTraversal>, svgpp::error_policy<TolerantErrors>,
    svgpp::xml_attribute_policy<AttributeValues>,
    svgpp::document_traversal_control_policy<TraversalControl> >
    Traversal;

void ElementContext::on_exit_element() {
  if (hidden_) return;
  switch (kind_) {
    case Kind::kShape:
      groupsMarkers_ = !presentation_.hidden && MarksVertices();
      // A clip path takes its shapes however they are painted.
      if (!presentation_.hidden && (shapes_ != nullptr || presentation_.filled(state_->drawing.ids) ||
                                    presentation_.stroked(state_->drawing.ids))) {
        AddShape();
      }
      if (groupsMarkers_) DrawMarkers();
      break;
    case Kind::kText:
      if (state_->keepText) {
        if (!presentation_.hidden) {
          Append(parent_->Container(), KindOf(node_).artType);
          state_->leftOut.Count(svg::LeftOut::kText);
        }
      } else {
        AddText();
      }
      break;
    case Kind::kOther:
      if (!presentation_.hidden) {
        Append(parent_->Container(), KindOf(node_).artType);
        for (const SkippedArt& skipped : kSkippedArt) {
          if (xmlStrEqual(node_->name, reinterpret_cast<const xmlChar*>(skipped.name))) state_->leftOut.Count(skipped.kind);
        }
      }
      break;
    case Kind::kUse:
      DrawReference();
      break;
    case Kind::kRoot:
    case Kind::kGroup:
    case Kind::kClipPath:
    case Kind::kMarker:
      break;
  }
}

void ElementContext::AddShape() {
  PathSteps steps = HostSteps();
  if (steps.empty()) return;
  if (!ApplyClips(&steps)) return;
  if (shapes_ != nullptr) {
    // The region's booleans take areas by the even-odd rule: a shape's nonzero area goes in
    // as the outlines of that area.
    if (!presentation_.clipEvenOdd) steps = NonzeroOutlines(steps, true);
    shapes_->push_back(std::move(steps));
    return;
  }
  TallyWhatIsNotCut();
  AddSubpaths(steps);
}

// A drawn shape's fill of a pattern or gradient, and its stroke when it is wide or dashed.
void ElementContext::TallyWhatIsNotCut() {
  const auto& ids = state_->drawing.ids;
  if (presentation_.filled(ids) && !presentation_.fill.server.empty()) {
    const auto server = ids.find(presentation_.fill.server);
    for (const PaintServer& known : kPaintServers) {
      if (server != ids.end() && xmlStrEqual(server->second->name, reinterpret_cast<const xmlChar*>(known.name))) {
        state_->leftOut.Count(known.kind);
      }
    }
  }
  if (presentation_.stroked(ids)) {
    // The user space's scale: the square root of the area it gives a unit square.
    const double scale = std::sqrt(std::fabs(ctm_.a * ctm_.d - ctm_.b * ctm_.c));
    state_->leftOut.NoteStroke(UserStrokeWidth() * scale * svg::kPointsPerPixel, presentation_.dashed);
  }
}

double ElementContext::UserStrokeWidth() {
  const svg::StrokeWidth& width = presentation_.strokeWidth;
  if (!width.percent) return width.value;
  return lengths_.length_to_user_coordinate(
      lengths_.create_length(width.value, tag::length_units::percent(), tag::length_dimension::not_width_nor_height()),
      tag::length_dimension::not_width_nor_height());
}

// The text's glyphs as outlines in one compound path named by its characters.
void ElementContext::AddText() {
  if (state_->fonts == nullptr) state_->fonts = std::make_unique<svg::TextFonts>();
  svg::TextInput input;
  input.node = node_;
  input.presentation = presentation_;
  input.cascade = [this](const xmlNode* node, const svg::Presentation& parent) {
    return PresentationOf(const_cast<xmlNode*>(node), parent, state_);
  };
  input.ids = &state_->drawing.ids;
  input.viewportWidth = lengths_.create_length(100.0, tag::length_units::percent(), tag::length_dimension::width());
  input.viewportHeight = lengths_.create_length(100.0, tag::length_units::percent(), tag::length_dimension::height());
  input.charactersLeft = &state_->textCharactersLeft;
  svg::TextOutlines outlines;
  const bool laidOut = svg::LayTextOut(input, state_->fonts.get(), &outlines);
  for (const auto& warning : outlines.warnings) state_->Warn(warning.first, warning.second);
  if (!laidOut) Refuse(const_cast<xmlNode*>(outlines.faultNode), outlines.fault);
  steps_ = std::move(outlines.steps);
  PathSteps steps = HostSteps();
  if (steps.empty() || !ApplyClips(&steps)) return;
  Art* compound = AddSubpaths(steps);
  if (compound != nullptr && !outlines.characters.empty()) compound->name = outlines.characters;
}

Art* ElementContext::AddSubpaths(const PathSteps& steps) {
  svg::SubpathBuilder builder;
  for (const PathStep& step : steps) {
    switch (step.op) {
      case PathStep::kMove:
        builder.MoveTo(step.points[0]);
        break;
      case PathStep::kLine:
        builder.LineTo(step.points[0]);
        break;
      case PathStep::kCurve:
        builder.CurveTo(step.points[0], step.points[1], step.points[2]);
        break;
      case PathStep::kClose:
        builder.Close();
        break;
    }
  }
  std::vector<svg::Subpath> subpaths = builder.Finish();
  // A fill without a stroke shows nothing of a subpath that covers no area (a point, or a
  // straight line however often it turns back): renderers draw nothing there, so nothing is
  // cut. A stroke shows it, as a line or as the dot of a round or square cap.
  if (!presentation_.stroked(state_->drawing.ids)) {
    subpaths.erase(std::remove_if(subpaths.begin(), subpaths.end(), svg::CoversNoArea), subpaths.end());
  }
  if (subpaths.empty()) return nullptr;
  for (std::size_t i = 0; i < subpaths.size(); ++i) {
    if (subpaths[i].segments.size() > svg::kMostSegmentsPerPath) {
      Refuse(node_, "subpath " + std::to_string(i + 1) + " has " + std::to_string(subpaths[i].segments.size()) +
                        " segments, more than the " + std::to_string(svg::kMostSegmentsPerPath) +
                        " a host path can count (16 bits); split it into shorter paths");
    }
  }
  Art* compound = Append(groupsMarkers_ ? Container() : parent_->Container(), kCompoundPathArt);
  for (svg::Subpath& subpath : subpaths) {
    Art* path = Append(compound, kPathArt);
    // Kept at their exact size: a path grows its list as it is read, to twice what it needs.
    path->segments = std::move(subpath.segments);
    path->segments.shrink_to_fit();
    path->closed = subpath.closed;
  }
  return compound;
}

// Clips the shape by the clip path of every element from here up: up to the root, or inside
// a clip path up to the clipPath element. False when nothing of it is left.
bool ElementContext::ApplyClips(PathSteps* steps) {
  bool outlined = false;
  for (ElementContext* context = this; context != nullptr; context = context->parent_) {
    const std::shared_ptr<const svg::ClipRegion> region = ClipRegionOf(context);
    if (region != nullptr) {
      PathSteps inside;
      // An unfilled shape shows its outline only: what is cut is the line inside the clip.
      const bool asLines = shapes_ == nullptr && !presentation_.filled(state_->drawing.ids);
      // A filled area is clipped as its fill shows it, by its fill-rule (a clip shape's own
      // is its clip-rule); what a clip leaves is outlines already.
      const bool evenOdd = shapes_ != nullptr ? presentation_.clipEvenOdd : presentation_.fillEvenOdd;
      if (!asLines && !evenOdd && !outlined) *steps = NonzeroOutlines(*steps, false);
      outlined = true;
      switch (region->Clip(*steps, asLines, &state_->clipTestsLeft, &inside)) {
        case svg::ClipRegion::Outcome::kClipped:
          steps->swap(inside);
          break;
        case svg::ClipRegion::Outcome::kDefeated:
          state_->Warn(node_, "its clip path defeats the path booleans; it is cut unclipped");
          break;
        case svg::ClipRegion::Outcome::kTooCostly:
          Refuse(node_, "clipping the drawing would take more than " + std::to_string(kMostClipTests) +
                            " tests of its points and curves against clip edges; it is refused");
      }
      if (steps->empty()) return false;
    }
    if (context->kind_ == Kind::kClipPath) break;
  }
  return true;
}

// The steps' nonzero area as outlines for the booleans (see ToNonzeroOutlines).
PathSteps ElementContext::NonzeroOutlines(const PathSteps& steps, bool closeOpen) {
  PathSteps outlines;
  if (!svg::ToNonzeroOutlines(steps, closeOpen, &state_->clipTestsLeft, &outlines)) {
    Refuse(node_, "taking the shape's area by the nonzero rule would take more than " +
                      std::to_string(kMostClipTests) + " tests of its curves against each other; it is refused");
  }
  return outlines;
}

// The element's bounding box in its own user space, from its path's points and handles
// (which hold the curves): false when it has no extent.
bool ElementContext::UserBounds(Point2* low, Point2* high) const {
  bool any = false;
  for (const PathStep& step : steps_) {
    for (const Point2& point : step.points) {
      if (!any) *low = *high = point;
      any = true;
      low->x = std::min(low->x, point.x);
      low->y = std::min(low->y, point.y);
      high->x = std::max(high->x, point.x);
      high->y = std::max(high->y, point.y);
    }
  }
  return any && high->x > low->x && high->y > low->y;
}

std::shared_ptr<const svg::ClipRegion> ElementContext::ClipRegionOf(ElementContext* carrier) {
  if (carrier->clipResolved_) return carrier->clip_;
  carrier->clipResolved_ = true;
  const svg::Presentation& style = carrier->presentation_;
  xmlNode* place = carrier->node_;
  if (!style.clipPathElsewhere.empty()) {
    state_->Warn(place, "clip-path refers to \"" + style.clipPathElsewhere +
                            "\" outside the drawing, which is not read; it is cut unclipped");
  }
  if (style.clipPath.empty()) return nullptr;
  const auto found = state_->drawing.ids.find(style.clipPath);
  if (found == state_->drawing.ids.end() || !xmlStrEqual(found->second->name, reinterpret_cast<const xmlChar*>("clipPath"))) {
    state_->Warn(place, "clip-path refers to #" + style.clipPath + ", which is no clipPath; it is cut unclipped");
    return nullptr;
  }
  xmlNode* clipNode = found->second;
  for (const xmlNode* drawing : state_->clipStack) {
    if (drawing == clipNode) {
      state_->Warn(place, "clip-path refers to #" + style.clipPath + ", which is being drawn: a cycle; it is not applied");
      return nullptr;
    }
  }
  if (state_->clipStack.size() >= kDeepestClip) {
    Refuse(clipNode, "clip paths are nested more than " + std::to_string(kDeepestClip) +
                         " deep (a clip path clipped by another, and so on); it is refused");
  }
  Affine space = carrier->ctm_;
  if (svg::AttributeText(clipNode, "clipPathUnits") == "objectBoundingBox") {
    Point2 low{0, 0}, high{0, 0};
    if (carrier->kind_ != Kind::kShape) {
      state_->Warn(place, "a clip path in objectBoundingBox units is applied to shapes only; it is cut unclipped");
      return nullptr;
    }
    if (!carrier->UserBounds(&low, &high)) return nullptr;
    space = svg::Multiply(space, Affine{high.x - low.x, 0, 0, high.y - low.y, low.x, low.y});
  }
  const ClipKey key{clipNode, space.a, space.b, space.c, space.d, space.e, space.f};
  const auto cached = state_->clips.find(key);
  if (cached != state_->clips.end()) return carrier->clip_ = cached->second;

  std::vector<PathSteps> shapes;
  std::vector<PathSteps>* const outerShapes = state_->pendingShapes;
  const Affine outerSpace = state_->pendingClipSpace;
  const std::size_t outerUseBase = state_->useBase;
  state_->pendingShapes = &shapes;
  state_->pendingClipSpace = space;
  state_->useBase = state_->useStack.size();
  state_->clipStack.push_back(clipNode);
  {
    // The clipPath's own attributes (its transform, its clip-path), then each child as a
    // renderer takes it: shapes, text, use, and groups of them as editors write them.
    ElementContext clip(*carrier, clipNode);
    Traversal::load_attributes<void>(clipNode, clip, tag::element::clipPath());
    for (xmlNode* child = clipNode->children; child != nullptr; child = child->next) {
      if (child->type != XML_ELEMENT_NODE || !svg::IsSvgNamespace(child)) continue;
      Traversal::load_referenced_element<svgpp::expected_elements<ClipChildren>,
                                         svgpp::processed_elements<ProcessedElements> >::load(child, clip);
    }
  }
  state_->clipStack.pop_back();
  state_->useBase = outerUseBase;
  state_->pendingShapes = outerShapes;
  state_->pendingClipSpace = outerSpace;

  carrier->clip_ = std::make_shared<const svg::ClipRegion>(shapes, &state_->clipTestsLeft);
  if (carrier->clip_->tooCostly()) {
    Refuse(clipNode, "uniting the clip path's " + std::to_string(shapes.size()) + " shapes would take more than " +
                         std::to_string(kMostClipTests) + " tests of clip edges; it is refused");
  }
  if (state_->clips.size() >= kMostCachedClips) state_->clips.clear();
  state_->clips.emplace(key, carrier->clip_);
  return carrier->clip_;
}

// Markers are drawn on the vertices of these shapes, outside clip paths (whose regions take
// bare geometry).
bool ElementContext::MarksVertices() const {
  static const char* const kMarkedShapes[] = {"path", "line", "polyline", "polygon"};
  if (shapes_ != nullptr) return false;
  const svg::Presentation& style = presentation_;
  if (style.markerStart.empty() && style.markerMid.empty() && style.markerEnd.empty()) return false;
  for (const char* name : kMarkedShapes) {
    if (xmlStrEqual(node_->name, reinterpret_cast<const xmlChar*>(name))) return true;
  }
  return false;
}

xmlNode* ElementContext::MarkerNamed(const std::string& id, const char* property) {
  if (id.empty()) return nullptr;
  const auto found = state_->drawing.ids.find(id);
  if (found == state_->drawing.ids.end() || !xmlStrEqual(found->second->name, reinterpret_cast<const xmlChar*>("marker"))) {
    state_->Warn(node_, std::string(property) + " refers to #" + id + ", which is no marker; it is not drawn");
    return nullptr;
  }
  return found->second;
}

void ElementContext::DrawMarkers() {
  // In the order of svg::MarkerPosition.
  xmlNode* const markers[] = {MarkerNamed(presentation_.markerStart, "marker-start"),
                              MarkerNamed(presentation_.markerMid, "marker-mid"),
                              MarkerNamed(presentation_.markerEnd, "marker-end")};
  if (markers[0] == nullptr && markers[1] == nullptr && markers[2] == nullptr) return;
  for (const svg::MarkerVertex& vertex : svg::MarkerVertices(steps_, continued_)) {
    xmlNode* const marker = markers[static_cast<int>(vertex.position)];
    if (marker != nullptr) DrawMarker(marker, vertex);
  }
}

// The marker's content at one vertex, as a group beside the shape: in the shape's user space,
// moved to the vertex, turned as orient says and scaled by the stroke width (markerUnits
// strokeWidth, the default) or not (userSpaceOnUse); its viewBox and refX/refY come as the
// marker's viewport.
void ElementContext::DrawMarker(xmlNode* marker, const svg::MarkerVertex& vertex) {
  for (const xmlNode* drawing : state_->markerStack) {
    if (drawing == marker) {
      state_->Warn(node_, "its marker #" + svg::AttributeText(marker, "id") +
                              " is being drawn: a cycle; it is not drawn inside itself");
      return;
    }
  }
  if (state_->markerStack.size() >= kDeepestMarker) {
    Refuse(node_, "its marker #" + svg::AttributeText(marker, "id") + " is nested in markers more than " +
                      std::to_string(kDeepestMarker) + " deep");
  }
  const double scale = svg::AttributeText(marker, "markerUnits") == "userSpaceOnUse" ? 1.0 : UserStrokeWidth();
  if (!(scale > 0)) return;  // a stroke of no width has markers of no size
  svg::MarkerOrient orient;
  svg::ParseMarkerOrient(svg::AttributeText(marker, "orient"), &orient);  // any other orient is 0
  const Affine outerPlacement = state_->pendingMarkerPlacement;
  state_->pendingMarkerPlacement = svg::MarkerPlacement(vertex.at, svg::MarkerRotation(orient, vertex), scale);
  state_->markerStack.push_back(marker);
  Traversal::load_referenced_element<svgpp::expected_elements<MarkerElements>,
                                     svgpp::processed_elements<MarkerElements> >::load(marker, *this);
  state_->markerStack.pop_back();
  state_->pendingMarkerPlacement = outerPlacement;
}

// Unless its overflow is visible, a marker shows only what lies in its viewport.
void ElementContext::ClipToViewport(double x, double y, double width, double height) {
  if (presentation_.overflowVisible) return;
  const Point2 corners[] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  PathSteps rectangle;
  for (const Point2& corner : corners) {
    const Point2 host = ToHost(corner);
    rectangle.push_back(PathStep{rectangle.empty() ? PathStep::kMove : PathStep::kLine, {host, host, host}});
  }
  rectangle.push_back(PathStep{PathStep::kClose, {rectangle.back().points[0], rectangle.back().points[0],
                                                  rectangle.back().points[0]}});
  clip_ = std::make_shared<const svg::ClipRegion>(std::vector<PathSteps>{rectangle}, &state_->clipTestsLeft);
  clipResolved_ = true;
}

void ElementContext::DrawReference() {
  if (reference_.empty() && elsewhere_.empty()) {
    // The later form of the reference, without the xlink namespace.
    const std::string plain = svg::AttributeText(node_, "href");
    if (plain.empty()) return;
    (plain[0] == '#' ? reference_ : elsewhere_) = plain[0] == '#' ? plain.substr(1) : plain;
  }
  if (!elsewhere_.empty()) {
    state_->Warn(node_, "use refers to \"" + elsewhere_ +
                            "\" outside the drawing, which is not read; only references within it (#id) are drawn");
    return;
  }
  const auto found = state_->drawing.ids.find(reference_);
  if (found == state_->drawing.ids.end()) {
    state_->Warn(node_, "use refers to #" + reference_ + ", which no element has; it draws nothing");
    return;
  }
  xmlNode* target = found->second;
  // A use inside a clip path may draw what the clip path clips; a clip path is never drawn
  // inside itself, so only the uses since it began can make a cycle.
  if (shapes_ == nullptr) {
    for (const xmlNode* above = node_; above != nullptr; above = above->parent) {
      if (above == target) {
        state_->Warn(node_, "use refers to #" + reference_ + ", which holds this use: a cycle; it draws nothing");
        return;
      }
    }
  }
  for (std::size_t i = state_->useBase; i < state_->useStack.size(); ++i) {
    if (state_->useStack[i] == target) {
      state_->Warn(node_, "use refers to #" + reference_ + ", which is being drawn: a cycle; it draws nothing");
      return;
    }
  }
  if (state_->useStack.size() >= kDeepestUse) {
    Refuse(node_, "use is nested more than " + std::to_string(kDeepestUse) + " deep");
  }
  Transform(svg::Translation(useX_, useY_));
  state_->useStack.push_back(target);
  Traversal::load_referenced_element<svgpp::referencing_element<tag::element::use_>,
                                     svgpp::expected_elements<svgpp::traits::reusable_elements>,
                                     svgpp::processed_elements<ReferencedElements> >::load(target, *this);
  state_->useStack.pop_back();
}

void CollectWarnings(const ImportState& state, std::vector<std::string>* warnings) {
  if (warnings == nullptr) return;
  *warnings = state.warnings;
  if (state.warningsDropped > 0) {
    warnings->push_back(state.source + ": " + std::to_string(state.warningsDropped) + " more warnings");
  }
  // Said whatever else was said: the drawing's whole tally, once each.
  for (const std::string& summary : {state.leftOut.NotCutWarning(), state.leftOut.StrokeWarning()}) {
    if (!summary.empty()) warnings->push_back(state.source + ": " + summary);
  }
}

// The XML of the drawing's text, or of the text gzipped; null with the reason in `error`. The
// inflated copy is let go before the tree is returned.
svg::XmlDocument ParseSvgBytes(const std::string& bytes, const std::string& source, std::string* error) {
  if (!svg::IsGzip(bytes)) return svg::ReadXml(bytes, source, error);
  std::string inflated;
  std::string why;
  if (!svg::Gunzip(bytes, svg::kLargestDrawingBytes, &inflated, &why)) {
    *error = source + ": " + why;
    return nullptr;
  }
  return svg::ReadXml(inflated, source, error);
}

// The drawing's art from its parsed XML into the document; the tree is freed as this returns.
bool ImportSvgTree(svg::XmlDocument xml, const std::string& source, Document* document, std::string* error,
                   std::vector<std::string>* warnings, const SvgImportOptions& options) {
  xmlNode* root = xmlDocGetRootElement(xml.get());
  svg::AdoptSvgNamespace(root);
  if (std::string(reinterpret_cast<const char*>(root->name)) != "svg" || !svg::IsSvgNamespace(root)) {
    *error = svg::ElementPlace(source, root) + ": not an SVG drawing (the outer element must be <svg>)";
    return false;
  }

  svg::DropLayoutWhitespace(root);
  Document fresh;
  ImportState state;
  state.source = source;
  state.document = &fresh;
  state.keepText = options.keepText;
  svg::PrepareDrawing(root, &state.drawing);
  try {
    ElementContext context(&state, root);
    if (!context.hidden()) Traversal::load_document(root, context);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const svgpp::exception_base& fault) {
    xmlNode* const* node = boost::get_error_info<ElementInfo>(fault);
    *error = svg::ElementPlace(source, node != nullptr ? *node : nullptr) + ": " + fault.what();
    return false;
  } catch (const std::exception& fault) {
    *error = source + ": " + fault.what();
    return false;
  }
  CollectWarnings(state, warnings);
  *document = std::move(fresh);
  return true;
}

}  // namespace

bool ImportSvgText(const std::string& bytes, const std::string& source, Document* document, std::string* error,
                   std::vector<std::string>* warnings, const SvgImportOptions& options) {
  svg::XmlDocument xml = ParseSvgBytes(bytes, source, error);
  if (xml == nullptr) return false;
  return ImportSvgTree(std::move(xml), source, document, error, warnings, options);
}

bool ImportSvgFile(const std::string& path, Document* document, std::string* error,
                   std::vector<std::string>* warnings, const SvgImportOptions& options) {
  svg::XmlDocument xml;
  {
    // The file's text is let go once parsed: the tree holds all that is read of it, and the
    // document grows in its place (a fifth of the memory an import of short paths needs).
    std::string bytes;
    // A gzipped drawing is checked against the limit again once inflated.
    if (!ReadInputFile(path, svg::kLargestDrawingBytes, &bytes, error)) return false;
    xml = ParseSvgBytes(bytes, path, error);
  }
  if (xml == nullptr) return false;
  return ImportSvgTree(std::move(xml), path, document, error, warnings, options);
}

}  // namespace hostsim
