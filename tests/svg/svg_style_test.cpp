// The cascade of the properties that decide what is cut (both builds): presentation
// attributes, style sheets by specificity and order, the style attribute, priority markers,
// inheritance, and values that do not parse passed over.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hostsim/svg/css.h"
#include "hostsim/svg/presentation.h"

namespace {

using hostsim::svg::Attributes;
using hostsim::svg::Cascade;
using hostsim::svg::ElementKey;
using hostsim::svg::Paint;
using hostsim::svg::ParsePaint;
using hostsim::svg::Presentation;
using hostsim::svg::StyleSheet;

// Joins the copies in a loop, so a count of zero or less gives an empty string. The cascade table
// uses it to put 20000 copies of "@a;", 60000 characters, ahead of one rule without spelling them
// out.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// One row of the cascade table. The style attribute travels in attributes under the name "style",
// next to presentation attributes such as clip-path, and Cascade tells them apart. The text in
// what doubles as the test's name, so it must be unique in the table and keep to letters, digits
// and underscores.
struct CascadeCase {
  const char* what;
  std::string sheet;
  Attributes attributes;
  std::string clipPath;  // the id clip-path ends with on <path id="p" class="a b">
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CascadeCase. Without it a failure would print the row as raw bytes.
void PrintTo(const CascadeCase& cascade, std::ostream* out) { *out << cascade.what; }

// Fixture of the table only. The plain TEST(CascadeTest, ...) cases further down derive from
// testing::Test and are registered as CascadeTest, while the table runs as Table/CascadeTest. Both
// kinds build a class from the suite and test names, so a test name must not be used twice.
class CascadeTest : public testing::TestWithParam<CascadeCase> {};

TEST_P(CascadeTest, TheStrongestValidDeclarationWins) {
  StyleSheet sheet;
  sheet.Add(GetParam().sheet);
  // The key carries a type, an id and two classes, so that rows can reach the same element through
  // path, #p, .a, .b or .a.b and set those selectors against each other.
  const ElementKey path{"path", "p", {"a", "b"}};
  // The parent is a default Presentation and clip-path is not inherited, so the id that comes out
  // can stem only from the row's sheet or attributes.
  const Presentation presentation = Cascade(Presentation{}, path, GetParam().attributes, sheet);
  EXPECT_EQ(presentation.clipPath, GetParam().clipPath);
}

// Rows give the losing declaration a different id, so a failure shows which one won. Where
// specificity is tested, order points the other way: #p stands first and path last, so a cascade
// going by order alone would yield "type". With .b before .a the specificity is equal and the
// later rule gives "two", whatever the order of the element's classes. In a selector list, x does
// not match and .b still applies. A skipped media block must end at its own closing brace, not at
// the one of the rule inside it.
INSTANTIATE_TEST_SUITE_P(
    Table, CascadeTest,
    testing::Values(
        CascadeCase{"attribute", "", {{"clip-path", "url(#attribute)"}}, "attribute"},
        CascadeCase{"sheet_over_attribute", ".a { clip-path: url(#sheet) }", {{"clip-path", "url(#attribute)"}}, "sheet"},
        CascadeCase{"style_over_sheet",
                    "#p { clip-path: url(#sheet) }",
                    {{"style", "clip-path:url(#style)"}},
                    "style"},
        CascadeCase{"important_sheet_over_style",
                    ".a { clip-path: url(#sheet) ! IMPORTANT }",
                    {{"style", "clip-path:url(#style)"}},
                    "sheet"},
        CascadeCase{"important_style_over_important_sheet",
                    "#p { clip-path: url(#sheet) !important }",
                    {{"style", "clip-path:url(#style) !important"}},
                    "style"},
        CascadeCase{"id_over_classes_over_type",
                    "#p { clip-path: url(#id) } .a.b { clip-path: url(#classes) } path { clip-path: url(#type) }",
                    {},
                    "id"},
        CascadeCase{"later_rule_at_equal_specificity", ".b { clip-path: url(#one) } .a { clip-path: url(#two) }", {},
                    "two"},
        CascadeCase{"later_declaration_in_the_style", "", {{"style", "clip-path:url(#one); clip-path:url('#two')"}},
                    "two"},
        CascadeCase{"a_value_that_does_not_parse_is_passed_over",
                    "",
                    {{"clip-path", "url(#attribute)"}, {"style", "clip-path: url(#unclosed"}},
                    "attribute"},
        CascadeCase{"unsupported_selectors_are_passed_over_the_rest_apply",
                    "g path, [id=p], path:hover { clip-path: url(#no) } x, .b { clip-path: url(#yes) }", {}, "yes"},
        CascadeCase{"at_rules_are_passed_over",
                    "@import url(other.css); @media print { .a { clip-path: url(#no) } } .a { clip-path: url(#yes) }",
                    {},
                    "yes"},
        CascadeCase{"thousands_of_at_rules_before_a_rule", Repeat("@a;", 20000) + ".a { clip-path: url(#yes) }", {},
                    "yes"},
        CascadeCase{"an_at_rule_ends_at_its_semicolon_outside_strings",
                    "@import \"x;{y\"; .a { clip-path: url(#yes) }", {}, "yes"},
        CascadeCase{"comments_and_markers", "<!-- /* .a { clip-path: url(#no) } */ .a { clip-path: url(\"#yes\") } -->",
                    {}, "yes"}),
    [](const testing::TestParamInfo<CascadeCase>& param) { return std::string(param.param.what); });

TEST(CascadeTest, InheritedPropertiesComeFromTheParent) {
  StyleSheet none;
  // The parent's values all differ from the initial ones (shown, opacity 1, no clip path), so each
  // result tells whether it was inherited or reset.
  Presentation parent;
  parent.hidden = true;
  parent.opacity = 0.5;
  parent.clipPath = "c";
  // With no id, no classes and an empty sheet, nothing but the parent and the attributes passed in
  // can affect the result.
  const ElementKey element{"path", "", {}};
  const Presentation plain = Cascade(parent, element, {}, none);
  EXPECT_TRUE(plain.hidden) << "visibility inherits";
  EXPECT_EQ(plain.opacity, 1.0) << "opacity does not";
  EXPECT_EQ(plain.clipPath, "") << "clip-path does not";
  const Presentation shown = Cascade(parent, element, {{"visibility", "visible"}}, none);
  EXPECT_FALSE(shown.hidden) << "a child may show inside a hidden parent";
  // The keyword inherit fetches the parent's value even for properties that do not inherit by
  // themselves, hence 0.5 and "c". The bogus visibility is dropped, which leaves the property as
  // if undeclared, and so the parent's hidden state comes through.
  const Presentation inheriting =
      Cascade(parent, element, {{"style", "opacity: inherit; clip-path: inherit; visibility: bogus"}}, none);
  EXPECT_EQ(inheriting.opacity, 0.5);
  EXPECT_EQ(inheriting.clipPath, "c");
  EXPECT_TRUE(inheriting.hidden);
}

// "initial" is the property's initial value; "unset" is the parent's for a property that
// inherits, the initial value for one that does not.
TEST(CascadeTest, InitialAndUnset) {
  StyleSheet none;
  const ElementKey element{"path", "", {}};
  // The parent is set to the opposite of the initial values: no fill where black is initial, a
  // stroke where none is, hidden, a width of 7 instead of 1 and a font of 30 px. A keyword
  // mistaken for inherit would therefore show in each check.
  Presentation parent;
  parent.fill.none = true;
  parent.stroke.none = false;
  parent.hidden = true;
  parent.strokeWidth.value = 7;
  parent.text.fontSizePx = 30;
  // Copied here, before opacity and displayNone are set on the copy, so that the two cascades
  // below share the values above but only the second has a parent that is translucent and not
  // displayed.
  Presentation parentOfUnset = parent;
  // The keyword is read in any case, and initial on the font shorthand reaches the font size as
  // well.
  const Presentation initial = Cascade(
      parent, element,
      {{"style", "fill: INITIAL; stroke: initial; visibility: initial; stroke-width: initial; font: initial"}}, none);
  EXPECT_FALSE(initial.fill.none) << "black";
  EXPECT_TRUE(initial.stroke.none);
  EXPECT_FALSE(initial.hidden);
  EXPECT_EQ(initial.strokeWidth.value, 1);
  // Compared with a default Presentation rather than with a number, so the check follows the
  // default if that changes.
  EXPECT_EQ(initial.text.fontSizePx, Presentation{}.text.fontSizePx);
  // Neither property inherits, so unset has to turn 0.5 back into 1 and displayNone back into
  // false, while fill, stroke and visibility take the parent's values.
  parentOfUnset.opacity = 0.5;
  parentOfUnset.displayNone = true;
  // Here display comes in as a presentation attribute, so unset is tried there as well as in the
  // style attribute. The stroke width of 3 replaces the inherited 7.
  const Presentation unset =
      Cascade(parentOfUnset, element, {{"style", "fill: unset; stroke: unset; visibility: unset; opacity: unset"},
                                       {"display", "unset"}, {"stroke-width", "3"}},
              none);
  EXPECT_TRUE(unset.fill.none) << "the parent's";
  EXPECT_FALSE(unset.stroke.none);
  EXPECT_TRUE(unset.hidden);
  EXPECT_EQ(unset.opacity, 1) << "opacity is not inherited";
  EXPECT_FALSE(unset.displayNone) << "nor is display";
  EXPECT_EQ(unset.strokeWidth.value, 3);
}

TEST(CascadeTest, PaintsAndOpacities) {
  StyleSheet none;
  const ElementKey element{"path", "", {}};
  // The ids of the paint servers taken to exist in the drawing. A reference to one of them paints;
  // a reference to another id needs a fallback colour.
  const auto ids = std::set<std::string>{"gradient"};
  // Cascades over a default parent and asks whether the result fills. It captures the element, the
  // sheet and the ids by reference, so it must not outlive this test.
  const auto filled = [&](const Attributes& attributes) {
    return Cascade(Presentation{}, element, attributes, none).filled(ids);
  };
  EXPECT_TRUE(filled({})) << "black by default";
  EXPECT_FALSE(filled({{"fill", "none"}}));
  EXPECT_TRUE(filled({{"fill", "url(#gradient)"}}));
  EXPECT_FALSE(filled({{"fill", "url(#missing)"}})) << "a missing server paints nothing";
  EXPECT_TRUE(filled({{"fill", "url(#missing) #fff"}})) << "unless a fallback follows";
  EXPECT_FALSE(filled({{"fill", "url(other.svg#g)"}}));
  // The fill is still the default black here; an opacity of zero alone is enough for nothing to be
  // filled.
  EXPECT_FALSE(filled({{"fill-opacity", "0"}}));
  EXPECT_TRUE(filled({{"fill-opacity", "40%"}}));
  EXPECT_FALSE(Cascade(Presentation{}, element, {}, none).stroked(ids)) << "no stroke by default";
  EXPECT_TRUE(Cascade(Presentation{}, element, {{"opacity", "0"}}, none).drawsNothing());
  EXPECT_TRUE(Cascade(Presentation{}, element, {{"style", "opacity:-2"}}, none).drawsNothing()) << "clamped to 0";
  // The word "half" does not parse, so opacity stays at its initial 1 and the element draws.
  EXPECT_FALSE(Cascade(Presentation{}, element, {{"opacity", "half"}}, none).drawsNothing());
}

// Stroke widths in every unit (a parent's 7 where the value does not parse, a negative one
// among them), and whether a dash array dashes.
TEST(CascadeTest, StrokeWidthsAndDashes) {
  StyleSheet none;
  const ElementKey element{"path", "", {}};
  // The width of 7 serves as a marker: a row that expects 7 shows that its value was refused and
  // the inherited one kept.
  Presentation parent;
  parent.strokeWidth.value = 7;
  parent.dashed = true;
  struct WidthCase {
    const char* value;
    double pixels;
    bool percent;
  };
  // Absolute units go by 96 px to the inch: 1.5pt is 1.5 * 96 / 72 = 2, 2.54cm and 25.4mm are one
  // inch, and 1pc is 96 / 6 = 16. A percentage stays the number 10 with its flag set, since no
  // viewport is given to resolve it against. "2 px" is refused because a unit must follow its
  // number directly.
  const WidthCase widths[] = {{"2", 2, false},      {"1.5pt", 2, false}, {"2.54cm", 96, false}, {"25.4mm", 96, false},
                              {"1in", 96, false},    {"1pc", 16, false},  {"3px", 3, false},    {"10%", 10, false},
                              {"-1", 7, false},      {"2 px", 7, false},  {"thick", 7, false},  {"inherit", 7, false}};
  for (const WidthCase& width : widths) {
    const Presentation presentation = Cascade(parent, element, {{"stroke-width", width.value}}, none);
    // A tolerance is needed because conversions such as that from centimetres need not come out
    // exact in binary floating point.
    EXPECT_NEAR(presentation.strokeWidth.value, width.pixels, 1e-9) << width.value;
    EXPECT_EQ(presentation.strokeWidth.percent, std::string(width.value) == "10%") << width.value;
  }
  EXPECT_EQ(Cascade(parent, element, {}, none).strokeWidth.value, 7) << "stroke-width inherits";

  // Starts from a default Presentation, not from the dashed parent above. With that parent a
  // refused value such as "-1 2" would inherit true and look as if it had parsed.
  const auto dashed = [&](const char* value) {
    return Cascade(Presentation{}, element, {{"stroke-dasharray", value}}, none).dashed;
  };
  EXPECT_TRUE(dashed("2,1"));
  // One length above zero is enough to dash, and the lengths may carry units.
  EXPECT_TRUE(dashed("0 1.5mm"));
  EXPECT_FALSE(dashed("none"));
  EXPECT_FALSE(dashed("0 0")) << "zeros draw the solid line";
  EXPECT_FALSE(dashed("-1 2")) << "a negative dash does not parse";
  EXPECT_TRUE(Cascade(parent, element, {}, none).dashed) << "stroke-dasharray inherits";
}

// The font properties, each computed against a parent of 12 px, weight 400 and no stretch:
// relative sizes and weights, keywords, the shorthand and its resets, values passed over.
struct FontCase {
  // Also the test's name, under the same limits as in the cascade table.
  const char* what;
  std::string style;
  double sizePx;
  int weight;
  // The position of the keyword among the nine of font-stretch, counted from 0: condensed is 2,
  // normal is 4. The parent has 6, so 6 in a row means inherited and 4 means reset by the
  // shorthand.
  int stretch;
  hostsim::svg::FontSlant slant;
  // The family list as written, quotes and commas included; the shorthand row expects 'A B', serif
  // unchanged.
  std::string family;
  double letterSpacingPx;
};

// Prints the row by its name in failure messages, as for the cascade table.
void PrintTo(const FontCase& font, std::ostream* out) { *out << font.what; }

class FontCascadeTest : public testing::TestWithParam<FontCase> {};

TEST_P(FontCascadeTest, ComputesTheFont) {
  using hostsim::svg::FontSlant;
  StyleSheet none;
  // Family, stretch and slant are set away from their defaults so that inheriting and resetting
  // give different results. Size and weight keep the defaults, which the first row pins down as 12
  // and 400.
  Presentation parent;
  parent.text.fontFamily = "parent";
  parent.text.fontStretch = 6;
  parent.text.fontStyle = FontSlant::kItalic;
  const hostsim::svg::TextStyle text =
      Cascade(parent, ElementKey{"text", "", {}}, {{"style", GetParam().style}}, none).text;
  // Compares within a few units in the last place, since sizes such as 12 * 1.2 or 10 * 96 / 72
  // are not exact in binary.
  EXPECT_DOUBLE_EQ(text.fontSizePx, GetParam().sizePx);
  EXPECT_EQ(text.fontWeight, GetParam().weight);
  EXPECT_EQ(text.fontStretch, GetParam().stretch);
  EXPECT_EQ(text.fontStyle, GetParam().slant);
  EXPECT_EQ(text.fontFamily, GetParam().family);
  EXPECT_DOUBLE_EQ(text.letterSpacingPx, GetParam().letterSpacingPx);
}

using hostsim::svg::FontSlant;
// Relative sizes count from the parent, not from an earlier declaration: 50% followed by 2em gives
// 2 * 12 = 24, not 12. x-large is 1.5 times 12, and larger is 1.2 times the parent. A stretch of
// 80% lies 5 from condensed (75%) and 7.5 from semi-condensed (87.5%), hence 2. Letter spacing
// waits for the element's own size: 0.5em written before font-size: 20px is 10, not 6. A shorthand
// lacking a family is dropped whole, so the earlier weight of 300 stands and the size stays 12.
INSTANTIATE_TEST_SUITE_P(
    Table, FontCascadeTest,
    testing::Values(
        FontCase{"inherited", "", 12, 400, 6, FontSlant::kItalic, "parent", 0},
        FontCase{"size_keywords", "font-size: x-large", 18, 400, 6, FontSlant::kItalic, "parent", 0},
        FontCase{"larger_than_the_parent", "font-size: larger", 14.4, 400, 6, FontSlant::kItalic, "parent", 0},
        FontCase{"em_and_percent_of_the_parent", "font-size: 50%; font-size: 2em", 24, 400, 6, FontSlant::kItalic,
                 "parent", 0},
        FontCase{"inches", "font-size: 0.25in", 24, 400, 6, FontSlant::kItalic, "parent", 0},
        FontCase{"a_negative_size_is_passed_over", "font-size: 20px; font-size: -1px", 20, 400, 6,
                 FontSlant::kItalic, "parent", 0},
        FontCase{"bolder_and_numbers", "font-weight: bolder", 12, 700, 6, FontSlant::kItalic, "parent", 0},
        FontCase{"a_weight_past_1000_is_passed_over", "font-weight: 550; font-weight: 1001", 12, 550, 6,
                 FontSlant::kItalic, "parent", 0},
        FontCase{"stretch_percent_to_the_nearest_keyword", "font-stretch: 80%", 12, 400, 2, FontSlant::kItalic,
                 "parent", 0},
        FontCase{"shorthand_sets_all_and_resets_the_rest", "font: 2em/1.5 'A B', serif", 24, 400, 4,
                 FontSlant::kNormal, "'A B', serif", 0},
        FontCase{"shorthand_in_any_order_before_the_size", "font: 700 condensed oblique small-caps 10pt x", 40.0 / 3,
                 700, 2, FontSlant::kOblique, "x", 0},
        FontCase{"a_shorthand_without_a_family_is_passed_over", "font-weight: 300; font: bold 20px", 12, 300, 6,
                 FontSlant::kItalic, "parent", 0},
        FontCase{"a_later_longhand_over_the_shorthand", "font: bold 20px serif; font-weight: normal", 20, 400, 4,
                 FontSlant::kNormal, "serif", 0},
        FontCase{"letter_spacing_in_the_elements_own_em", "letter-spacing: 0.5em; font-size: 20px", 20, 400, 6,
                 FontSlant::kItalic, "parent", 10}),
    [](const testing::TestParamInfo<FontCase>& param) { return std::string(param.param.what); });
struct KeywordCase {
  const char* what;
  std::string sheet;
  Attributes attributes;
  // The check of the row, a plain function pointer. Free functions and lambdas convert to it, but
  // only lambdas without captures, so a predicate can look at nothing but the Presentation it is
  // given.
  bool (*holds)(const Presentation&);
};

void PrintTo(const KeywordCase& keyword, std::ostream* out) { *out << keyword.what; }

class KeywordTest : public testing::TestWithParam<KeywordCase> {};

// A declaration whose value is no value of its property is dropped, and the next one down the
// cascade decides; keywords are read in any case.
TEST_P(KeywordTest, InvalidValuesAreDroppedAndKeywordsReadInAnyCase) {
  StyleSheet sheet;
  sheet.Add(GetParam().sheet);
  // The element answers to rect, #p and .a. The parent is a default Presentation, so a dropped
  // value with nothing valid below it ends at the initial value.
  const Presentation presentation = Cascade(Presentation{}, ElementKey{"rect", "p", {"a"}}, GetParam().attributes, sheet);
  EXPECT_TRUE(GetParam().holds(presentation));
}

bool DisplayNone(const Presentation& p) { return p.displayNone; }
// A default Presentation already satisfies this, so a row that uses it needs a sheet with display:
// none to overcome.
bool Displayed(const Presentation& p) { return !p.displayNone; }

// Rows for invalid values mostly put a valid, non-default value below the bad one, so falling back
// to the default would fail too. For example, stroke-width 0x10 must leave the sheet's 3, neither
// 0 nor 16 nor the initial 1. Some bad values are near misses: "hidden" belongs to visibility,
// "even-odd" has a hyphen too many, and font: bold lacks size and family. The marker shorthand is
// checked through markerMid, which shows that it reaches the longhands.
INSTANTIATE_TEST_SUITE_P(
    Table, KeywordTest,
    testing::Values(
        KeywordCase{"an_invalid_display_leaves_the_sheets_none", "rect { display: none }", {{"style", "display:bogus"}},
                    DisplayNone},
        KeywordCase{"an_invalid_display_attribute_leaves_the_sheets_none", "rect { display: none }",
                    {{"display", "hidden"}}, DisplayNone},
        KeywordCase{"a_valid_display_overrides_the_sheets_none", "rect { display: none }",
                    {{"style", "display: inline"}}, Displayed},
        KeywordCase{"a_display_of_two_keywords", ".a { display: none }", {{"style", "display: inline flow-root"}},
                    Displayed},
        KeywordCase{"display_in_capitals", "", {{"style", "DISPLAY : None"}}, DisplayNone},
        KeywordCase{"display_attribute_in_capitals", "", {{"display", "NONE"}}, DisplayNone},
        KeywordCase{"visibility_in_capitals", "", {{"style", "visibility: HIDDEN"}},
                    [](const Presentation& p) { return p.hidden; }},
        KeywordCase{"clip_path_function_in_capitals", "", {{"clip-path", "URL(#c)"}},
                    [](const Presentation& p) { return p.clipPath == "c"; }},
        KeywordCase{"clip_rule_in_mixed_case", "", {{"clip-rule", "EvenOdd"}},
                    [](const Presentation& p) { return p.clipEvenOdd; }},
        KeywordCase{"fill_none_in_capitals", "", {{"fill", "None"}},
                    [](const Presentation& p) { return p.fill.none; }},
        // Each property the import reads: an invalid value in a stronger origin (the style
        // attribute, a sheet, !important) loses to the valid one below it.
        KeywordCase{"an_invalid_fill_in_the_style_leaves_the_sheets", "rect { fill: none }", {{"style", "fill: bogus"}},
                    [](const Presentation& p) { return p.fill.none; }},
        KeywordCase{"an_invalid_fill_in_a_sheet_leaves_the_attribute", "rect { fill: #12 }", {{"fill", "none"}},
                    [](const Presentation& p) { return p.fill.none; }},
        KeywordCase{"an_invalid_important_fill_leaves_the_style", "rect { fill: rgb(1,2) !important }",
                    {{"style", "fill: none"}}, [](const Presentation& p) { return p.fill.none; }},
        KeywordCase{"an_invalid_important_style_fill_leaves_the_important_sheet", "rect { fill: none !important }",
                    {{"style", "fill: url(#g) bogus !important"}}, [](const Presentation& p) { return p.fill.none; }},
        KeywordCase{"an_invalid_stroke_leaves_the_sheets_colour", "#p { stroke: red }", {{"style", "stroke: redd"}},
                    [](const Presentation& p) { return !p.stroke.none; }},
        KeywordCase{"an_invalid_stroke_attribute_leaves_the_parents_none", "", {{"stroke", "bogus"}},
                    [](const Presentation& p) { return p.stroke.none; }},
        KeywordCase{"an_invalid_opacity_leaves_the_sheets", "rect { opacity: 0 }", {{"style", "opacity: 0x1"}},
                    [](const Presentation& p) { return p.opacity == 0; }},
        KeywordCase{"an_invalid_fill_opacity_leaves_the_attribute", ".a { fill-opacity: 1px }", {{"fill-opacity", "0.5"}},
                    [](const Presentation& p) { return p.fillOpacity == 0.5; }},
        KeywordCase{"an_invalid_stroke_opacity_leaves_the_style", "rect { stroke-opacity: half !important }",
                    {{"style", "stroke-opacity: 25%"}}, [](const Presentation& p) { return p.strokeOpacity == 0.25; }},
        KeywordCase{"an_invalid_visibility_leaves_the_sheets", "rect { visibility: hidden }",
                    {{"style", "visibility: gone"}}, [](const Presentation& p) { return p.hidden; }},
        KeywordCase{"an_invalid_clip_path_leaves_the_attribute", "rect { clip-path: #c }", {{"clip-path", "url(#c)"}},
                    [](const Presentation& p) { return p.clipPath == "c"; }},
        KeywordCase{"an_invalid_clip_rule_leaves_the_sheets", "rect { clip-rule: evenodd }",
                    {{"style", "clip-rule: even-odd"}}, [](const Presentation& p) { return p.clipEvenOdd; }},
        KeywordCase{"an_invalid_fill_rule_leaves_the_sheets", "rect { fill-rule: evenodd }",
                    {{"style", "fill-rule: odd !important"}}, [](const Presentation& p) { return p.fillEvenOdd; }},
        KeywordCase{"an_invalid_overflow_leaves_the_attribute", "rect { overflow: sideways }", {{"overflow", "visible"}},
                    [](const Presentation& p) { return p.overflowVisible; }},
        KeywordCase{"an_invalid_stroke_width_leaves_the_sheets", "rect { stroke-width: 3 }",
                    {{"style", "stroke-width: 0x10"}}, [](const Presentation& p) { return p.strokeWidth.value == 3; }},
        KeywordCase{"an_invalid_dasharray_leaves_the_sheets", "rect { stroke-dasharray: 2 1 }",
                    {{"style", "stroke-dasharray: 2 -1"}}, [](const Presentation& p) { return p.dashed; }},
        KeywordCase{"an_invalid_marker_leaves_the_attribute", "rect { marker-end: #m }", {{"marker-end", "url(#m)"}},
                    [](const Presentation& p) { return p.markerEnd == "m"; }},
        KeywordCase{"an_invalid_marker_shorthand_leaves_the_sheets", "rect { marker: url(#m) }",
                    {{"style", "marker: m"}}, [](const Presentation& p) { return p.markerMid == "m"; }},
        KeywordCase{"an_invalid_font_size_leaves_the_sheets", "rect { font-size: 20px }",
                    {{"style", "font-size: big"}}, [](const Presentation& p) { return p.text.fontSizePx == 20; }},
        KeywordCase{"an_invalid_font_weight_leaves_the_attribute", "rect { font-weight: 1001 }",
                    {{"font-weight", "bold"}}, [](const Presentation& p) { return p.text.fontWeight == 700; }},
        KeywordCase{"an_invalid_font_shorthand_leaves_the_sheets", "rect { font-size: 20px }",
                    {{"style", "font: bold"}}, [](const Presentation& p) { return p.text.fontSizePx == 20; }}),
    [](const testing::TestParamInfo<KeywordCase>& param) { return std::string(param.param.what); });

struct PaintCase {
  const char* value;
  bool parses;
  // Read only for rows that parse; refused rows carry false as a filler.
  bool shows;  // with the paint server "g" in the drawing
};

// The quotes make the row with the empty value visible in a failure message.
void PrintTo(const PaintCase& paint, std::ostream* out) { *out << '"' << paint.value << '"'; }

class PaintTest : public testing::TestWithParam<PaintCase> {};

// Paints as CSS reads them: what does not parse is refused (so that the cascade passes over
// it), and a colour that is wholly transparent paints nothing.
TEST_P(PaintTest, ReadsColoursAndServersAndRefusesTheRest) {
  Paint paint;
  // A marker for the output parameter: ParsePaint must write to it only once the whole value has
  // been accepted, not while reading a value that turns out bad, such as "url(#g) bogus".
  paint.server = "untouched";
  const bool parses = ParsePaint(GetParam().value, &paint);
  // Fatal on a mismatch, so the branch below can rely on parses being what the row expects.
  ASSERT_EQ(parses, GetParam().parses);
  if (!parses) {
    EXPECT_EQ(paint.server, "untouched") << "a refused value changes nothing";
    return;
  }
  EXPECT_EQ(paint.shows(std::set<std::string>{"g"}), GetParam().shows);
}

// Comma syntax is stricter than blank-separated syntax: it refuses numbers mixed with percentages,
// the keyword none and hsl without percent signs, all of which the other form accepts. The two may
// not be mixed, as in rgb(1 2, 3). The last hex digit or pair of a four or eight digit colour is
// alpha, so #0000 and #ff000000 parse but do not show. A fallback decides only when the server is
// absent: url(#missing) red shows, url(#missing) none does not. Tests are named by index because
// the values hold characters that test names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Table, PaintTest,
    testing::Values(
        PaintCase{"red", true, true}, PaintCase{"RebeccaPurple", true, true}, PaintCase{"ButtonText", true, true},
        PaintCase{"currentColor", true, true}, PaintCase{"#abc", true, true}, PaintCase{"#ABCDEF", true, true},
        PaintCase{"#abc8", true, true}, PaintCase{"#11223344", true, true}, PaintCase{"rgb(1,2,3)", true, true},
        PaintCase{"RGBA( 1 , 2 , 3 , 0.5 )", true, true}, PaintCase{"rgb(10%,20%,30%)", true, true},
        PaintCase{"rgb(10% 20 30% / 50%)", true, true}, PaintCase{"rgba(1 2 3)", true, true},
        PaintCase{"rgb(none 2 3)", true, true}, PaintCase{"hsl(120, 50%, 50%)", true, true},
        PaintCase{"hsl(120deg 50 50)", true, true}, PaintCase{"hsla(0.5turn, 10%, 10%, 1)", true, true},
        PaintCase{"hsl(-1.5e2rad 0% 0% / .5)", true, true}, PaintCase{"#cd853f icc-color(p, 0.1, 0.5)", true, true},
        PaintCase{"none", true, false}, PaintCase{"transparent", true, false},
        PaintCase{"TRANSPARENT", true, false}, PaintCase{"#0000", true, false}, PaintCase{"#ff000000", true, false},
        PaintCase{"rgba(0,0,0,0)", true, false}, PaintCase{"rgb(1 2 3 / 0%)", true, false},
        PaintCase{"rgb(1 2 3 / none)", true, false}, PaintCase{"hsla(0, 0%, 0%, -1)", true, false},
        PaintCase{"url(#g)", true, true}, PaintCase{"URL( '#g' )", true, true}, PaintCase{"url(#missing)", true, false},
        PaintCase{"url(#missing) red", true, true}, PaintCase{"url(#missing) none", true, false},
        PaintCase{"url(#missing) transparent", true, false}, PaintCase{"url(#missing)#000", true, true},
        PaintCase{"url(other.svg#g)", true, false}, PaintCase{"url(other.svg#g) blue", true, true},
        PaintCase{"bogus", false, false}, PaintCase{"", false, false}, PaintCase{"redd", false, false},
        PaintCase{"red blue", false, false}, PaintCase{"#ab", false, false}, PaintCase{"#abcde", false, false},
        PaintCase{"#ggg", false, false}, PaintCase{"abc", false, false}, PaintCase{"rgb(1,2)", false, false},
        PaintCase{"rgb(1,2,3,4,5)", false, false}, PaintCase{"rgb(1,2,3,)", false, false},
        PaintCase{"rgb(1, 2%, 3)", false, false}, PaintCase{"rgb(1 2, 3)", false, false},
        PaintCase{"rgb(1 2 3 / 4 / 5)", false, false}, PaintCase{"rgb(1 2 / 3)", false, false},
        PaintCase{"rgb(1 2 3 /)", false, false}, PaintCase{"rgb(1,2,3", false, false},
        PaintCase{"rgb(1px 2 3)", false, false}, PaintCase{"rgb(0x1 2 3)", false, false},
        PaintCase{"rgb(none, 2, 3)", false, false}, PaintCase{"rgb(1deg 2 3)", false, false},
        PaintCase{"hsl(120, 50, 50)", false, false}, PaintCase{"hsl(10%, 50%, 50%)", false, false},
        PaintCase{"hsl(1 2% 3% / 4deg)", false, false}, PaintCase{"cmyk(1 2 3 4)", false, false},
        PaintCase{"red icc-color(p, 1)x", false, false}, PaintCase{"url(#g) bogus", false, false},
        PaintCase{"url(#g) url(#h)", false, false}, PaintCase{"url()", false, false},
        PaintCase{"url(#g", false, false}),
    [](const testing::TestParamInfo<PaintCase>& param) { return "value_" + std::to_string(param.index); });

// What matching an element costs is known before it is done: each rule that may match it
// (by the index of its id, class, type or "*") and each declaration of such a rule.
TEST(StyleSheetTest, MatchWorkCountsTheRulesThatMayMatchAndTheirDeclarations) {
  StyleSheet sheet;
  // Five of the seven rules can touch the first element below; .z and circle are there to stay
  // uncounted. The last rule has two selectors that both lead to it.
  sheet.Add("* { a: 1; b: 2 } path { c: 3 } .a { d: 4 } #p { e: 5 } .z { f: 6 } circle { g: 7 } path, .a { h: 8 }");
  // Each term is one for the rule plus its declarations: 1 + 2 for "*", then 1 + 1 for path, .a
  // and #p, and 1 + 1 twice for the list "path, .a", which is reached by type and by class. That
  // makes 13.
  EXPECT_EQ(sheet.MatchWork(ElementKey{"path", "p", {"a", "b"}}), 3u + 2u + 2u + 2u + 2u + 2u);
  // With no id, no class and a type that no rule names, only the "*" rule remains: 1 + 2.
  EXPECT_EQ(sheet.MatchWork(ElementKey{"g", "", {}}), 3u);
}

}  // namespace
