#include "hostsim/svg/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "hostsim/svg/drawing_prep.h"
#include "hostsim/svg/text_path.h"
#include "hostsim/svg/transform_list.h"
#include "hostsim/svg/xml_reader.h"

namespace hostsim {
namespace svg {

namespace {

constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
// A text's name in the art tree is its characters, cut to about this many bytes.
constexpr std::size_t kLongestName = 80;

// One character the text draws, after white space is dealt with.
struct Character {
  std::string bytes;  // its UTF-8
  std::size_t span;   // whose properties it takes
  int path = -1;      // the textPath it is set along, -1 for none
  bool pathStart = false;
  double x = kUnset, y = kUnset, dx = kUnset, dy = kUnset;
  double rotate = kUnset;  // degrees, about the glyph's origin
};

struct Span {
  TextStyle style;
  bool drawn;  // visible and painted: its glyphs are cut
};

struct PathOfText {
  std::unique_ptr<PathMeasure> measure;
  double startOffset;
};

// One glyph where the layout put it: on a straight baseline, or along a path at `x`.
struct PlacedGlyph {
  const void* font;
  unsigned glyph;
  double x, y;  // its origin (along the path when set on one: x the distance, y across)
  double advance;
  double size;  // the font size, px
  int path;
  double rotate;  // degrees
};

Affine Rotation(double radians) {
  const double cosine = std::cos(radians), sine = std::sin(radians);
  return Affine{cosine, sine, -sine, cosine, 0, 0};
}

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && IsSvgNamespace(node) &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The length of the UTF-8 sequence that begins with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// xml:space on the element, else what its parent had.
bool PreservesSpace(const xmlNode* node, bool parent) {
  xmlChar* value = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("space"), XML_XML_NAMESPACE);
  if (value == nullptr) return parent;
  const bool preserve = std::strcmp(reinterpret_cast<const char*>(value), "preserve") == 0;
  const bool reset = std::strcmp(reinterpret_cast<const char*>(value), "default") == 0;
  xmlFree(value);
  return preserve || (!reset && parent);
}

class Layout {
 public:
  Layout(const TextInput& input, TextFonts* fonts, TextOutlines* out) : input_(input), fonts_(fonts), out_(out) {}

  bool Run() {
    const bool preserve = PreservesSpace(input_.node, false);
    if (!Gather(input_.node, input_.presentation, 0, preserve, -1)) return false;
    // Without xml:space="preserve" the text loses its trailing blanks.
    while (!preserve && !characters_.empty() && characters_.back().bytes == " ") characters_.pop_back();
    for (const Character& character : characters_) out_->characters += character.bytes;
    Place();
    Outline();
    if (unknownCharacters_ > 0) {
      Warn(input_.node, std::to_string(unknownCharacters_) +
                            " characters are in no installed font; they are not drawn nor cut");
    }
    return true;
  }

 private:
  void Warn(const xmlNode* node, const std::string& message) { out_->warnings.emplace_back(node, message); }
  void Refuse(const xmlNode* node, const std::string& message) {
    if (out_->faultNode != nullptr) return;
    out_->faultNode = node;
    out_->fault = message;
  }

