// SVG drawings into the host's document, over libxml2 (the XML) and SVG++ (the SVG grammar:
// path data, transforms, lengths and units, basic shapes as paths, viewports).
//
// Each element gets a context that copies its parent's transform. Shapes record their path
// in the element's own user space while the attributes arrive (in whatever order), and only
// on leaving the element is it mapped to host points, checked and added to the document, so
// a fault anywhere leaves nothing half-made. Groups make their container when their first
// drawn child needs it: empty and hidden groups leave nothing behind.
#define BOOST_PARAMETER_MAX_ARITY 15

#include "hostsim/svg/svg_import.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

// libxml2's types before the library's policy for them.
#include <libxml/tree.h>
#include <boost/exception/get_error_info.hpp>
#include <boost/mpl/set.hpp>
#include <svgpp/policy/xml/libxml2.hpp>
#include <svgpp/svgpp.hpp>

#include "hostsim/svg/svg_geometry.h"
#include "hostsim/svg/xml_reader.h"

namespace hostsim {

namespace {

namespace tag = svgpp::tag;
using svg::Affine;
using svg::Point2;

constexpr char kSvgNamespace[] = "http://www.w3.org/2000/svg";
// Past this many elements the drawing is refused, and past this many copies made by use: a
// handful of nested uses can otherwise multiply into billions.
constexpr std::size_t kMostElements = 4'000'000;
constexpr std::size_t kMostUseCopies = 250'000;
constexpr std::size_t kDeepestUse = 64;
// The host's default canvas, in pixels, for a drawing that gives neither size nor viewBox.
constexpr double kDefaultCanvasWidthPx = 612.0 / svg::kPointsPerPixel;
constexpr double kDefaultCanvasHeightPx = 792.0 / svg::kPointsPerPixel;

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

struct ImportState {
  std::string source;
  Document* document = nullptr;
  double canvasHeightPt = 792.0;
  std::unordered_map<std::string, xmlNode*> ids;
  std::vector<const xmlNode*> useStack;  // referenced elements being drawn, outermost first
  std::size_t elements = 0;
  std::size_t useCopies = 0;
};

enum class Kind { kRoot, kGroup, kUse, kShape, kOther };

struct NamedKind {
  const char* name;
  Kind kind;
  int16_t artType;  // for kOther
};

// Element names the import draws, and what they become.
const NamedKind kKinds[] = {
    {"g", Kind::kGroup, kGroupArt},      {"a", Kind::kGroup, kGroupArt},      {"switch", Kind::kGroup, kGroupArt},
    {"svg", Kind::kGroup, kGroupArt},    {"symbol", Kind::kGroup, kGroupArt}, {"use", Kind::kUse, kGroupArt},
    {"path", Kind::kShape, kPathArt},    {"rect", Kind::kShape, kPathArt},    {"circle", Kind::kShape, kPathArt},
    {"ellipse", Kind::kShape, kPathArt}, {"line", Kind::kShape, kPathArt},    {"polyline", Kind::kShape, kPathArt},
    {"polygon", Kind::kShape, kPathArt}, {"text", Kind::kOther, 6},           {"image", Kind::kOther, 4},
    {"foreignObject", Kind::kOther, 0},
};

const NamedKind& KindOf(const xmlNode* node) {
  const std::string name = reinterpret_cast<const char*>(node->name);
  for (const NamedKind& named : kKinds) {
    if (name == named.name) return named;
  }
  return kKinds[sizeof kKinds / sizeof kKinds[0] - 1];
}

// One step of a path in the element's user space.
struct PathStep {
  enum Op { kMove, kLine, kCurve, kClose } op;
  Point2 points[3];
};

class ElementContext {
 public:
  typedef svgpp::factory::length::unitless<> length_factory_type;

  // The outer svg element.
  ElementContext(ImportState* state, xmlNode* node) : state_(state), node_(node), kind_(Kind::kRoot) {
    lengths_.set_viewport_size(kDefaultCanvasWidthPx, kDefaultCanvasHeightPx);
  }

  // Every element inside it.
  ElementContext(ElementContext& parent, xmlNode* const& node)
      : state_(parent.state_),
        parent_(&parent),
        node_(node),
        kind_(KindOf(node).kind),
        artType_(KindOf(node).artType),
        ctm_(parent.ctm_),
        lengths_(parent.lengths_) {
    if (++state_->elements > kMostElements) {
      Refuse(node_, "the drawing has more than " + std::to_string(kMostElements) + " elements; it is refused");
    }
    if (!state_->useStack.empty() && ++state_->useCopies > kMostUseCopies) {
      Refuse(node_, "use makes more than " + std::to_string(kMostUseCopies) + " copies of elements; it is refused");
    }
  }

