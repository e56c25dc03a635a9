/*
 * Turns text into glyphs and glyphs into outlines, both worked out at 256 px and scaled down to a
 * font size of 1 px, so a caller multiplies by its own size. Shape splits a run into items of one
 * font each, shapes them with Pango and hands out the font pointers that Outline later takes
 * together with the glyph number. Outline has cairo trace the glyph and keeps the result for the
 * next request. Both go through one Pango context and one cairo context and fill caches without a
 * lock, so calls on one object must not overlap.
 */
#include "hostsim/svg/text_fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <new>

namespace hostsim {
namespace svg {

namespace {

// Runs are shaped, and glyphs outlined, at this size and scaled from it: Pango counts
// positions in 1/1024 of a unit, which would round the advances of text set small (a
// drawing scaled by its viewBox may set 0.3 px text) by as much as a percent.
constexpr double kShapeSizePx = 256.0;

// The free function is a template argument, so a handle built on this deleter stores no function
// pointer and cannot be paired with the wrong function at run time.
template <class T, void (*Free)(T*)>
struct Freed {
  void operator()(T* object) const {
    if (object != nullptr) Free(object);
  }
};
void UnrefObject(void* object) { g_object_unref(object); }
using FontDescription = std::unique_ptr<PangoFontDescription, Freed<PangoFontDescription, pango_font_description_free>>;
using AttributeList = std::unique_ptr<PangoAttrList, Freed<PangoAttrList, pango_attr_list_unref>>;
using GlyphString = std::unique_ptr<PangoGlyphString, Freed<PangoGlyphString, pango_glyph_string_free>>;

// Pango takes its families as one comma-separated string in order of preference. A list that
// yields no family falls back to sans-serif, so the description never carries an empty name.
std::string PangoFamilyList(const std::string& list) {
  std::string joined;
  for (const std::string& family : FontFamilies(list)) {
    if (!joined.empty()) joined += ',';
    joined += family;
  }
  return joined.empty() ? "sans-serif" : joined;
}

FontDescription DescriptionOf(const TextStyle& style) {
  FontDescription description(pango_font_description_new());
  pango_font_description_set_family(description.get(), PangoFamilyList(style.fontFamily).c_str());
  // An absolute size is in device units, not points, so no screen resolution enters into it: 256 *
  // 1024 = 262144 Pango units.
  pango_font_description_set_absolute_size(description.get(), kShapeSizePx * PANGO_SCALE);
  // Weight, style and stretch are cast without translation, so TextStyle has to hold the numbers
  // of Pango's own enums.
  pango_font_description_set_weight(description.get(), static_cast<PangoWeight>(style.fontWeight));
  pango_font_description_set_style(description.get(), static_cast<PangoStyle>(style.fontStyle));
  pango_font_description_set_stretch(description.get(), static_cast<PangoStretch>(style.fontStretch));
  return description;
}

// The name belongs to the description, so it is copied into the returned string before the
// description is freed. A font without a name gives "?".
std::string FamilyOf(PangoFont* font) {
  FontDescription description(pango_font_describe(font));
  const char* family = description != nullptr ? pango_font_description_get_family(description.get()) : nullptr;
  return family != nullptr ? family : "?";
}

}  // namespace

struct TextFonts::Pango {
  PangoFontMap* map = nullptr;
  PangoContext* context = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;