  // The characters of the element and of the spans inside it, in order.
  bool Gather(const xmlNode* node, const Presentation& presentation, int depth, bool preserve, int path) {
    const std::size_t first = characters_.size();
    const std::size_t span = spans_.size();
    const bool painted = presentation.filled(*input_.ids) || presentation.stroked(*input_.ids);
    spans_.push_back(Span{presentation.text, !presentation.hidden && presentation.opacity > 0.0 && painted});
    for (const xmlNode* child = node->children; child != nullptr; child = child->next) {
      if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
        if (!AddText(reinterpret_cast<const char*>(child->content), span, preserve, path)) return false;
        continue;
      }
      const bool isPath = IsElement(child, "textPath");
      const bool isReference = IsElement(child, "tref");
      // Spans hold characters; title, desc and the like do not.
      if (!IsElement(child, "tspan") && !IsElement(child, "a") && !isPath && !isReference) continue;
      if (depth + 1 > kDeepestTextSpans) {
        Refuse(child, "text spans are nested more than " + std::to_string(kDeepestTextSpans) + " deep");
        return false;
      }
      const Presentation inner = input_.cascade(child, presentation);
      if (inner.displayNone) continue;
      int innerPath = path;
      if (isPath) {
        innerPath = OpenPath(child, inner);
        if (innerPath < 0) continue;
      }
      const std::size_t before = characters_.size();
      if (isReference) {
        if (!AddReferencedText(child, inner, PreservesSpace(child, preserve), path)) return false;
        continue;
      }
      if (!Gather(child, inner, depth + 1, PreservesSpace(child, preserve), innerPath)) return false;
      if (isPath && characters_.size() > before) characters_[before].pathStart = true;
    }
    if (!IsElement(node, "textPath")) ApplyPositions(node, first, presentation.text.fontSizePx);
    return true;
  }

  bool AddText(const char* text, std::size_t span, bool preserve, int path) {
    if (text == nullptr) return true;
    for (const char* at = text; *at != '\0';) {
      std::size_t length = SequenceLength(static_cast<unsigned char>(*at));
      std::size_t got = 1;
      while (got < length && at[got] != '\0') ++got;
      std::string bytes(at, got);
      at += got;
      if (bytes == "\n" || bytes == "\r") {
        if (!preserve) continue;
        bytes = " ";
      }
      if (bytes == "\t") bytes = " ";
      // Blanks collapse into one, and none leads the text, unless they are kept.
      if (!preserve && bytes == " " && (characters_.empty() || characters_.back().bytes == " ")) continue;
      if (*input_.charactersLeft == 0) {
        Refuse(input_.node, "the drawing's text has more than " + std::to_string(kMostTextCharacters) +
                                " characters; it is refused");
        return false;
      }
      --*input_.charactersLeft;
      Character character;
      character.bytes = std::move(bytes);
      character.span = span;
      character.path = path;
      characters_.push_back(std::move(character));
    }
    return true;
  }

  // The href of an element, plain or in the xlink namespace.
  static std::string Reference(const xmlNode* node) {
    std::string reference = AttributeText(node, "href");
    if (reference.empty()) {
      xmlChar* linked = xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("href"),
                                     reinterpret_cast<const xmlChar*>("http://www.w3.org/1999/xlink"));
      if (linked != nullptr) {
        reference = reinterpret_cast<const char*>(linked);
        xmlFree(linked);
      }
    }
    return reference;
  }

  const xmlNode* Referenced(const std::string& reference) const {
    if (reference.size() < 2 || reference[0] != '#') return nullptr;
    const auto found = input_.ids->find(reference.substr(1));
    return found == input_.ids->end() ? nullptr : found->second;
  }

  // A tref: the characters of the element it refers to (all of its text, its children's
  // included), set in the tref's own properties as a span would be.
  bool AddReferencedText(const xmlNode* node, const Presentation& presentation, bool preserve, int path) {
    const std::string reference = Reference(node);
    const xmlNode* target = Referenced(reference);
    if (target == nullptr) {
      Warn(node, "tref refers to \"" + reference + "\", which no element of the drawing has; it draws nothing");
      return true;
    }
    const std::size_t first = characters_.size();
    const bool painted = presentation.filled(*input_.ids) || presentation.stroked(*input_.ids);
    spans_.push_back(Span{presentation.text, !presentation.hidden && presentation.opacity > 0.0 && painted});
    xmlChar* text = xmlNodeGetContent(target);
    const bool added = AddText(reinterpret_cast<const char*>(text), spans_.size() - 1, preserve, path);
    xmlFree(text);
    if (added) ApplyPositions(node, first, presentation.text.fontSizePx);
    return added;
  }