  // An outer svg without width and height is as large as its viewBox.
  void SizeFromViewBox() {
    if (!svg::AttributeText(node_, "width").empty() && !svg::AttributeText(node_, "height").empty()) return;
    double box[4] = {0, 0, 0, 0};
    const std::string text = svg::AttributeText(node_, "viewBox");
    const char* at = text.c_str();
    for (double& value : box) {
      while (*at == ' ' || *at == ',' || *at == '\t' || *at == '\n' || *at == '\r') ++at;
      char* end = nullptr;
      value = std::strtod(at, &end);
      if (end == at) return;  // no usable viewBox: the library reports a bad one
      at = end;
    }
    if (box[2] > 0 && box[3] > 0 && std::isfinite(box[2]) && std::isfinite(box[3])) {
      lengths_.set_viewport_size(box[2], box[3]);
    }
  }

  length_factory_type& length_factory() { return lengths_; }
  bool hidden() const { return hidden_; }
  bool descends() const { return kind_ == Kind::kRoot || kind_ == Kind::kGroup; }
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
    for (const svg::CubicPiece& piece : svg::ArcToCubics(current_, rx, ry, rotation, largeArc, sweep, Point2{x, y})) {
      steps_.push_back(PathStep{PathStep::kCurve, {piece.c1, piece.c2, piece.end}});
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

  // Viewport events of svg and symbol elements (their transforms come as transform events).
  void set_viewport(double, double, double width, double height) {
    lengths_.set_viewport_size(width, height);
    if (kind_ == Kind::kRoot) SetCanvas(width, height);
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
  void set(tag::attribute::display, tag::value::none) { hidden_ = true; }
  template <class Value>
  void set(tag::attribute::display, Value) {}
  template <class Iri>
  void set(tag::attribute::xlink::href, tag::iri_fragment, const Iri& fragment) {
    reference_.assign(boost::begin(fragment), boost::end(fragment));
  }
  template <class Iri>
  void set(tag::attribute::xlink::href, const Iri& iri) {
    Refuse(node_, "use refers to \"" + std::string(boost::begin(iri), boost::end(iri)) +
                      "\" outside the drawing; only references within it (#id) are followed");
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

  void AddShape();
  void DrawReference();

  ImportState* state_;
  ElementContext* parent_ = nullptr;
  xmlNode* node_;
  Kind kind_;
  int16_t artType_ = kGroupArt;
  Affine ctm_;
  length_factory_type lengths_;
  bool hidden_ = false;
  Art* art_ = nullptr;

  std::vector<PathStep> steps_;
  Point2 current_{0, 0};
  Point2 subpathStart_{0, 0};

  std::string reference_;
  double useX_ = 0, useY_ = 0, useWidth_ = -1, useHeight_ = -1;
};

struct ContextFactories {
  template <class ParentContext, class ElementTag>
  struct apply {
    typedef svgpp::factory::context::on_stack_with_xml_element<ElementContext> type;
  };
};

// Unknown elements and attributes (an editor's own, or of later SVG versions) are passed
// over, and so is an element that lacks what it needs to draw (a path without d draws
// nothing, as later SVG versions have it); values that do not parse, and elements where
// they cannot be, are faults.
struct TolerantErrors : svgpp::policy::error::raise_exception<ElementContext> {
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

typedef boost::mpl::set<tag::element::svg, tag::element::g, tag::element::a, tag::element::switch_, tag::element::use_,
                        tag::element::path, tag::element::rect, tag::element::circle, tag::element::ellipse,
                        tag::element::line, tag::element::polyline, tag::element::polygon, tag::element::text,
                        tag::element::image, tag::element::foreignObject>::type ProcessedElements;

typedef boost::mpl::insert<ProcessedElements, tag::element::symbol>::type ReferencedElements;

typedef boost::mpl::fold<
    svgpp::traits::shapes_attributes_by_element,
    boost::mpl::set<tag::attribute::transform, tag::attribute::display,
                    boost::mpl::pair<tag::element::use_, tag::attribute::xlink::href>,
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
                    boost::mpl::pair<tag::element::symbol, tag::attribute::preserveAspectRatio> >::type,
    boost::mpl::insert<boost::mpl::_1, boost::mpl::_2> >::type ProcessedAttributes;

typedef svgpp::document_traversal<
    svgpp::context_factories<ContextFactories>, svgpp::processed_elements<ProcessedElements>,
    svgpp::processed_attributes<ProcessedAttributes>, svgpp::path_policy<PathPolicy>,
    svgpp::viewport_policy<svgpp::policy::viewport::as_transform>,
    svgpp::length_policy<svgpp::policy::length::forward_to_method<ElementContext> >,
    svgpp::error_policy<TolerantErrors>, svgpp::document_traversal_control_policy<TraversalControl> >
    Traversal;

void ElementContext::on_exit_element() {
  if (hidden_) return;
  switch (kind_) {
    case Kind::kShape:
      AddShape();
      break;
    case Kind::kOther:
      Append(parent_->Container(), artType_);
      break;
    case Kind::kUse:
      DrawReference();
      break;
    case Kind::kRoot:
    case Kind::kGroup:
      break;
  }
}

void ElementContext::AddShape() {
  svg::SubpathBuilder builder;
  for (const PathStep& step : steps_) {
    switch (step.op) {
      case PathStep::kMove:
        builder.MoveTo(ToHost(step.points[0]));
        break;
      case PathStep::kLine:
        builder.LineTo(ToHost(step.points[0]));
        break;
      case PathStep::kCurve:
        builder.CurveTo(ToHost(step.points[0]), ToHost(step.points[1]), ToHost(step.points[2]));
        break;
      case PathStep::kClose:
        builder.Close();
        break;
    }
  }
  const std::vector<svg::Subpath> subpaths = builder.Finish();
  if (subpaths.empty()) return;
  for (std::size_t i = 0; i < subpaths.size(); ++i) {
    if (subpaths[i].segments.size() > svg::kMostSegmentsPerPath) {
      Refuse(node_, "subpath " + std::to_string(i + 1) + " has " + std::to_string(subpaths[i].segments.size()) +
                        " segments, more than the " + std::to_string(svg::kMostSegmentsPerPath) +
                        " a host path can count (16 bits); split it into shorter paths");
    }
  }
  Art* compound = Append(parent_->Container(), kCompoundPathArt);
  for (const svg::Subpath& subpath : subpaths) {
    Art* path = Append(compound, kPathArt);
    path->segments = subpath.segments;
    path->closed = subpath.closed;
  }
}

void ElementContext::DrawReference() {
  if (reference_.empty()) {
    // The later form of the reference, without the xlink namespace.
    const std::string plain = svg::AttributeText(node_, "href");
    if (plain.empty()) return;
    if (plain[0] != '#') {
      Refuse(node_,
             "use refers to \"" + plain + "\" outside the drawing; only references within it (#id) are followed");
    }
    reference_ = plain.substr(1);
  }
  const auto found = state_->ids.find(reference_);
  if (found == state_->ids.end()) Refuse(node_, "use refers to #" + reference_ + ", which no element has");
  xmlNode* target = found->second;
  for (const xmlNode* above = node_; above != nullptr; above = above->parent) {
    if (above == target) Refuse(node_, "use refers to #" + reference_ + ", which holds this use: a cycle");
  }
  for (const xmlNode* drawing : state_->useStack) {
    if (drawing == target) Refuse(node_, "use refers to #" + reference_ + ", which is being drawn: a cycle");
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

void CollectIds(xmlNode* node, std::unordered_map<std::string, xmlNode*>* ids) {
  for (xmlNode* child = node; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    const std::string id = svg::AttributeText(child, "id");
    if (!id.empty()) ids->emplace(id, child);
    CollectIds(child->children, ids);
  }
}

// A drawing written without xmlns is taken as SVG all the same.
void AdoptSvgNamespace(xmlNode* root) {
  if (root->ns != nullptr) return;
  xmlNs* ns = xmlNewNs(root, reinterpret_cast<const xmlChar*>(kSvgNamespace), nullptr);
  std::vector<xmlNode*> stack{root};
  while (!stack.empty()) {
    xmlNode* node = stack.back();
    stack.pop_back();
    if (node->ns == nullptr) node->ns = ns;
    for (xmlNode* child = node->children; child != nullptr; child = child->next) {
      if (child->type == XML_ELEMENT_NODE) stack.push_back(child);
    }
  }
}

bool IsSvgNamespace(const xmlNode* node) {
  return node->ns != nullptr && node->ns->href != nullptr &&
         std::string(reinterpret_cast<const char*>(node->ns->href)) == kSvgNamespace;
}

}  // namespace

bool ImportSvgText(const std::string& text, const std::string& source, Document* document, std::string* error) {
  svg::XmlDocument xml = svg::ReadXml(text, source, error);
  if (xml == nullptr) return false;
  xmlNode* root = xmlDocGetRootElement(xml.get());
  AdoptSvgNamespace(root);
  if (std::string(reinterpret_cast<const char*>(root->name)) != "svg" || !IsSvgNamespace(root)) {
    *error = svg::ElementPlace(source, root) + ": not an SVG drawing (the outer element must be <svg>)";
    return false;
  }

  Document fresh;
  ImportState state;
  state.source = source;
  state.document = &fresh;
  CollectIds(root, &state.ids);
  try {
    ElementContext context(&state, root);
    context.SizeFromViewBox();
    Traversal::load_document(root, context);
  } catch (const svgpp::exception_base& fault) {
    xmlNode* const* node = boost::get_error_info<ElementInfo>(fault);
    *error = svg::ElementPlace(source, node != nullptr ? *node : nullptr) + ": " + fault.what();
    return false;
  } catch (const std::exception& fault) {
    *error = source + ": " + fault.what();
    return false;
  }
  *document = std::move(fresh);
  return true;
}

bool ImportSvgFile(const std::string& path, Document* document, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = path + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    *error = path + ": cannot be read";
    return false;
  }
  return ImportSvgText(text.str(), path, document, error);
}

}  // namespace hostsim