  Pango() {
    map = pango_cairo_font_map_new();
    context = pango_font_map_create_context(map);
    // Outlines as the font draws them: no hinting of the shapes or of the advances, and
    // positions not rounded to whole pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    // Text runs left to right, as SVG's direction is by default: blanks and stops at the ends
    // of a right-to-left run stay where they were written instead of joining the run.
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    // A recording surface without extents is unbounded and needs no pixels; it is here only
    // because a cairo context, which holds the glyph paths, must have a target.
    surface = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo = cairo_create(surface);
    // cairo_create passes on an error of its surface, so this one status check covers both.
    if (map == nullptr || context == nullptr || cairo_status(cairo) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
  }
  ~Pango() {
    if (cairo != nullptr) cairo_destroy(cairo);
    if (surface != nullptr) cairo_surface_destroy(surface);
    if (context != nullptr) UnrefObject(context);
    if (map != nullptr) UnrefObject(map);
  }
};

TextFonts::TextFonts() : pango_(new Pango) {}
TextFonts::~TextFonts() = default;

// FcFontList returns only fonts that match the family, where a best-match query would always offer
// some substitute. Both answers are cached, so a font installed later goes unnoticed by this
// object.
bool TextFonts::Installed(const std::string& family) {
  const auto known = installed_.find(family);
  if (known != installed_.end()) return known->second;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool found = fonts != nullptr && fonts->nfont > 0;
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  installed_.emplace(family, found);
  return found;
}

// Advances and offsets come out for a font size of 1 px; Layout::Place multiplies them by the
// run's size. Empty text returns before anything is looked up and leaves the substitute untouched;
// otherwise the pointer must not be null.
std::vector<ShapedGlyph> TextFonts::Shape(const std::string& text, const TextStyle& style,
                                          std::pair<std::string, std::string>* substitute) {
  std::vector<ShapedGlyph> glyphs;
  if (text.empty()) return glyphs;
  const FontDescription description = DescriptionOf(style);
  AttributeList attributes(pango_attr_list_new());
  // The list takes ownership of the attribute, which by default spans the whole text.
  pango_attr_list_insert(attributes.get(), pango_attr_font_desc_new(description.get()));
  GList* logical =
      pango_itemize(pango_->context, text.c_str(), 0, static_cast<int>(text.size()), attributes.get(), nullptr);
  // Runs of right-to-left script are set in the order they are read, as the items' glyphs are.
  GList* items = pango_reorder_items(logical);
  // A glyph 128 px wide at the shaping size has a width of 131072 units, which becomes 0.5, or 6
  // px in 12 px text.
  const double scale = 1.0 / (kShapeSizePx * PANGO_SCALE);
  bool first = true;
  for (GList* link = items; link != nullptr; link = link->next) {
    PangoItem* item = static_cast<PangoItem*>(link->data);
    PangoFont* font = item->analysis.font;
    // Only the first item that has a font is examined, and that font gives the substitute's name.
    if (first && font != nullptr) {
      first = false;
      // The family fontconfig chose, when the style names families and none is installed.
      std::string missing;
      bool anyInstalled = false;
      for (const std::string& family : FontFamilies(style.fontFamily)) {
        // A generic name stands for whatever font is chosen, so it counts neither as installed nor
        // as missing.
        if (IsGenericFamily(family)) continue;
        if (Installed(family)) {
          anyInstalled = true;
          break;
        }
        if (missing.empty()) missing = family;
      }
      // The insert comes last so that a family is marked as reported only when it really is being
      // reported. With "A, B" both absent, A is reported once; B is still reported if a later
      // style names it first.
      if (!anyInstalled && !missing.empty() && reported_.insert(missing).second) {
        *substitute = {missing, FamilyOf(font)};
      }
    }
    GlyphString shaped(pango_glyph_string_new());
    // The whole text goes along as context, since the shape of a letter can depend on neighbours
    // outside its item.
    pango_shape_with_flags(text.c_str() + item->offset, item->length, text.c_str(), static_cast<int>(text.size()),
                           &item->analysis, shaped.get(), PANGO_SHAPE_NONE);
    for (int i = 0; i < shaped->num_glyphs; ++i) {
      const PangoGlyphInfo& info = shaped->glyphs[i];
      // Glyphs that draw nothing (a line break's) still take their advance.
      const bool unknown = (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
      const bool drawn = font != nullptr && !unknown && info.glyph != PANGO_GLYPH_EMPTY;
      // Clusters count bytes from the item's start, so an item at byte 10 with cluster 3 gives
      // byte 13 of the run. A null font marks a glyph that moves the pen but has no outline.
      glyphs.push_back(ShapedGlyph{drawn ? font : nullptr, info.glyph,
                                   static_cast<std::size_t>(item->offset + shaped->log_clusters[i]),
                                   info.geometry.width * scale, info.geometry.x_offset * scale,
                                   info.geometry.y_offset * scale, unknown});
    }
  }
  // The reordered list shares its items with the logical one: here only its links are freed, and
  // the items go once, with the logical list.
  g_list_free(items);
  g_list_free_full(logical, reinterpret_cast<GDestroyNotify>(pango_item_free));
  return glyphs;
}

// The returned reference stays valid while later glyphs are added, because std::map does not move
// its entries. The font must be null or a pointer that Shape of this object returned.
const PathSteps& TextFonts::Outline(const void* font, unsigned glyph) {
  const auto key = std::make_pair(font, glyph);
  const auto known = outlines_.find(key);
  if (known != outlines_.end()) return known->second;
  // The entry is made before anything can fail, so a glyph without an outline is remembered as
  // empty and not tried again.
  PathSteps& steps = outlines_[key];
  if (font == nullptr) return steps;
  cairo_t* cairo = pango_->cairo;
  cairo_scaled_font_t* scaled =
      pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(const_cast<void*>(font)));
  if (scaled == nullptr) return steps;
  cairo_new_path(cairo);
  cairo_set_scaled_font(cairo, scaled);
  cairo_glyph_t one{glyph, 0.0, 0.0};
  cairo_glyph_path(cairo, &one, 1);
  cairo_path_t* path = cairo_copy_path(cairo);
  if (path == nullptr || path->status != CAIRO_STATUS_SUCCESS) {
    if (path != nullptr) cairo_path_destroy(path);
    cairo_new_path(cairo);
    return steps;
  }
  const auto at = [](const cairo_path_data_t& point) {
    return Point2{point.point.x / kShapeSizePx, point.point.y / kShapeSizePx};
  };
  // The length counts the header and its points: 2 for a move or line, 4 for a curve, 1 for a
  // close. The points therefore start at data[1].
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* data = &path->data[i];
    switch (data->header.type) {
      case CAIRO_PATH_MOVE_TO:
        // Moves and lines repeat their one point, so points[2] is the end of a step of any kind,
        // and code that transforms all three needs no special case.
        steps.push_back(PathStep{PathStep::kMove, {at(data[1]), at(data[1]), at(data[1])}});
        break;
      case CAIRO_PATH_LINE_TO:
        steps.push_back(PathStep{PathStep::kLine, {at(data[1]), at(data[1]), at(data[1])}});
        break;
      case CAIRO_PATH_CURVE_TO:
        steps.push_back(PathStep{PathStep::kCurve, {at(data[1]), at(data[2]), at(data[3])}});
        break;
      case CAIRO_PATH_CLOSE_PATH: {
        // A close has no point in cairo's data; it takes the end of the step before it, not the
        // start of the subpath.
        const Point2 last = steps.empty() ? Point2{0, 0} : steps.back().points[2];
        steps.push_back(PathStep{PathStep::kClose, {last, last, last}});
        break;
      }
    }
  }
  cairo_path_destroy(path);
  cairo_new_path(cairo);
  return steps;
}

}  // namespace svg
}  // namespace hostsim