  // The path a textPath sets its text along, as an index into paths_; -1 with a warning when
  // it refers to no path.
  int OpenPath(const xmlNode* node, const Presentation& presentation) {
    const std::string reference = Reference(node);
    const xmlNode* target = Referenced(reference);
    PathSteps steps;
    Affine transform;
    if (target == nullptr || !IsElement(target, "path") || !PathStepsOfData(AttributeText(target, "d"), &steps) ||
        !ParseTransformList(AttributeText(target, "transform"), &transform)) {
      Warn(node, "textPath refers to \"" + reference + "\", which is no path of the drawing; its text is not drawn");
      return -1;
    }
    // The path lies in the text's user space under its own transform.
    for (PathStep& step : steps) {
      for (Point2& point : step.points) point = svg::Apply(transform, point);
    }
    PathOfText path;
    path.measure = std::make_unique<PathMeasure>(steps);
    path.startOffset = 0.0;
    const std::string offset = AttributeText(node, "startOffset");
    double value = 0.0;
    if (!offset.empty() && ParseCssLength(offset, presentation.text.fontSizePx, path.measure->length(), &value)) {
      // pathLength restates the path's length in units of its own, which startOffset is in.
      double declared = 0.0;
      const std::string pathLength = AttributeText(target, "pathLength");
      if (offset.back() != '%' && !pathLength.empty() && ParseCssLength(pathLength, 0, 0, &declared) && declared > 0) {
        value *= path.measure->length() / declared;
      }
      path.startOffset = value;
    }
    paths_.push_back(std::move(path));
    return static_cast<int>(paths_.size() - 1);
  }

