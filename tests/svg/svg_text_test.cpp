// SVG text set as outlines (Linux build): the glyphs of a text element become one compound
// path named by its characters, placed by x, y, dx and dy, the anchor, the spacing, the font
// properties and textPath as a renderer places them. Fixtures name DejaVu Sans, which the
// project installs, so that no case depends on the other fonts of the machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <pango/pangocairo.h>

#include "hostsim/document/document.h"
#include "hostsim/svg/svg_import.h"

namespace {

using hostsim::Art;
using hostsim::Document;

// A canvas of 400 x 200 px: (x, y) lands at (0.75 x, 150 - 0.75 y) pt.
std::string Drawing(const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"400\" "
         "height=\"200\" font-family=\"DejaVu Sans\" font-size=\"20\">\n" +
         body + "\n</svg>\n";
}

// The result of one import. Warnings sit next to the document because many tests require that
// there be none, or exactly one.
struct Imported {
  Document document;
  std::vector<std::string> warnings;
};

// Wraps the body with Drawing, imports it and expects success. The check is EXPECT because an
// ASSERT cannot be used in a function that returns a value; after a failure the caller still gets
// whatever was imported. Tests that expect a refusal call ImportSvgText directly instead.
Imported Import(const std::string& body, hostsim::SvgImportOptions options = {}) {
  Imported out;
  std::string error;
  EXPECT_TRUE(hostsim::ImportSvgText(Drawing(body), "text.svg", &out.document, &error, &out.warnings, options))
      << error << "\n" << body;
  return out;
}

// Every anchor and handle of every path, in order, in host points.
std::vector<RealPoint> Points(const Document& document) {
  std::vector<RealPoint> points;
  for (const Art* art : document.AllArt()) {
    // The compound object itself is skipped; its points are gathered from the paths inside it.
    if (art->type != kPathArt) continue;
    // Three points for each segment, in a fixed order, so that Distance can pair two drawings
    // index by index. Handles count too, so a box built from these points can reach past a curve's
    // visible outline.
    for (const SegmentRecord& segment : art->segments) {
      points.push_back(segment.in);
      points.push_back(segment.anchor);
      points.push_back(segment.out);
    }
  }
  return points;
}

struct Box {
  // Starts inside out, so the first point sets all four sides. A document without paths keeps left
  // above right.
  double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
};

Box BoundsOf(const Document& document) {
  Box box;
  for (const RealPoint& point : Points(document)) {
    // std::min needs both arguments of one type, hence the conversion to double.
    box.left = std::min(box.left, double{point.x});
    box.right = std::max(box.right, double{point.x});
    box.bottom = std::min(box.bottom, double{point.y});
    box.top = std::max(box.top, double{point.y});
  }
  return box;
}

// The largest distance between corresponding points; infinite when the paths differ in shape.
double Distance(const Document& a, const Document& b) {
  const std::vector<RealPoint> pa = Points(a), pb = Points(b);
  // Two drawings without points count as infinitely far apart, not as equal; otherwise a placement
  // test would pass when neither text was drawn.
  if (pa.size() != pb.size() || pa.empty()) return INFINITY;
  double most = 0;
  for (std::size_t i = 0; i < pa.size(); ++i) {
    most = std::max(most, std::hypot(double{pa[i].x} - pb[i].x, double{pa[i].y} - pb[i].y));
  }
  return most;
}

// The advance of the text in DejaVu Sans at the size, in px, as Pango's own layout gives it.
double PangoAdvance(const char* text, double sizePx) {
  // The test owns a new font map instead of using the shared default one, and releases it at the
  // end.
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(map);
  cairo_font_options_t* options = cairo_font_options_create();
  // Hinting, hinted metrics and rounded positions are all switched off, here and two steps below.
  // Any of them could snap advances to the pixel grid, and the sum would no longer match unhinted
  // outlines.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  // The context keeps its own copy of the options, so they can be destroyed at once.
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans");
  // An absolute size is in device units, here px. The ordinary size setter takes points and would
  // scale by the resolution.
  pango_font_description_set_absolute_size(font, sizePx * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text, -1);
  PangoRectangle logical;
  // The logical rectangle spans the advances, side bearings included, which is what an anchor
  // shifts by. The ink rectangle would cover only the visible marks.
  pango_layout_get_extents(layout, nullptr, &logical);
  pango_font_description_free(font);
  // The layout holds a reference to the context and the context one to the font map; these calls
  // give up the test's own references. The rectangle is a plain value and stays valid afterwards.
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(map);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

TEST(SvgTextTest, TextBecomesOneCompoundPathOnItsBaselineNamedByItsCharacters) {
  const Imported hello = Import(R"svg(<text x="10" y="50" font-size="12">Hello</text>)svg");
  // The text after the check is evaluated only when the check fails, that is, when there is a
  // first warning to print. The same pattern recurs below.
  EXPECT_TRUE(hello.warnings.empty()) << hello.warnings[0];
  const hostsim::Layer& layer = hello.document.layer(0);
  // Fatal, because the next lines read through the pointer.
  ASSERT_NE(layer.first, nullptr);
  EXPECT_EQ(layer.first->type, kCompoundPathArt);
  EXPECT_EQ(layer.first->name, "Hello");
  EXPECT_EQ(layer.first->next, nullptr) << "one text, one object";
  int subpaths = 0;
  // Each contour of a glyph is a child path of its own, so a letter with a counter, like e or o,
  // adds two.
  for (const Art* path = layer.first->firstChild; path != nullptr; path = path->next) ++subpaths;
  EXPECT_EQ(subpaths, 7) << "H, e (2), l, l, o (2)";

  // "HI" stands on the baseline, starts at x (but for the H's side bearing) and is a cap
  // height (0.73 em in DejaVu Sans) tall.
  const Box box = BoundsOf(Import(R"svg(<text x="10" y="50" font-size="12">HI</text>)svg").document);
  EXPECT_NEAR(box.bottom, 150 - 0.75 * 50, 1e-4);
  // The side bearing may take up to 0.15 em, 1.35 pt here, and the next check requires it to be
  // more than zero.
  EXPECT_NEAR(box.left, 0.75 * 10, 0.75 * 12 * 0.15);
  EXPECT_GT(box.left, 0.75 * 10);
  // The cap height comes to 0.75 * 12 * 0.73 = 6.57 pt, within a hundredth of an em.
  EXPECT_NEAR(box.top - box.bottom, 0.75 * 12 * 0.73, 0.75 * 12 * 0.01);
}

// The anchor moves a chunk back by its whole advance (end) or half of it (middle), and the
// advance is Pango's.
TEST(SvgTextTest, TextAnchorShiftsByTheAdvancePangoGives) {
  // Pango answers in px, while the imported outlines are in points.
  const double advancePt = 0.75 * PangoAdvance("Hello", 12);
  const Box start = BoundsOf(Import(R"svg(<text x="100" y="50" font-size="12">Hello</text>)svg").document);
  const struct {
    const char* anchor;
    double share;
  } anchors[] = {{"middle", 0.5}, {"end", 1.0}};
  for (const auto& anchor : anchors) {
    const Box moved = BoundsOf(Import(std::string("<text x=\"100\" y=\"50\" font-size=\"12\" text-anchor=\"") +
                                      anchor.anchor + "\">Hello</text>")
                                   .document);
    // The side bearing of the H is part of both left edges and cancels out, so the difference is
    // the shift alone.
    EXPECT_NEAR(start.left - moved.left, anchor.share * advancePt, 0.005) << anchor.anchor;
    EXPECT_NEAR(start.bottom, moved.bottom, 1e-4) << anchor.anchor;
  }
}

// Two ways of writing the same placement draw the same outlines.
struct SameOutlines {
  // The test's name, so it must be unique and made of letters, digits and underscores.
  const char* what;
  std::string body;
  std::string same;
};

// Shows the name instead of a byte dump; the test itself adds both bodies to its message.
void PrintTo(const SameOutlines& same, std::ostream* out) { *out << same.what; }

class SvgTextPlacementTest : public testing::TestWithParam<SameOutlines> {};

TEST_P(SvgTextPlacementTest, DrawsTheSameAsItsEquivalent) {
  const Imported one = Import(GetParam().body);
  const Imported other = Import(GetParam().same);
  // Distance is infinite when the point counts differ, so a missing or extra glyph fails as surely
  // as a misplaced one. The tolerance, in points, leaves room for rounding.
  EXPECT_LT(Distance(one.document, other.document), 0.002) << GetParam().body << "\nagainst\n" << GetParam().same;
  EXPECT_TRUE(one.warnings.empty()) << one.warnings[0];
}

// The second body writes out by hand what the first leaves to the importer. With translate(5 6)
// scale(2), the point (10, 50) goes to (5 + 20, 6 + 100) and size 20 becomes 40. Under dx="1 2 3"
// the inner spans replace 1 and 2, giving 4, 5, 3. A spacing of 0.25em at 20 px is 5. An offset of
// 50% on a path 200 long starting at 10 is x = 110. The dx of 1e-9 moves nothing visible but
// breaks the kerning of A and V, as a span does.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgTextPlacementTest,
    testing::Values(
        SameOutlines{"x_and_y_lists_place_each_character", R"svg(<text x="10 60" y="50 80">AB</text>)svg",
                     R"svg(<text x="10" y="50">A</text><text x="60" y="80">B</text>)svg"},
        SameOutlines{"a_tspan_with_x_and_y_starts_anew", R"svg(<text x="10" y="50">A<tspan x="60" y="80">B</tspan></text>)svg",
                     R"svg(<text x="10" y="50">A</text><text x="60" y="80">B</text>)svg"},
        SameOutlines{"tspan_dx_dy_as_the_list_on_the_text", R"svg(<text x="10" y="50">A<tspan dx="5" dy="-7">V</tspan></text>)svg",
                     R"svg(<text x="10" y="50" dx="0 5" dy="0 -7">AV</text>)svg"},
        SameOutlines{"nested_spans_take_the_innermost_value",
                     R"svg(<text x="10" y="50" dx="1 2 3"><tspan dx="4">A<tspan dx="5">B</tspan></tspan>C</text>)svg",
                     R"svg(<text x="10" y="50" dx="4 5 3">ABC</text>)svg"},
        SameOutlines{"dx_on_the_first_character_moves_the_start", R"svg(<text x="10" y="50" dx="5" dy="2">AB</text>)svg",
                     R"svg(<text x="15" y="52">AB</text>)svg"},
        SameOutlines{"letter_spacing_after_each_character", R"svg(<text x="10" y="50" letter-spacing="3">HHH</text>)svg",
                     R"svg(<text x="10" y="50" dx="0 3 3">HHH</text>)svg"},
        SameOutlines{"a_span_or_a_shift_ends_the_kerning", R"svg(<text x="10" y="50">A<tspan>V</tspan></text>)svg",
                     R"svg(<text x="10" y="50" dx="0 1e-9">AV</text>)svg"},
        SameOutlines{"letter_spacing_in_em", R"svg(<text x="10" y="50" style="letter-spacing:0.25em">AB</text>)svg",
                     R"svg(<text x="10" y="50" dx="0 5">AB</text>)svg"},
        SameOutlines{"word_spacing_after_each_blank", R"svg(<text x="10" y="50" word-spacing="4">A B C</text>)svg",
                     R"svg(<text x="10" y="50" dx="0 0 4 0 4">A B C</text>)svg"},
        SameOutlines{"blanks_collapse_and_leave_the_ends",
                     "<text x=\"10\" y=\"50\">\n   A \t\n  <tspan> B</tspan>   </text>",
                     R"svg(<text x="10" y="50">A B</text>)svg"},
        SameOutlines{"transforms_apply", R"svg(<text transform="translate(5 6) scale(2)" x="10" y="50">AB</text>)svg",
                     R"svg(<text x="25" y="106" font-size="40">AB</text>)svg"},
        SameOutlines{"font_size_units", R"svg(<text x="10" y="50" font-size="15pt">A</text>)svg",
                     R"svg(<text x="10" y="50" font-size="20px">A</text>)svg"},
        SameOutlines{"font_size_em_and_percent_of_the_parent",
                     R"svg(<g font-size="16"><text x="10" y="50" font-size="1.25em">A</text><text x="10" y="90" font-size="125%">A</text></g>)svg",
                     R"svg(<text x="10" y="50">A</text><text x="10" y="90">A</text>)svg"},
        SameOutlines{"font_shorthand_sets_every_font_property",
                     R"svg(<text x="10" y="50" style="font: italic bold 30px/1.2 'DejaVu Sans', sans-serif">Ag</text>)svg",
                     R"svg(<text x="10" y="50" font-style="italic" font-weight="bold" font-size="30">Ag</text>)svg"},
        SameOutlines{"a_later_longhand_overrides_the_shorthand",
                     R"svg(<text x="10" y="50" style="font: bold 30px serif; font-family: DejaVu Sans; font-size: 10px">A</text>)svg",
                     R"svg(<text x="10" y="50" font-weight="bold" font-size="10">A</text>)svg"},
        SameOutlines{"style_sheets_set_fonts",
                     R"svg(<style>.big { font-size: 30px; font-weight: bold }</style><text class="big" x="10" y="50">A</text>)svg",
                     R"svg(<text x="10" y="50" font-weight="bold" font-size="30">A</text>)svg"},
        SameOutlines{"an_installed_family_later_in_the_list_is_used_without_a_word",
                     R"svg(<text x="10" y="50" font-family="No Such Family Anywhere, 'DejaVu Sans', serif">A</text>)svg",
                     R"svg(<text x="10" y="50">A</text>)svg"},
        SameOutlines{"hidden_spans_keep_their_place",
                     R"svg(<text x="10" y="50">A<tspan visibility="hidden">B</tspan>C</text>)svg",
                     R"svg(<text x="10" y="50">A<tspan fill="none">B</tspan>C</text>)svg"},
        SameOutlines{"a_text_path_along_a_line_is_a_line_of_text",
                     R"svg(<path id="p" d="M 10 50 H 390" fill="none"/><text><textPath href="#p">AB</textPath></text>)svg",
                     R"svg(<text x="10" y="50">AB</text>)svg"},
        SameOutlines{"tref_draws_the_characters_of_what_it_refers_to",
                     R"svg(<defs><text id="t">A<tspan>B</tspan></text></defs><text x="10" y="50">C<tref xlink:href="#t" dy="3"/></text>)svg",
                     R"svg(<text x="10" y="50">C<tspan dy="3">AB</tspan></text>)svg"},
        SameOutlines{"a_glyph_at_a_subpaths_end_keeps_to_that_subpath",
                     R"svg(<path id="p" d="M 10 50 H 20 M 100 150 V 300" fill="none"/><text><textPath href="#p">H</textPath></text>)svg",
                     R"svg(<text x="10" y="50">H</text>)svg"},
        SameOutlines{"rotate_turns_each_glyph_about_its_origin_the_last_value_for_the_rest",
                     R"svg(<text x="10 30 60" y="50" rotate="0 90">HII</text>)svg",
                     R"svg(<text x="10" y="50">H</text><text transform="rotate(90 30 50)" x="30" y="50">I</text>)svg"
                     R"svg(<text transform="rotate(90 60 50)" x="60" y="50">I</text>)svg"},
        SameOutlines{"rotate_on_a_path_turns_the_glyph_further",
                     R"svg(<path id="p" d="M 10 50 H 390" fill="none"/><text><textPath href="#p"><tspan rotate="30">I</tspan></textPath></text>)svg",
                     R"svg(<text x="10" y="50" rotate="30">I</text>)svg"},
        SameOutlines{"the_path_is_under_its_own_transform",
                     R"svg(<path id="p" d="M 0 0 H 380" transform="translate(10 50)" fill="none"/><text><textPath href="#p">AB</textPath></text>)svg",
                     R"svg(<text x="10" y="50">AB</text>)svg"},
        SameOutlines{"start_offset_moves_along_the_path",
                     R"svg(<path id="p" d="M 10 50 H 390" fill="none"/><text><textPath xlink:href="#p" startOffset="20">AB</textPath></text>)svg",
                     R"svg(<text x="30" y="50">AB</text>)svg"},
        SameOutlines{"start_offset_in_percent_and_the_anchor",
                     R"svg(<path id="p" d="M 10 50 h 200" fill="none"/><text text-anchor="middle"><textPath href="#p" startOffset="50%">AB</textPath></text>)svg",
                     R"svg(<text x="110" y="50" text-anchor="middle">AB</text>)svg"},
        SameOutlines{"glyphs_turn_with_the_path",
                     R"svg(<path id="p" d="M 50 10 V 190" fill="none"/><text><textPath href="#p">AB</textPath></text>)svg",
                     R"svg(<text transform="rotate(90 50 10)" x="50" y="10">AB</text>)svg"}),
    [](const testing::TestParamInfo<SameOutlines>& param) { return std::string(param.param.what); });

// A glyph on a path has its middle on the path and its baseline along the chord from where it
// starts to where it ends: across a corner it leans by the chord, not by either leg.
TEST(SvgTextTest, AGlyphAcrossACornerFollowsItsChord) {
  const Box start = BoundsOf(Import(R"svg(<text x="100" y="50">H</text>)svg").document);
  const Box end = BoundsOf(Import(R"svg(<text x="100" y="50" text-anchor="end">H</text>)svg").document);
  // The end anchor moves the glyph back by its whole advance, so the difference of the left edges,
  // turned from points into px, is the advance.
  const double advance = (start.left - end.left) / 0.75;
  ASSERT_GT(advance, 10.0) << "the glyph must reach past the corner, 10 px along";
  // The chord runs from (10, 50) to the point one advance along the path, which is (20, 50 +
  // advance - 10). With an advance of 15 that is atan2(5, 10), about 26.6 degrees.
  const double angle = std::atan2(advance - 10.0, 10.0);
  // The middle of the glyph sits half an advance along, at (10 + advance / 2, 50), and the origin
  // lies half an advance back along the chord. With an advance of 15 it comes to about (10.8,
  // 46.6). This holds only while half the advance is at most 10, so that the middle is still on
  // the first leg.
  const double originX = 10 + advance / 2 - advance / 2 * std::cos(angle);
  const double originY = 50 - advance / 2 * std::sin(angle);
  const Imported along = Import(R"svg(<path id="p" d="M 10 50 H 20 V 100" fill="none"/>)svg"
                                R"svg(<text><textPath href="#p">H</textPath></text>)svg");
  const double degrees = angle * 180 / 3.14159265358979323846;
  // Transforms in a list act on the glyph from right to left: it is first turned about its own
  // origin, then moved into place.
  const Imported turned = Import("<text transform=\"translate(" + std::to_string(originX) + " " +
                                 std::to_string(originY) + ") rotate(" + std::to_string(degrees) + ")\">H</text>");
  EXPECT_LT(Distance(along.document, turned.document), 0.002);
}

// What is not drawn: glyphs whose middle falls off the end of their path, text that is not
// painted or not shown, and blanks.
TEST(SvgTextTest, WhatIsNotShownIsNotCut) {
  const Imported shortPath = Import(R"svg(<path id="p" d="M 10 50 h 30" fill="none"/>)svg"
                                    R"svg(<text><textPath href="#p">IIIIIIIIII</textPath></text>)svg");
  const std::vector<RealPoint> along = Points(shortPath.document);
  // The same ten glyphs on a plain line give the full count of points to compare with.
  const Imported line = Import(R"svg(<text x="10" y="50">IIIIIIIIII</text>)svg");
  EXPECT_GT(along.size(), 0u);
  EXPECT_LT(along.size(), Points(line.document).size()) << "the path is too short for every glyph";
  // The path ends at x = 40. The extra px leaves room for half a stem, since only the middle of a
  // glyph has to lie on the path.
  EXPECT_LT(BoundsOf(shortPath.document).right, 0.75 * 41);

  // Each body must still import without an error, which Import checks; it is only the outlines
  // that are missing.
  for (const char* body : {R"svg(<text x="10" y="50" fill="none">A</text>)svg", R"svg(<text x="10" y="50" display="none">A</text>)svg",
                           R"svg(<text x="10" y="50" visibility="hidden">A</text>)svg", R"svg(<text x="10" y="50">   </text>)svg",
                           R"svg(<text x="10" y="50" font-size="0">A</text>)svg"}) {
    EXPECT_TRUE(Points(Import(body).document).empty()) << body;
  }
  // A visible span inside hidden text shows.
  EXPECT_FALSE(
      Points(Import(R"svg(<text x="10" y="50" visibility="hidden">A<tspan visibility="visible">B</tspan></text>)svg").document)
          .empty());
}

TEST(SvgTextTest, XmlSpacePreserveKeepsEveryBlank) {
  const Box collapsed = BoundsOf(Import(R"svg(<text x="10" y="50">A    B</text>)svg").document);
  const Box kept = BoundsOf(Import(R"svg(<text x="10" y="50" xml:space="preserve">A    B</text>)svg").document);
  // The reference also preserves blanks, so it differs from the drawing above in the number of
  // blanks alone.
  const Box alone = BoundsOf(Import(R"svg(<text x="10" y="50" xml:space="preserve">A B</text>)svg").document);
  EXPECT_NEAR(collapsed.right, alone.right, 1e-4) << "collapsed to one blank";
  // Four blanks against one make three more. At 0.25 em each they add 0.75 * 3 * 20 * 0.25 = 11.25
  // pt, a lower bound that the wider blank of DejaVu Sans passes.
  EXPECT_GT(kept.right - alone.right, 0.75 * 3 * 20 * 0.25) << "three more blanks of about a third of an em";
}

TEST(SvgTextTest, AMissingFamilyIsReplacedWithOneWarningNamingBoth) {
  const Imported missing = Import(R"svg(<text x="10" y="50" font-family="No Such Family Anywhere">A</text>)svg"
                                  R"svg(<text x="10" y="90" font-family="'No Such Family Anywhere', serif">B</text>)svg"
                                  R"svg(<text x="10" y="130" font-family="sans-serif">C</text>)svg");
  // Two texts ask for the same missing family, one of them with a generic family after it, and
  // together they give one warning. The check is fatal because the first element is read next.
  ASSERT_EQ(missing.warnings.size(), 1u) << "one warning for the family, none for a generic one";
  const std::string& warning = missing.warnings[0];
  EXPECT_NE(warning.find("text.svg:2: <text>"), std::string::npos) << warning;
  EXPECT_NE(warning.find("\"No Such Family Anywhere\" is not installed"), std::string::npos) << warning;
  EXPECT_NE(warning.find("fontconfig's choice"), std::string::npos) << warning;
  EXPECT_EQ(Points(missing.document).empty(), false) << "the text is drawn in the font chosen instead";
}

TEST(SvgTextTest, SpansNestedPastTheLimitAreRefused) {
  // Builds the given number of spans inside one another around a single character; the text
  // element itself is not counted.
  const auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += "<tspan>";
      close += "</tspan>";
    }
    return "<text x=\"10\" y=\"50\">" + open + "A" + close + "</text>";
  };
  // Exactly at the limit the character is still drawn; one level more, below, refuses the whole
  // import.
  Imported deepest = Import(nested(32));
  EXPECT_FALSE(Points(deepest.document).empty());
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ImportSvgText(Drawing(nested(33)), "deep.svg", &document, &error));
  EXPECT_NE(error.find("deep.svg:2: <tspan>: text spans are nested more than 32 deep"), std::string::npos) << error;
}

TEST(SvgTextTest, TextPastTheDrawingsCharacterLimitIsRefused) {
  // Together 200001 characters, one past the limit, though neither text exceeds it alone: the
  // count runs over the whole drawing.
  const std::string blanks(150'000, ' ');
  const std::string rest(50'001, 'I');
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ImportSvgText(Drawing("<text xml:space=\"preserve\">" + blanks + "</text>\n<text>" + rest +
                                              "</text>"),
                                      "long.svg", &document, &error));
  // The message is cut to 200 characters so that a failure cannot flood the log with the drawing's
  // own text.
  EXPECT_NE(error.find("long.svg:3: <text>: the drawing's text has more than 200000 characters"), std::string::npos)
      << error.substr(0, 200);
}

TEST(SvgTextTest, KeepTextKeepsTextArtAndCountsIt) {
  hostsim::SvgImportOptions keep;
  keep.keepText = true;
  const Imported kept = Import(R"svg(<text x="10" y="50">A</text><text x="10" y="90">B</text>)svg"
                               R"svg(<text x="10" y="50" visibility="hidden">C</text>)svg",
                               keep);
  // Kept text is not turned into outlines, so no path points are expected.
  EXPECT_TRUE(Points(kept.document).empty());
  int texts = 0;
  // The comparison adds 1 or 0 for each object.
  for (const Art* art : kept.document.AllArt()) texts += art->type == 6;
  // The third text is hidden, so it is neither kept nor part of the count in the warning.
  EXPECT_EQ(texts, 2);
  ASSERT_EQ(kept.warnings.size(), 1u);
  EXPECT_NE(kept.warnings[0].find("not cut: 2 text elements"), std::string::npos)
      << kept.warnings[0];
}

TEST(SvgTextTest, ATextPathToNoPathIsSaid) {
  // The first reference finds an element that is a rect, the second finds none at all. Both end in
  // a warning rather than an error, since Import expects success, and the warnings come in
  // document order.
  const Imported text = Import(R"svg(<rect id="r" width="5" height="5"/><text><textPath href="#r">A</textPath>)svg"
                               R"svg(<textPath href="#none">B</textPath></text>)svg");
  // Fatal, because both elements are read below.
  ASSERT_EQ(text.warnings.size(), 2u);
  EXPECT_NE(text.warnings[0].find("textPath refers to \"#r\", which is no path"), std::string::npos) << text.warnings[0];
  EXPECT_NE(text.warnings[1].find("\"#none\""), std::string::npos) << text.warnings[1];
}

}  // namespace