  // The element's x, y, dx and dy lists over its characters, where no span inside it gave a
  // value of its own (spans are gathered first, so theirs are already set).
  void ApplyPositions(const xmlNode* node, std::size_t first, double fontSizePx) {
    struct List {
      const char* name;
      double Character::*field;
      double percentOf;
    };
    const List lists[] = {{"x", &Character::x, input_.viewportWidth},
                          {"y", &Character::y, input_.viewportHeight},
                          {"dx", &Character::dx, input_.viewportWidth},
                          {"dy", &Character::dy, input_.viewportHeight},
                          {"rotate", &Character::rotate, 0.0}};
    for (const List& list : lists) {
      const std::string text = AttributeText(node, list.name);
      if (text.empty()) continue;
      std::size_t index = first;
      std::size_t at = 0;
      double last = kUnset;
      while (index < characters_.size()) {
        const std::size_t begin = text.find_first_not_of(" \t\r\n,", at);
        if (begin == std::string::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n,", begin), text.size());
        double value = 0.0;
        if (!ParseCssLength(text.substr(begin, end - begin), fontSizePx, list.percentOf, &value)) {
          Warn(node, std::string(list.name) + " holds \"" + text.substr(begin, end - begin) +
                         "\", which is no length; the characters from there on are placed without it");
          break;
        }
        double& field = characters_[index].*list.field;
        if (std::isnan(field)) field = value;
        last = value;
        ++index;
        at = end;
      }
      // The last rotation turns every character after it as well.
      if (list.field == &Character::rotate && !std::isnan(last)) {
        for (; index < characters_.size(); ++index) {
          if (std::isnan(characters_[index].rotate)) characters_[index].rotate = last;
        }
      }
    }
  }

  static bool Shifted(const Character& c) {
    return (!std::isnan(c.dx) && c.dx != 0.0) || (!std::isnan(c.dy) && c.dy != 0.0);
  }

  bool StartsChunk(std::size_t i) const {
    const Character& c = characters_[i];
    return i == 0 || !std::isnan(c.x) || !std::isnan(c.y) || c.pathStart || c.path != characters_[i - 1].path;
  }

  // Shapes runs of characters in one style and on one baseline, and places their glyphs
  // chunk by chunk, each chunk moved by its anchor.
  // Shapes runs of characters in one font and on one baseline, and places their glyphs in the
  // order they are seen (right-to-left runs reversed), chunk by chunk, each chunk moved by its
  // anchor. A character's dx and dy move the pen before its glyphs, its spacing after them.
  void Place() {
    double penX = 0.0, penY = 0.0;
    double straightX = 0.0, straightY = 0.0;  // where the text goes on after a textPath
    std::size_t chunkGlyph = 0;
    double chunkStart = 0.0;
    TextAnchor anchor = TextAnchor::kStart;
    const auto closeChunk = [&] {
      const double width = penX - chunkStart;
      const double shift = anchor == TextAnchor::kMiddle ? -width / 2 : anchor == TextAnchor::kEnd ? -width : 0.0;
      for (std::size_t g = chunkGlyph; g < placed_.size(); ++g) placed_[g].x += shift;
      chunkGlyph = placed_.size();
    };
    for (std::size_t i = 0; i < characters_.size();) {
      const Character& first = characters_[i];
      if (StartsChunk(i)) {
        if (i > 0) closeChunk();
        if (first.path >= 0 && (i == 0 || first.pathStart || characters_[i - 1].path != first.path)) {
          if (i > 0 && characters_[i - 1].path < 0) {
            straightX = penX;
            straightY = penY;
          }
          penX = paths_[static_cast<std::size_t>(first.path)].startOffset;
          penY = 0.0;
        } else if (first.path < 0 && i > 0 && characters_[i - 1].path >= 0) {
          penX = straightX;
          penY = straightY;
        }
        if (first.path < 0) {
          if (!std::isnan(first.x)) penX = first.x;
          if (!std::isnan(first.y)) penY = first.y;
        }
        chunkStart = penX;
        anchor = spans_[first.span].style.anchor;
      }
      // A run is shaped as one, kerning and ligatures within it: it ends where a span ends
      // and before a character that dx or dy moves, as drawing programs set it (a shift by
      // hand takes the place of the font's kerning).
      const TextStyle& font = spans_[first.span].style;
      std::size_t end = i + 1;
      while (end < characters_.size() && !StartsChunk(end) && characters_[end].span == first.span &&
             !Shifted(characters_[end])) {
        ++end;
      }
      std::string text;
      std::vector<std::size_t> starts;  // each character's first byte in the run's text
      for (std::size_t k = i; k < end; ++k) {
        starts.push_back(text.size());
        text += characters_[k].bytes;
      }
      std::pair<std::string, std::string> substitute;
      const std::vector<ShapedGlyph> glyphs = fonts_->Shape(text, font, &substitute);
      if (!substitute.first.empty()) {
        Warn(input_.node, "font family \"" + substitute.first + "\" is not installed; fontconfig's choice, \"" +
                              substitute.second + "\", is drawn in its place");
      }
      std::vector<std::size_t> clusterStarts;
      for (const ShapedGlyph& glyph : glyphs) clusterStarts.push_back(glyph.byte);
      std::sort(clusterStarts.begin(), clusterStarts.end());
      const double size = font.fontSizePx;
      for (std::size_t g = 0; g < glyphs.size();) {
        // One cluster: its glyphs, and the characters from its first byte to the next cluster's.
        const std::size_t byte = glyphs[g].byte;
        std::size_t after = g + 1;
        while (after < glyphs.size() && glyphs[after].byte == byte) ++after;
        const auto next = std::upper_bound(clusterStarts.begin(), clusterStarts.end(), byte);
        const std::size_t limit = next == clusterStarts.end() ? text.size() : *next;
        const std::size_t from = i + static_cast<std::size_t>(
                                         std::lower_bound(starts.begin(), starts.end(), byte) - starts.begin());
        std::size_t to = from;
        while (to < end && starts[to - i] < limit) ++to;
        for (std::size_t k = from; k < to; ++k) {
          if (!std::isnan(characters_[k].dx)) penX += characters_[k].dx;
          if (!std::isnan(characters_[k].dy)) penY += characters_[k].dy;
        }
        const int path = from < end ? characters_[from].path : first.path;
        const bool drawn = from < end && spans_[characters_[from].span].drawn && size > 0.0;
        for (; g < after; ++g) {
          const ShapedGlyph& glyph = glyphs[g];
          if (glyph.unknown) ++unknownCharacters_;
          if (drawn && glyph.font != nullptr) {
            const double rotate = from < end && !std::isnan(characters_[from].rotate) ? characters_[from].rotate : 0.0;
            placed_.push_back(PlacedGlyph{glyph.font, glyph.glyph, penX + glyph.xOffset * size,
                                          penY + glyph.yOffset * size, glyph.advance * size, size, path, rotate});
          }
          penX += glyph.advance * size;
        }
        for (std::size_t k = from; k < to; ++k) {
          const TextStyle& style = spans_[characters_[k].span].style;
          penX += style.letterSpacingPx;
          if (characters_[k].bytes == " ") penX += style.wordSpacingPx;
        }
      }
      i = end;
    }
    if (!characters_.empty()) closeChunk();
  }

  // Each placed glyph's outline into the text's user space; a glyph along a path is turned to
  // the path's direction at its middle, and left out when its middle is off the path.
  void Outline() {
    constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
    for (const PlacedGlyph& glyph : placed_) {
      const PathSteps& outline = fonts_->Outline(glyph.font, glyph.glyph);
      if (outline.empty()) continue;
      // The glyph's own points (at 1 px, origin on the baseline) are scaled to its size,
      // turned by its rotate about its origin, then put at its place: on a path, its middle
      // lies on the path, the origin half an advance back along the glyph's baseline, moved
      // across it by dy.
      Affine place = Multiply(Rotation(glyph.rotate * kRadiansPerDegree), Scaling(glyph.size, glyph.size));
      if (glyph.path >= 0) {
        const PathMeasure& measure = *paths_[static_cast<std::size_t>(glyph.path)].measure;
        Point2 middle{0, 0};
        double angle = 0;
        if (!measure.At(glyph.x + glyph.advance / 2, &middle, &angle)) continue;
        // The glyph's baseline runs along the chord from where it starts on the path to where
        // it ends (each kept on the subpath of its middle), as the desktop's drawing program
        // sets it: on a tight bend that is the line the glyph spans, not the direction at one
        // point.
        double begin = 0, end = 0;
        measure.SubpathAround(glyph.x + glyph.advance / 2, &begin, &end);
        const Point2 from = measure.PointWithin(glyph.x, begin, end);
        const Point2 to = measure.PointWithin(glyph.x + glyph.advance, begin, end);
        if (std::hypot(to.x - from.x, to.y - from.y) > 1e-9 * glyph.size) {
          angle = std::atan2(to.y - from.y, to.x - from.x);
        }
        place = Multiply(Multiply(Translation(middle.x, middle.y), Rotation(angle)),
                         Multiply(Translation(-glyph.advance / 2, glyph.y), place));
      } else {
        place = Multiply(Translation(glyph.x, glyph.y), place);
      }
      for (const PathStep& step : outline) {
        PathStep placed = step;
        for (Point2& point : placed.points) point = Apply(place, point);
        out_->steps.push_back(placed);
      }
    }
  }

  const TextInput& input_;
  TextFonts* fonts_;
  TextOutlines* out_;
  std::vector<Character> characters_;
  std::vector<Span> spans_;
  std::vector<PathOfText> paths_;
  std::vector<PlacedGlyph> placed_;
  std::size_t unknownCharacters_ = 0;
};

}  // namespace

bool LayTextOut(const TextInput& input, TextFonts* fonts, TextOutlines* out) {
  Layout layout(input, fonts, out);
  if (!layout.Run()) return false;
  if (out->characters.size() > kLongestName) {
    std::size_t cut = kLongestName;
    while (cut > 0 && (static_cast<unsigned char>(out->characters[cut]) & 0xC0) == 0x80) --cut;
    out->characters = out->characters.substr(0, cut) + "...";
  }
  return true;
}

}  // namespace svg
}  // namespace hostsim
