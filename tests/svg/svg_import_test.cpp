// SVG drawings into the host's document: what each kind of element becomes, in host points
// (0.75 pt per pixel, y up from the bottom of the canvas), and how bad drawings are refused
// with the file, the line and the element. The Linux build reads SVG; the Windows build
// refuses it and points to 'grifonet-host convert'.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/document/document.h"
#include "hostsim/document/document_file.h"
#include "hostsim/svg/svg_import.h"

namespace {

using hostsim::Art;
using hostsim::Document;

#ifdef _WIN32
// GTEST_SKIP returns from the function it stands in, so this belongs in the test body itself,
// ahead of the first import. Inside a helper such as Import() it would leave the helper and let
// the test run on, and it would not compile there, since that helper returns a value.
#define SKIP_WITHOUT_SVG() GTEST_SKIP() << "the Windows build reads no SVG"
#else
// An expression that does nothing, so that the call reads as a statement with its semicolon on
// both platforms.
#define SKIP_WITHOUT_SVG() (void)0
#endif

// In points. Host coordinates are floats and some expected values are thirds or tangents, so exact
// comparison would fail on rounding alone.
constexpr double kTolerance = 1e-3;

// A drawing of 100 x 100 px: the canvas is 75 x 75 pt, and (x, y) lands at (0.75 x, 75 - 0.75 y).
std::string Drawing(const std::string& body, const std::string& attributes = "width=\"100\" height=\"100\"") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " + attributes +
         ">\n" + body + "\n</svg>\n";
}

// Zero or fewer times gives "".
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Groups nested this deep around one path.
std::string Nested(int depth) {
  // Counting the svg element and the path, the file is depth + 2 elements deep: Nested(250) makes
  // 252 levels, below the bound of 256 that the refusal table names, and Nested(300) is well past
  // it.
  std::string open, close;
  for (int i = 0; i < depth; ++i) {
    open += "<g>";
    close += "</g>";
  }
  // The path is a straight line, which without its stroke would be dropped as showing nothing, and
  // the callers count on finding one path.
  return Drawing(open + "<path stroke=\"black\" d=\"M0 0 L4 0\"/>" + close);
}

// The names are numbered because XML forbids the same attribute twice on an element: repeated
// names would have the drawing refused as malformed before its number of attributes mattered. The
// leading space parts each attribute from what comes before it.
std::string ManyAttributes(int count) {
  std::string attributes;
  for (int i = 0; i < count; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
  return attributes;
}

// For drawings that must be accepted. It checks with EXPECT because an ASSERT cannot be used in a
// function that returns a value. A failed import therefore does not stop the test, and callers
// that index into the paths check their number with ASSERT first. The failure prints the
// importer's error and the drawing's text.
Document Import(const std::string& text) {
  Document document;
  std::string error;
  EXPECT_TRUE(hostsim::ImportSvgText(text, "drawing.svg", &document, &error)) << error << "\n" << text;
  return document;
}

// Groups and compound paths are passed over and the paths inside them are kept, so an element with
// two subpaths counts as two. The pointers come from the document, which must outlive them: keep
// the imported document in a variable unless just the size of the result is read within the same
// expression.
std::vector<const Art*> PathsOf(const Document& document) {
  std::vector<const Art*> paths;
  for (const Art* art : document.AllArt()) {
    if (art->type == kPathArt) paths.push_back(art);
  }
  return paths;
}

// "x,y x,y ..." of a path's anchors, rounded to 1/1000 pt; "closed" at the end when it is.
std::string Anchors(const Art& path) {
  std::ostringstream out;
  for (const SegmentRecord& segment : path.segments) {
    // A small negative value rounds to -0, which a stream prints as "-0" and which would not match
    // the tables. As -0 compares equal to 0, the test below swaps it for a plain 0: -0.0002
    // becomes -0.0 and is printed as "0".
    const auto round = [](float value) {
      const double rounded = std::round(value * 1000.0) / 1000.0;
      return rounded == 0.0 ? 0.0 : rounded;
    };
    out << round(segment.anchor.x) << "," << round(segment.anchor.y) << " ";
  }
  // Handles are not in the text, so a curve and a straight line through the same anchors read
  // alike. Tests that care about curves compare the handles themselves with ExpectPoint().
  out << (path.closed ? "closed" : "open");
  return out.str();
}

// Takes host points, with the conversion from pixels already done by the caller: pixel (20, 10) on
// a 100 px canvas is passed as 15, 67.5. Both coordinates are checked even when the first is off.
void ExpectPoint(RealPoint point, double x, double y, const char* what) {
  EXPECT_NEAR(point.x, x, kTolerance) << what;
  EXPECT_NEAR(point.y, y, kTolerance) << what;
}

// The name in "what" is also used by the table's last argument as the name of the test, so it has
// to be unique within its table and made of letters, digits and underscores. The same holds for
// the other case types below.
struct ShapeCase {
  const char* what;
  std::string drawing;
  std::vector<std::string> paths;  // Anchors() of every path, in order
};

// GoogleTest finds this by argument type when it prints a parameter. Without it the struct would
// be shown as a dump of its bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.what; }

// Holds no state of its own: it ties the parameter type to the tests and the table.
class SvgShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(SvgShapeTest, BecomesTheseAnchors) {
  SKIP_WITHOUT_SVG();
  const Document document = Import(GetParam().drawing);
  std::vector<std::string> anchors;
  // The paths are gathered into one list and compared whole, so a missing, extra or reordered path
  // fails as much as a wrong anchor.
  for (const Art* path : PathsOf(document)) anchors.push_back(Anchors(*path));
  EXPECT_EQ(anchors, GetParam().paths);
}

// The raw strings carry the delimiter "svg" because drawings contain )" themselves, as in
// rotate(90)", which would end a plain raw string. View boxes, worked out: 100 x 100 units on 200
// x 100 px scale by 1 under "meet", and the spare 100 px are halved, so x runs from 50 to 150 px,
// or 37.5 to 112.5 pt. Under "slice" the scale is 2 and y reaches 200 px, or 75 - 150 = -75 pt.
// Under "none" the axes scale apart, by 2 and by 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgShapeTest,
    testing::Values(
        ShapeCase{"open_lines", Drawing(R"svg(<path d="M10 10 L20 10 L20 20"/>)svg"), {"7.5,67.5 15,67.5 15,60 open"}},
        ShapeCase{"relative_and_orthogonal",
                  Drawing(R"svg(<path d="m10 10 h10 v10 h-10 z"/>)svg"),
                  {"7.5,67.5 15,67.5 15,60 7.5,60 closed"}},
        // "z" after coming back to the start: the last segment would go over the same point.
        ShapeCase{"closed_on_its_start",
                  Drawing(R"svg(<path d="M10 10 L20 10 L20 20 L10 10 Z"/>)svg"),
                  {"7.5,67.5 15,67.5 15,60 closed"}},
        ShapeCase{"subpaths_and_implicit_lines",
                  Drawing(R"svg(<path stroke="black" d="M0 0 10 0 M 20 20 l 10 0 0 10 z l 5 5"/>)svg"),
                  {"0,75 7.5,75 open", "15,60 22.5,60 22.5,52.5 closed", "15,60 18.75,56.25 open"}},
        ShapeCase{"lone_moves_draw_nothing",
                  Drawing(R"svg(<path stroke="black" d="M0 0 M 10 10 z M 5 5 L 6 5"/>)svg"),
                  {"3.75,71.25 4.5,71.25 open"}},
        // A fill shows nothing of a point: only a stroke's cap would.
        ShapeCase{"a_filled_point_without_a_stroke_draws_nothing",
                  Drawing(R"svg(<path d="m 10,10 0,0"/><path d="M 20 20 l 10 0 0 10 z m 5,5 0,0 0,0 z"/>)svg"),
                  {"15,60 22.5,60 22.5,52.5 closed"}},
        // Nor does it show anything of a straight line, however it turns back on itself or
        // curves along itself, under any transform; an area however thin stays.
        ShapeCase{"a_filled_straight_line_without_a_stroke_draws_nothing",
                  Drawing(R"svg(<path d="M0 0 L4 0"/><path d="M0 0 L4 4 L2 2 L8 8 z"/><path d="M0 0 C 1 1 2 2 3 3"/>)svg"
                          R"svg(<line x1="0" y1="0" x2="10" y2="10"/><polyline points="0,0 5,5 10,10"/>)svg"
                          R"svg(<path transform="translate(7 3) rotate(31) scale(3.7)" d="M0 0 L2 0 L4 0 L1 0"/>)svg"
                          R"svg(<rect width="10" height="0"/><ellipse cx="5" cy="5" rx="0" ry="5"/>)svg"
                          R"svg(<path d="M0 0 L40 0 M 10 10 l 10 0 0 10 z"/><path d="M0 0 L40 0 L40 0.1 z"/>)svg"),
                  {"7.5,67.5 15,67.5 15,60 closed", "0,75 30,75 30,74.925 closed"}},
        ShapeCase{"a_stroked_straight_line_stays",
                  Drawing(R"svg(<path d="M0 0 L4 0 L2 0" stroke="black"/><path d="M0 0 C 1 1 2 2 3 3" stroke="red"/>)svg"),
                  {"0,75 3,75 1.5,75 open", "0,75 2.25,72.75 open"}},
        ShapeCase{"a_stroked_point_stays",
                  Drawing(R"svg(<path d="m 10,10 0,0" stroke="black"/><path d="m 20,20 0,0" fill="none" stroke="red"/>)svg"),
                  {"7.5,67.5 7.5,67.5 open", "15,60 15,60 open"}},
        ShapeCase{"rect",
                  Drawing(R"svg(<rect x="10" y="10" width="20" height="10"/>)svg"),
                  {"7.5,67.5 22.5,67.5 22.5,60 7.5,60 closed"}},
        ShapeCase{"rounded_rect",
                  Drawing(R"svg(<rect x="10" y="10" width="40" height="20" rx="5"/>)svg"),
                  {"11.25,67.5 33.75,67.5 37.5,63.75 37.5,56.25 33.75,52.5 11.25,52.5 7.5,56.25 7.5,63.75 closed"}},
        ShapeCase{
            "circle", Drawing(R"svg(<circle cx="50" cy="50" r="10"/>)svg"), {"45,37.5 37.5,30 30,37.5 37.5,45 closed"}},
        ShapeCase{"ellipse",
                  Drawing(R"svg(<ellipse cx="50" cy="50" rx="20" ry="10"/>)svg"),
                  {"52.5,37.5 37.5,30 22.5,37.5 37.5,45 closed"}},
        ShapeCase{"line", Drawing(R"svg(<line stroke="black" x1="0" y1="100" x2="100" y2="0"/>)svg"), {"0,0 75,75 open"}},
        ShapeCase{"polyline", Drawing(R"svg(<polyline points="0,0 10,0 10,10"/>)svg"), {"0,75 7.5,75 7.5,67.5 open"}},
        ShapeCase{"polygon", Drawing(R"svg(<polygon points="0,0 10,0 10,10"/>)svg"), {"0,75 7.5,75 7.5,67.5 closed"}},
        ShapeCase{"nested_transforms",
                  Drawing(R"svg(<g transform="translate(10 20)"><g transform="scale(2)">)svg"
                          R"svg(<path stroke="black" transform="rotate(90)" d="M0 0 L10 0"/></g></g>)svg"),
                  {"7.5,60 7.5,45 open"}},
        ShapeCase{"matrix_and_skew",
                  Drawing(R"svg(<path stroke="black" transform="matrix(1 0 0 1 10 10) skewX(45)" d="M0 0 L0 10"/>)svg"),
                  {"7.5,67.5 15,60 open"}},
        ShapeCase{
            "units",
            Drawing(R"svg(<rect x="1in" y="0" width="72pt" height="25.4mm"/>)svg", "width=\"2in\" height=\"1in\""),
            {"72,72 144,72 144,0 72,0 closed"}},
        ShapeCase{"view_box_meet_centres",
                  Drawing(R"svg(<path stroke="black" d="M0 0 L100 100"/>)svg", "width=\"200\" height=\"100\" viewBox=\"0 0 100 100\""),
                  {"37.5,75 112.5,0 open"}},
        ShapeCase{"view_box_none_stretches",
                  Drawing(R"svg(<path stroke="black" d="M0 0 L100 100"/>)svg",
                          "width=\"200\" height=\"100\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"none\""),
                  {"0,75 150,0 open"}},
        ShapeCase{
            "view_box_slice_from_the_corner",
            Drawing(R"svg(<path stroke="black" d="M0 0 L100 100"/>)svg",
                    "width=\"200\" height=\"100\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"xMinYMin slice\""),
            {"0,75 150,-75 open"}},
        ShapeCase{"view_box_alone_sizes_the_canvas",
                  Drawing(R"svg(<path stroke="black" d="M10 0 L10 50"/>)svg", "viewBox=\"0 0 50 50\""),
                  {"7.5,37.5 7.5,0 open"}},
        ShapeCase{"percentages_of_the_view_box",
                  Drawing(R"svg(<rect width="50%" height="100%"/>)svg",
                          "width=\"100\" height=\"100\" viewBox=\"0 0 200 100\""),
                  {"0,56.25 37.5,56.25 37.5,18.75 0,18.75 closed"}},
        ShapeCase{"use_moves_a_copy",
                  Drawing(R"svg(<defs><path stroke="black" id="tick" d="M0 0 L0 10"/></defs>)svg"
                          R"svg(<use xlink:href="#tick" x="10"/><use href="#tick" transform="translate(20 0)"/>)svg"),
                  {"7.5,75 7.5,67.5 open", "15,75 15,67.5 open"}},
        ShapeCase{"use_of_a_symbol_with_view_box",
                  Drawing(R"svg(<symbol id="s" viewBox="0 0 10 10"><path stroke="black" d="M0 0 L10 10"/></symbol>)svg"
                          R"svg(<use xlink:href="#s" x="20" y="20" width="40" height="40"/>)svg"),
                  {"15,60 45,30 open"}},
        // Nor is a rect or an ellipse of no width or height, with a stroke or without.
        ShapeCase{"elements_with_nothing_to_draw",
                  Drawing(R"svg(<path/><rect width="0" height="10"/><circle r="0"/><polygon points=""/>)svg"
                          R"svg(<rect width="10" height="0" stroke="black"/><ellipse rx="0" ry="5" stroke="black"/>)svg"
                          R"svg(<path stroke="black" d="M0 0 L4 0"/>)svg"),
                  {"0,75 3,75 open"}},
        ShapeCase{"switch_draws_its_first_child",
                  Drawing(R"svg(<switch><path stroke="black" d="M0 0 L4 0"/><path stroke="black" d="M0 0 L8 0"/></switch>)svg"),
                  {"0,75 3,75 open"}},
        ShapeCase{
            "hidden_elements_are_left_out",
            Drawing(R"svg(<g display="none"><path stroke="black" d="M0 0 L1 1"/></g><path stroke="black" style="display:none" d="M0 0 L2 2"/>)svg"
                    R"svg(<path stroke="black" d="M0 0 L4 0"/>)svg"),
            {"0,75 3,75 open"}},
        ShapeCase{"display_none_with_a_priority_marker",
                  Drawing(R"svg(<path stroke="black" style="display: none !important" d="M0 0 L2 2"/><path stroke="black" d="M0 0 L4 0"/>)svg"),
                  {"0,75 3,75 open"}},
        // Visibility inherits, and a child may show inside a hidden group.
        ShapeCase{"visibility_hidden_is_left_out_but_a_child_may_show",
                  Drawing(R"svg(<g visibility="hidden"><path stroke="black" d="M0 0 L1 1"/>)svg"
                          R"svg(<g><path stroke="black" style="visibility:visible" d="M0 0 L4 0"/></g></g>)svg"
                          R"svg(<path stroke="black" style="visibility:hidden" d="M0 0 L2 2"/><path stroke="black" visibility="collapse" d="M0 0 L3 3"/>)svg"),
                  {"0,75 3,75 open"}},
        ShapeCase{"opacity_zero_is_left_out_with_what_it_holds",
                  Drawing(R"svg(<path stroke="black" opacity="0" d="M0 0 L1 1"/><path stroke="black" style="opacity:0%" d="M0 0 L2 2"/>)svg"
                          R"svg(<g opacity="0"><path stroke="black" opacity="1" d="M0 0 L3 3"/></g>)svg"
                          R"svg(<path stroke="black" opacity="0.01" d="M0 0 L4 0"/>)svg"),
                  {"0,75 3,75 open"}},
        // Neither a fill nor a stroke that shows: renderers draw nothing.
        ShapeCase{"unpainted_shapes_are_left_out",
                  Drawing(R"svg(<path fill="none" d="M0 0 L1 0 L1 1 z"/><path style="fill:url(#nothing)" d="M0 0 L2 0 L2 2 z"/>)svg"
                          R"svg(<path fill-opacity="0" d="M0 0 L3 0 L3 3 z"/><g fill="none"><path d="M0 0 L5 0 L5 5 z"/></g>)svg"
                          R"svg(<path fill="none" stroke="black" d="M0 0 L4 0"/>)svg"
                          R"svg(<path fill="url(#nothing) red" d="M0 0 L8 0 L8 8 z"/>)svg"),
                  {"0,75 3,75 open", "0,75 6,75 6,69 closed"}},
        // A paint that does not parse leaves the next one down the cascade; a transparent
        // colour paints nothing.
        ShapeCase{"invalid_paints_are_passed_over_and_transparent_paints_nothing",
                  Drawing(R"svg(<style>rect { stroke: black } path { fill: red }</style>)svg"
                          R"svg(<rect x="10" y="10" width="20" height="10" fill="none" style="stroke: bogus"/>)svg"
                          R"svg(<path style="fill: Transparent" d="M0 0 L8 0 L8 8 z"/><path style="fill: #00000000" d="M0 0 L8 0 L8 8 z"/>)svg"
                          R"svg(<path style="fill: rgb(1, 2)" d="M0 0 L4 0 L4 4 z"/>)svg"),
                  {"7.5,67.5 22.5,67.5 22.5,60 7.5,60 closed", "0,75 3,75 3,72 closed"}},
        ShapeCase{"style_sheets_apply_by_specificity_and_order",
                  Drawing(R"svg(<style>/* a comment */ .gone { display: none } #faint, path.x { opacity: 0 })svg"
                          R"svg( .back { display: inline !important } @media print { path { display: none } })svg"
                          R"svg( g > path { display: none }</style>)svg"
                          R"svg(<path stroke="black" class="gone" d="M0 0 L1 1"/><path stroke="black" id="faint" d="M0 0 L2 2"/>)svg"
                          R"svg(<path stroke="black" class="x y" d="M0 0 L3 3"/><path stroke="black" class="gone back" style="display:none" d="M0 0 L4 0"/>)svg"
                          R"svg(<g><path stroke="black" d="M0 0 L8 0"/></g>)svg"),
                  {"0,75 3,75 open", "0,75 6,75 open"}},
        // What SVG says to ignore is ignored: attributes where they do not apply, blanks
        // around lengths, numbers run together, an empty size.
        ShapeCase{"harmless_attributes_are_passed_over",
                  Drawing(R"svg(<path stroke="black" xlink:href="#source" d="M0 0 L4 0"/><ellipse d="M9 9" cx="50" cy="50" rx=" 20 " ry="10"/>)svg"
                          R"svg(<path stroke="black" transform="translate(10-10)" d="M0 20 L4 20"/>)svg"),
                  {"0,75 3,75 open", "52.5,37.5 37.5,30 22.5,37.5 37.5,45 closed", "7.5,67.5 10.5,67.5 open"}},
        ShapeCase{"an_empty_size_falls_back_as_a_missing_one",
                  Drawing(R"svg(<path stroke="black" d="M10 0 L10 50"/>)svg", "width=\"\" height=\" \" viewBox=\"0 0 50 50\""),
                  {"7.5,37.5 7.5,0 open"}},
        ShapeCase{"a_size_in_percent_is_taken_of_the_view_box",
                  Drawing(R"svg(<path stroke="black" d="M0 0 L200 100"/>)svg",
                          "width=\"100%\" height=\"100%\" viewBox=\"0 0 200 100\""),
                  {"0,75 150,0 open"}},
        ShapeCase{"a_use_of_a_missing_element_draws_nothing_and_the_rest_is_drawn",
                  Drawing(R"svg(<use xlink:href="#missing"/><use href="other.svg#a"/><path stroke="black" d="M0 0 L4 0"/>)svg"),
                  {"0,75 3,75 open"}},
        ShapeCase{"use_cycles_draw_nothing_and_the_rest_is_drawn",
                  Drawing(R"svg(<g id="a"><use xlink:href="#a"/></g><defs><g id="b"><use href="#c"/></g>)svg"
                          R"svg(<g id="c"><use href="#b"/></g></defs><use href="#b"/><path stroke="black" d="M0 0 L4 0"/>)svg"),
                  {"0,75 3,75 open"}}),
    [](const testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.what); });

// The path goes through the anchors (0,0), (20,20), (40,20), (60,0) and (80,0) px with a C, S, Q
// and T command in turn. The shorthand commands S and T take a control point from the curve before
// them, so a change in how one command is read shows in the next one's handles too.
TEST(SvgImportTest, CurvesKeepTheirHandles) {
  SKIP_WITHOUT_SVG();
  const Document document =
      Import(Drawing(R"svg(<path d="M0 0 C 10 0 20 10 20 20 S 40 40 40 20 Q 40 0 60 0 T 80 0"/>)svg"));
  const std::vector<const Art*> paths = PathsOf(document);
  ASSERT_EQ(paths.size(), 1u);
  const std::vector<SegmentRecord>& s = paths[0]->segments;
  // Four curves share their end anchors, which leaves five segments. The check has to stop the
  // test here, since the lines below index up to s[4].
  ASSERT_EQ(s.size(), 5u);
  ExpectPoint(s[0].out, 7.5, 75, "C: first handle leaves the start");
  ExpectPoint(s[1].in, 15, 67.5, "C: second handle comes into its end");
  // The C curve's second handle (20,10) mirrored about its end (20,20) is (20,30) px, which is 15,
  // 75 - 22.5 = 52.5 pt.
  ExpectPoint(s[1].out, 15, 52.5, "S: the first handle mirrors the last one");
  EXPECT_EQ(s[1].corner, 0) << "mirrored handles make a smooth point";
  ExpectPoint(s[2].in, 30, 45, "S: its own second handle");
  // Q 40 0 60 0 from (40, 20): handles two thirds of the way to the control point.
  ExpectPoint(s[2].out, 30, 75 - 0.75 * (20 - 40.0 / 3.0), "Q as a cubic, first handle");
  // Two thirds of the way from the end (60,0) back to the control point (40,0) is 60 - 13.333 =
  // 46.667 px, or 35 pt.
  ExpectPoint(s[3].in, 0.75 * (60 - 40.0 / 3.0), 75, "Q as a cubic, second handle");
  // T mirrors the control point (40, 0) about (60, 0) to (80, 0): a straight curve.
  ExpectPoint(s[3].out, 0.75 * (60 + 40.0 / 3.0), 75, "T as a cubic, first handle");
  // Pixel (80,0) is 60, 75 in points. T names just its end; its control point comes from the Q
  // before it.
  ExpectPoint(s[4].anchor, 60, 75, "T's end");
}

// Three anchors are written, but the last one falls on the first, (0,50) px. A closed path keeps
// that point once, so the handle that came into the dropped anchor has to move to segment 0, or
// the closing curve would lose its shape.
TEST(SvgImportTest, ClosingOnTheStartHandsTheLastCurvesHandleToTheFirstSegment) {
  SKIP_WITHOUT_SVG();
  const Document document = Import(Drawing(R"svg(<path d="M0 50 C 0 0 100 0 100 50 C 100 100 0 100 0 50 z"/>)svg"));
  const std::vector<const Art*> paths = PathsOf(document);
  ASSERT_EQ(paths.size(), 1u);
  const Art& path = *paths[0];
  EXPECT_TRUE(path.closed);
  // Two, not three: the anchor that repeats the start is merged into it.
  ASSERT_EQ(path.segments.size(), 2u);
  ExpectPoint(path.segments[0].in, 0, 0, "the closing curve's handle into the start (0, 100)");
  ExpectPoint(path.segments[0].out, 0, 75, "the first curve's handle");
  // Pixel (100,100) lies at the bottom right of the canvas: 75, 0 in points.
  ExpectPoint(path.segments[1].out, 75, 0, "the closing curve's handle out of the last anchor");
}

// A half turn becomes two cubics of a quarter turn each, which adds an anchor at the top of the
// circle, pixel (50,0) or 37.5,75 pt, that the drawing does not name.
TEST(SvgImportTest, ArcsBecomeQuarterTurnCubicsOnTheCircle) {
  SKIP_WITHOUT_SVG();
  // A half circle of radius 50 px over the top, clockwise on the screen.
  const Document document = Import(Drawing(R"svg(<path d="M0 50 A 50 50 0 0 1 100 50"/>)svg"));
  const std::vector<const Art*> paths = PathsOf(document);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(Anchors(*paths[0]), "0,37.5 37.5,75 75,37.5 open");
  // The usual length of a cubic's handles for an arc is 4/3 of the tangent of a quarter of its
  // angle, times the radius. For 90 degrees that is 4/3 * tan(22.5 degrees) = 0.5523, and with a
  // radius of 37.5 pt the handle is about 20.71 pt long.
  const double handle = 0.75 * 50 * 4.0 / 3.0 * std::tan(3.14159265358979 / 8.0);
  ExpectPoint(paths[0]->segments[0].out, 0, 37.5 + handle, "the quarter's first handle");
  // At the top of the circle the tangent is level, so the handle lies to the left of the anchor at
  // the same height: 37.5 - 20.71 = 16.79, 75.
  ExpectPoint(paths[0]->segments[1].in, 37.5 - handle, 75, "the quarter's second handle");
  // The two quarters meet with handles in one line, so the anchor between them is a smooth point.
  EXPECT_EQ(paths[0]->segments[1].corner, 0);
}

// Walks the art tree by its links, as PathsOf() flattens it and would hide the groups and compound
// paths. At the top level the expected order is that of the drawing: the group, the text, the
// image and the foreign object.
TEST(SvgImportTest, ElementsBecomeCompoundPathsGroupsAndSkippedArt) {
  SKIP_WITHOUT_SVG();
  const Document document = Import(Drawing(R"svg(<g id="outer"><rect width="10" height="10"/>)svg"
                                           R"svg(<path stroke="black" d="M0 0 L1 0 M 2 2 L 3 3"/><g/></g>)svg"
                                           R"svg(<text x="0" y="10">caption</text><image width="5" height="5"/>)svg"
                                           R"svg(<foreignObject width="5" height="5"/>)svg",
                                           "width=\"200\" height=\"100\""));
  const hostsim::Layer& layer = document.layer(0);
  // The art of a layer is a linked list that starts here: siblings follow through "next", children
  // through "firstChild".
  const Art* group = layer.first;
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->type, kGroupArt);
  // An element with an id is labelled with its tag, "#" and the id.
  EXPECT_EQ(group->name, "g#outer");
  const Art* rect = group->firstChild;
  ASSERT_NE(rect, nullptr);
  // A shape of a single outline is still wrapped in a compound path, the same as one with several,
  // so code that reads the tree finds its paths one level down.
  EXPECT_EQ(rect->type, kCompoundPathArt);
  ASSERT_NE(rect->firstChild, nullptr);
  EXPECT_EQ(rect->firstChild->type, kPathArt);
  EXPECT_EQ(rect->firstChild->next, nullptr);
  const Art* twoSubpaths = rect->next;
  ASSERT_NE(twoSubpaths, nullptr);
  EXPECT_EQ(twoSubpaths->type, kCompoundPathArt);
  ASSERT_NE(twoSubpaths->firstChild, nullptr);
  ASSERT_NE(twoSubpaths->firstChild->next, nullptr);
  // "M0 0 L1 0 M 2 2 L 3 3" has two subpaths, hence exactly two children.
  EXPECT_EQ(twoSubpaths->firstChild->next->next, nullptr);
  EXPECT_EQ(twoSubpaths->next, nullptr) << "an empty group leaves nothing";

  const Art* text = group->next;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->type, kCompoundPathArt) << "text becomes its outlines";
  // The text has no id, and its art is named by its characters.
  EXPECT_EQ(text->name, "caption");
  std::vector<int> skippedTypes;
  // Art that is skipped still takes its place in the list, so it can be counted and its type read.
  for (const Art* art = text->next; art != nullptr; art = art->next) skippedTypes.push_back(art->type);
  EXPECT_EQ(skippedTypes, (std::vector<int>{4, 0})) << "image, foreign object: types the walk skips";

  // 200 x 100 px at 0.75 pt per pixel, with the view centred on the middle of the canvas.
  EXPECT_FLOAT_EQ(document.canvas_size().x, 150);
  EXPECT_FLOAT_EQ(document.canvas_size().y, 75);
  EXPECT_FLOAT_EQ(document.view_center().x, 75);
  EXPECT_FLOAT_EQ(document.view_center().y, 37.5f);
}

// The document type line that editors write, and internal subsets that declare no entity,
// are read as comments: no DTD is loaded (one that were, /etc/passwd, would not parse) and no
// attribute default is applied.
TEST(SvgImportTest, DocumentTypesThatDeclareNoEntityAreAccepted) {
  SKIP_WITHOUT_SVG();
  const std::string body = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                           "<path stroke=\"black\" d=\"M0 0 L4 0\"/></svg>";
  // The third subset holds a ">" and a lone quote inside a comment, and a processing instruction
  // after it. Reading it needs more than a search for the next ">" or for the matching quote. The
  // second names a file that exists on Linux but is no DTD, so an attempt to load it would show as
  // a failed import.
  for (const std::string doctype : {
           "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">",
           "<!DOCTYPE svg SYSTEM \"/etc/passwd\">",
           "<!DOCTYPE svg [ <!ATTLIST path d CDATA \"M0 0 L8 8\"> <!ELEMENT svg ANY> <!-- > ' --> <?pi x?> ]>",
           "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.0//EN\" \"svg10.dtd\" [ <!NOTATION n SYSTEM \"x\"> ]>"}) {
    // XML wants its declaration at the very start of the text and the document type ahead of the
    // root element, which fixes the order of these pieces.
    const Document document = Import("<?xml version=\"1.0\"?>\n" + doctype + "\n" + body);
    std::vector<std::string> anchors;
    for (const Art* path : PathsOf(document)) anchors.push_back(Anchors(*path));
    // The path ends at x = 4 px, or 3 pt.
    EXPECT_EQ(anchors, std::vector<std::string>{"0,75 3,75 open"}) << doctype;
  }
}

// libxml2 keeps attribute values below 10 MB unless told otherwise; a drawing's one limit is
// its size.
TEST(SvgImportTest, AnAttributeLongerThanTenMegabytesIsRead) {
  SKIP_WITHOUT_SVG();
  const Document document =
      Import(Drawing("<path stroke=\"black\" d=\"M0 0 L4 0\" data-notes=\"" + std::string(13 << 20, 'n') + "\"/>"));
  EXPECT_EQ(document.path_count(), 1u);
}

// The companion to the "nested_too_deep" refusal: together they hold the bound from both sides.
TEST(SvgImportTest, NestingUpToTheLimitIsDrawn) {
  SKIP_WITHOUT_SVG();
  const Document document = Import(Nested(250));
  EXPECT_EQ(PathsOf(document).size(), 1u);
}

// Warnings are for drawings that are still imported, unlike a Refusal, where the import fails and
// leaves the document alone.
struct WarningCase {
  const char* what;
  std::string drawing;
  std::string warning;  // a piece of the one warning expected; "" for none
};

void PrintTo(const WarningCase& warning, std::ostream* out) { *out << warning.what; }

class SvgWarningTest : public testing::TestWithParam<WarningCase> {};

// The drawing imports, and says where it was not drawn as it asks.
TEST_P(SvgWarningTest, TheDrawingImportsWithTheWarning) {
  SKIP_WITHOUT_SVG();
  Document document;
  std::string error;
  std::vector<std::string> warnings;
  // This passes the optional fifth argument that collects warnings; the other tests leave it out.
  ASSERT_TRUE(hostsim::ImportSvgText(GetParam().drawing, "drawing.svg", &document, &error, &warnings)) << error;
  if (GetParam().warning.empty()) {
    // The streamed part is evaluated just when the check fails, which is when the list is not
    // empty, so front() has something to return.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    return;
  }
  // Exactly one: a drawing that warns twice over the same element, say once for each time round a
  // cycle, fails here.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("drawing.svg:"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(GetParam().warning), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, SvgWarningTest,
    testing::Values(
        WarningCase{"none_for_a_drawing_with_its_size", Drawing("<path stroke=\"black\" d=\"M0 0 L4 0\"/>"), ""},
        WarningCase{"use_of_a_missing_element",
                    Drawing("<use xlink:href=\"#missing\"/>"),
                    "<use>: use refers to #missing, which no element has"},
        WarningCase{"use_of_another_file", Drawing("<use xlink:href=\"other.svg#a\"/>"), "\"other.svg#a\" outside"},
        WarningCase{"use_cycle", Drawing("<g id=\"a\">\n<use xlink:href=\"#a\"/></g>"), "drawing.svg:3: <use>"},
        WarningCase{"size_in_percent",
                    Drawing("", "width=\"100%\" height=\"100%\" viewBox=\"0 0 200 100\""),
                    "it is cut at 52.9 x 26.5 mm, taking its viewBox"},
        WarningCase{"no_size_at_all", Drawing("", ""), "cut at 79.4 x 39.7 mm, taking a canvas of 300 x 150 px"},
        WarningCase{"clip_path_of_nothing",
                    Drawing("<path stroke=\"black\" clip-path=\"url(#gone)\" d=\"M0 0 L4 0\"/>"),
                    "clip-path refers to #gone, which is no clipPath"},
        WarningCase{"clip_path_cycle",
                    Drawing("<clipPath id=\"c\" clip-path=\"url(#c)\"><rect width=\"5\" height=\"5\"/></clipPath>"
                            "<path stroke=\"black\" clip-path=\"url(#c)\" d=\"M0 0 L4 0\"/>"),
                    "which is being drawn: a cycle"}),
    [](const testing::TestParamInfo<WarningCase>& param) { return std::string(param.param.what); });

// A path's bounding box in host points, rounded to 1/1000 pt: "x0,y0 x1,y1".
std::string BoundsOf(const std::vector<const Art*>& paths) {
  // The limits start inside out so that the first anchor replaces them all. With no anchors they
  // would be printed as they are, which is why the clip test returns before it asks for the bounds
  // of an empty list. Handles are left out: the box is that of the anchors, and it equals a
  // circle's own box because its anchors lie at the extremes.
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (const Art* path : paths) {
    for (const SegmentRecord& segment : path->segments) {
      // The type is spelled out because std::min cannot deduce one type from a double and a float.
      x0 = std::min<double>(x0, segment.anchor.x);
      y0 = std::min<double>(y0, segment.anchor.y);
      x1 = std::max<double>(x1, segment.anchor.x);
      y1 = std::max<double>(y1, segment.anchor.y);
    }
  }
  std::ostringstream out;
  // Adding 0.0 turns a rounded -0 into 0, so that it is not printed as "-0".
  const auto round = [](double value) { return std::round(value * 1000.0) / 1000.0 + 0.0; };
  out << round(x0) << "," << round(y0) << " " << round(x1) << "," << round(y1);
  return out.str();
}

// When "paths" is 0, the bounds and "closed" are not looked at.
struct ClipCase {
  const char* what;
  std::string drawing;
  std::size_t paths;
  std::string bounds;  // BoundsOf() the paths' anchors
  // A filled shape must stay an area and comes out closed; a line, or an outline without a fill,
  // is cut into open pieces.
  bool closed;         // whether every path is closed
};

void PrintTo(const ClipCase& clip, std::ostream* out) { *out << clip.what; }

class SvgClipTest : public testing::TestWithParam<ClipCase> {};

// What is cut is what is shown: the clip path is applied to the geometry.
TEST_P(SvgClipTest, CutsWhatTheClipShows) {
  SKIP_WITHOUT_SVG();
  const Document document = Import(GetParam().drawing);
  const std::vector<const Art*> paths = PathsOf(document);
  // Stops the test on a wrong count, so the checks below run on the number of paths the case
  // describes.
  ASSERT_EQ(paths.size(), GetParam().paths);
  if (paths.empty()) return;
  EXPECT_EQ(BoundsOf(paths), GetParam().bounds);
  for (const Art* path : paths) EXPECT_EQ(path->closed, GetParam().closed) << Anchors(*path);
}

// The clip region, 0..20 px square: host x 0..15, y 60..75.
const char kSquareClip[] = "<clipPath id=\"c\"><rect width=\"20\" height=\"20\"/></clipPath>";

// Worked from kSquareClip: the filled rect covers 10..50 px and the clip 0..20, which leaves
// 10..20 px, or x 7.5..15 and y 60..67.5 pt. The unfilled rect keeps just the parts of its left
// and bottom edges inside, joined in one open path. The clip moves with the group's transform:
// 0..20 shifted by 40 is 40..60 px, or 30..45 pt. In bounding box units, half the width of a rect
// at 20..60 px is 20..40 px, or 15..30 pt.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgClipTest,
    testing::Values(
        ClipCase{"a_filled_shape_keeps_its_area_inside",
                 Drawing(std::string(kSquareClip) + "<rect x=\"10\" y=\"10\" width=\"40\" height=\"40\" clip-path=\"url(#c)\"/>"),
                 1, "7.5,60 15,67.5", true},
        ClipCase{"a_line_keeps_its_piece_inside",
                 Drawing(std::string(kSquareClip) + "<path d=\"M-10 10 L40 10\" stroke=\"black\" clip-path=\"url(#c)\"/>"),
                 1, "0,67.5 15,67.5", false},
        ClipCase{"an_unfilled_outline_keeps_its_lines_inside",
                 Drawing(std::string(kSquareClip) +
                         "<rect x=\"10\" y=\"-10\" width=\"40\" height=\"20\" fill=\"none\" stroke=\"red\" clip-path=\"url(#c)\"/>"),
                 1, "7.5,67.5 15,75", false},
        ClipCase{"what_lies_outside_is_not_cut",
                 Drawing(std::string(kSquareClip) + "<rect x=\"30\" y=\"30\" width=\"5\" height=\"5\" clip-path=\"url(#c)\"/>"),
                 0, "", true},
        ClipCase{"a_shape_clipped_by_its_own_outline_keeps_it",
                 Drawing("<clipPath id=\"c\"><circle cx=\"50\" cy=\"50\" r=\"10\"/></clipPath>"
                         "<path d=\"M40 50 A 10 10 0 0 1 60 50 A 10 10 0 0 1 40 50 z\" clip-path=\"url(#c)\"/>"),
                 1, "30,30 45,45", true},
        ClipCase{"an_empty_clip_path_shows_nothing",
                 Drawing("<clipPath id=\"c\"/><path d=\"M0 0 L4 0\" stroke=\"red\" clip-path=\"url(#c)\"/>"), 0, "",
                 false},
        ClipCase{"a_group_clip_in_the_groups_own_space_from_a_style_sheet",
                 Drawing(std::string("<style>.k { clip-path: url(#c) }</style>") + kSquareClip +
                         "<g class=\"k\" transform=\"translate(40 40)\"><rect width=\"40\" height=\"40\"/></g>"),
                 1, "30,30 45,45", true},
        ClipCase{"object_bounding_box_units",
                 Drawing("<clipPath id=\"c\" clipPathUnits=\"objectBoundingBox\"><rect width=\"0.5\" height=\"1\"/></clipPath>"
                         "<rect x=\"20\" y=\"20\" width=\"40\" height=\"20\" clip-path=\"url(#c)\"/>"),
                 1, "15,45 30,60", true},
        ClipCase{"a_clip_path_clipped_in_turn",
                 Drawing(std::string(kSquareClip) +
                         "<clipPath id=\"d\" clip-path=\"url(#c)\"><rect x=\"10\" width=\"40\" height=\"5\"/></clipPath>"
                         "<rect width=\"100\" height=\"100\" clip-path=\"url(#d)\"/>"),
                 1, "7.5,71.25 15,75", true},
        ClipCase{"a_clip_path_of_groups_and_uses",
                 Drawing("<defs><rect id=\"r\" width=\"10\" height=\"10\"/></defs><clipPath id=\"c\">"
                         "<g><use href=\"#r\" x=\"10\"/></g><text>A</text></clipPath>"
                         "<rect width=\"100\" height=\"100\" clip-path=\"url(#c)\"/>"),
                 1, "7.5,67.5 15,75", true}),
    [](const testing::TestParamInfo<ClipCase>& param) { return std::string(param.param.what); });

// A five-pointed star drawn in one stroke: by the nonzero rule (the default) its centre is
// filled, by the even-odd rule it is not.
const char kStar[] = "50,10 73.5114,82.3607 11.9577,37.6393 88.0423,37.6393 26.4886,82.3607";

// The number of segments is what tells the fill rules apart here, since the star's outer bounds
// are the same under both.
struct RuleCase {
  const char* what;
  std::string drawing;
  std::size_t segments;  // of the one path cut
};

void PrintTo(const RuleCase& rule, std::ostream* out) { *out << rule.what; }

class SvgRuleTest : public testing::TestWithParam<RuleCase> {};

// Clip regions and clipped areas are taken by clip-rule and fill-rule: under nonzero the star
// is one outline of ten sides around the whole, under even-odd its five chords cut the centre
// out.
TEST_P(SvgRuleTest, AreasFollowTheirRule) {
  SKIP_WITHOUT_SVG();
  const Document document = Import(GetParam().drawing);
  const std::vector<const Art*> paths = PathsOf(document);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0]->segments.size(), GetParam().segments) << Anchors(*paths[0]);
  // Both rules cut areas out of areas, so the result has to be closed.
  EXPECT_TRUE(paths[0]->closed);
}

// The star is the clip and the rect fills the whole canvas, so what is left is the star itself.
// The rule sits on the polygon inside the clip path, where clip-rule applies. It starts with a
// space, as it follows the closing quote of the points.
std::string StarClip(const std::string& rule) {
  return Drawing("<clipPath id=\"c\"><polygon points=\"" + std::string(kStar) + "\"" + rule +
                 "/></clipPath><rect width=\"100\" height=\"100\" clip-path=\"url(#c)\"/>");
}

// The other way round: the star is the shape being cut, by its fill-rule, and a rect that ends at
// y = 60 px takes off the lower part of its two legs.
std::string ClippedStar(const std::string& rule) {
  return Drawing("<clipPath id=\"c\"><rect width=\"100\" height=\"60\"/></clipPath><polygon points=\"" +
                 std::string(kStar) + "\"" + rule + " clip-path=\"url(#c)\"/>");
}

// The clipped star by nonzero: of its ten corners seven lie above y = 60 px, and the cut adds one
// on the outer side of each leg, which makes 9. By even-odd the star keeps its five chords: its
// three upper tips stay, and four of the chords cross the cut, which makes 7.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgRuleTest,
    testing::Values(RuleCase{"a_star_clip_by_default", StarClip(""), 10},
                    RuleCase{"a_star_clip_inheriting_nonzero", StarClip(" style=\"clip-rule: inherit\""), 10},
                    RuleCase{"a_star_clip_evenodd", StarClip(" clip-rule=\"evenodd\""), 5},
                    RuleCase{"a_clipped_star_by_default", ClippedStar(""), 9},
                    RuleCase{"a_clipped_star_evenodd", ClippedStar(" fill-rule=\"evenodd\""), 7}),
    [](const testing::TestParamInfo<RuleCase>& param) { return std::string(param.param.what); });

// Clipping keeps curves as curves where it leaves them: half a circle is two quarter curves
// and the clip's straight edge.
TEST(SvgImportTest, ClippedCurvesStayCurves) {
  SKIP_WITHOUT_SVG();
  const Document document = Import(Drawing(
      "<clipPath id=\"c\"><rect width=\"100\" height=\"50\"/></clipPath>"
      "<circle cx=\"50\" cy=\"50\" r=\"20\" clip-path=\"url(#c)\"/>"));
  const std::vector<const Art*> paths = PathsOf(document);
  ASSERT_EQ(paths.size(), 1u);
  int curved = 0;
  for (const SegmentRecord& segment : paths[0]->segments) {
    // A segment counts as curved when its outgoing handle is away from its anchor. The straight
    // edge that closes the half circle leaves from an anchor whose handle lies on it, and so is
    // not counted.
    curved += segment.out.x != segment.anchor.x || segment.out.y != segment.anchor.y;
  }
  EXPECT_EQ(paths[0]->segments.size(), 3u) << Anchors(*paths[0]);
  EXPECT_EQ(curved, 2) << Anchors(*paths[0]);
  // 30..70 px across is 22.5..52.5 pt; 30..50 px down is 75 - 37.5 = 37.5 up to 75 - 22.5 = 52.5
  // pt.
  EXPECT_EQ(BoundsOf(paths), "22.5,37.5 52.5,52.5");
}

TEST(SvgImportTest, GzippedDrawingsAreRead) {
  SKIP_WITHOUT_SVG();
  // '<svg xmlns=... width="100" height="100"><path stroke="black" d="M0 0 L4 0"/></svg>' through gzip -9.
  const unsigned char gzipped[] = {
      0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0x25, 0xcc, 0xc1, 0x0d, 0x83, 0x30, 0x0c, 0x40,
      0xd1, 0x3b, 0x53, 0x58, 0x1e, 0x00, 0x9b, 0xd2, 0x13, 0x4a, 0x32, 0x01, 0x1d, 0x82, 0x42, 0x14, 0x47, 0x50,
      0x40, 0xc4, 0xaa, 0x3b, 0x3e, 0x45, 0x1c, 0xbf, 0xf4, 0xf4, 0x5d, 0xf9, 0x26, 0xf8, 0x7d, 0x96, 0xb5, 0x78,
      0x14, 0xd5, 0xbd, 0x23, 0x32, 0xb3, 0xda, 0xda, 0x7a, 0x3b, 0x12, 0x3d, 0x98, 0x99, 0xfe, 0x02, 0xc1, 0xf2,
      0xa4, 0xe2, 0xb1, 0x61, 0x46, 0x90, 0x98, 0x93, 0xe8, 0x1d, 0xc1, 0xed, 0x83, 0x0a, 0x14, 0x3d, 0xb6, 0x39,
      0x7a, 0x7c, 0x2f, 0xc3, 0x38, 0x23, 0x4c, 0x1e, 0x5f, 0x0c, 0x0c, 0xfd, 0x13, 0x18, 0x29, 0xb8, 0xeb, 0x11,
      0xaa, 0x13, 0x63, 0x2f, 0x6b, 0xc6, 0x6c, 0x00, 0x00, 0x00};
  // The length is passed along because the data holds zero bytes, where a string built from the
  // pointer alone would end.
  const Document document = Import(std::string(reinterpret_cast<const char*>(gzipped), sizeof gzipped));
  ASSERT_EQ(PathsOf(document).size(), 1u);
  EXPECT_EQ(Anchors(*PathsOf(document)[0]), "0,75 3,75 open");
  Document untouched;
  std::string error;
  // A gzip stream ends in eight bytes of checksum and length. Dropping nine cuts into the
  // compressed data as well, so the stream has no proper end.
  EXPECT_FALSE(hostsim::ImportSvgText(std::string(reinterpret_cast<const char*>(gzipped), sizeof gzipped - 9),
                                      "cut.svgz", &untouched, &error));
  EXPECT_NE(error.find("cut.svgz: the gzipped drawing is cut off"), std::string::npos) << error;
}

// A drawing that holds one long path of this many segments.
std::string LongPath(int segments) {
  std::string d = "M0 0";
  for (int i = 1; i < segments; ++i) d += " L" + std::to_string(i % 100) + " " + std::to_string(i / 100);
  return Drawing("<path id=\"long\" d=\"" + d + "\"/>");
}

// 32767 is the largest value of a signed 16-bit count. The "too_many_segments" case asks for one
// more and is refused.
TEST(SvgImportTest, APathAsLongAsTheHostCountsIsKept) {
  SKIP_WITHOUT_SVG();
  const Document document = Import(LongPath(32767));
  ASSERT_EQ(PathsOf(document).size(), 1u);
  EXPECT_EQ(PathsOf(document)[0]->segments.size(), 32767u);
}

// The message is given in pieces, so that the wording between them can change without breaking the
// case.
struct Refusal {
  const char* what;
  std::string text;
  std::vector<std::string> message;  // every piece must be in the error
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.what; }

class SvgRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(SvgRefusalTest, NamesTheFileTheLineAndTheElementAndChangesNothing) {
  SKIP_WITHOUT_SVG();
  Document document;
  // Art put in beforehand shows that a refused drawing neither adds to the document nor clears it.
  document.AppendToLayer(0, kPathArt)->name = "already there";
  std::string error;
  EXPECT_FALSE(hostsim::ImportSvgText(GetParam().text, "bad.svg", &document, &error));
  // Each missing piece is reported on its own, along with the whole error.
  for (const std::string& piece : GetParam().message) EXPECT_NE(error.find(piece), std::string::npos) << error;
  // Stops here on a wrong count, as the next line reads the layer's first art.
  ASSERT_EQ(document.art_count(), 1u);
  EXPECT_EQ(document.layer(0).first->name, "already there");
}

// A clip path of this many thin strips across the drawing and as many down it, each crossing
// every one of the others: their union has as many holes as crossings.
std::string CrossingStrips(int each) {
  // Two rects per step: 200 steps make the 400 shapes named in the expected message. The strips
  // lie 1000 / 200 = 5 px apart and are 0.3 px thick, so strips of the same direction do not touch
  // while each one crosses all 200 of the other direction, which makes 40,000 crossings from a
  // short text.
  std::string strips;
  for (int i = 0; i < each; ++i) {
    const std::string at = std::to_string(i * 1000.0 / each);
    strips += "<rect y=\"" + at + "\" width=\"1000\" height=\"0.3\"/><rect x=\"" + at + "\" width=\"0.3\" height=\"1000\"/>";
  }
  return Drawing("<clipPath id=\"c\">" + strips + "</clipPath>\n<rect width=\"1000\" height=\"1000\" clip-path=\"url(#c)\"/>",
                 "width=\"1000\" height=\"1000\"");
}

const char kBillionLaughs[] =
    "<?xml version=\"1.0\"?>\n"
    "<!DOCTYPE svg [\n"
    "<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
    "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>&f;&f;&f;&f;&f;&f;&f;&f;</text></svg>\n";

INSTANTIATE_TEST_SUITE_P(
    Table, SvgRefusalTest,
    testing::Values(
        Refusal{"malformed_xml", Drawing("<path d=\"M0 0\">\n<g></path>"), {"bad.svg:3:", "not well-formed XML"}},
        Refusal{"entity_bomb", kBillionLaughs, {"bad.svg:3:", "entity declaration", "refused"}},
        Refusal{"external_entity",
                "<!DOCTYPE svg [\n<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>&secret;</text></svg>",
                {"bad.svg:2:", "entity declaration"}},
        Refusal{"parameter_entity",
                "<!DOCTYPE svg [\n<!ENTITY % p SYSTEM \"http://example.invalid/p.dtd\"> %p;]>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
                {"bad.svg:2:", "entity declaration"}},
        Refusal{"undeclared_entity", Drawing("<text>&secret;</text>"), {"bad.svg:2:", "secret"}},
        Refusal{"not_svg", "<html/>", {"bad.svg:1: <html>", "not an SVG drawing"}},
        Refusal{"unknown_unit",
                Drawing("\n<rect id=\"r\" width=\"10furlongs\" height=\"1\"/>"),
                {"bad.svg:3: <rect id=\"r\">", "\"width\"", "10furlongs"}},
        Refusal{"unknown_unit_on_the_canvas",
                Drawing("", "width=\"10qq\" height=\"10\""),
                {"bad.svg:1: <svg>", "\"width\""}},
        Refusal{"broken_path", Drawing("<g>\n<path d=\"M 0 0 L 10 X\"/></g>"), {"bad.svg:3: <path>", "\"d\""}},
        Refusal{"broken_transform", Drawing("<g transform=\"rotate(x)\"/>"), {"bad.svg:2: <g>", "\"transform\""}},
        Refusal{"infinite_number", Drawing("<path d=\"M 0 0 L 1e999 0\"/>"), {"bad.svg:2: <path>"}},
        Refusal{"past_the_plot_range",
                Drawing("<g transform=\"scale(1e6)\">\n<path stroke=\"black\" d=\"M 0 0 L 500 0\"/></g>"),
                {"bad.svg:3: <path>", "past the plot range"}},
        Refusal{"canvas_past_the_plot_range",
                Drawing("", "width=\"1e12\" height=\"10\""),
                {"bad.svg:1: <svg>", "past the plot range"}},
        Refusal{"too_many_segments", LongPath(32768), {"<path id=\"long\">", "32768 segments", "32767", "16 bits"}},
        Refusal{"nested_too_deep", Nested(300), {"bad.svg:2:", "nested more than 256 deep"}},
        Refusal{"style_matching_past_its_budget",
                Drawing("<style>" + Repeat("* { fill: red }", 1000) + "</style>\n" +
                        Repeat("<rect width=\"1\" height=\"1\"/>", 50000)),
                {"bad.svg:3: <rect>", "matching the style sheets", "more than 100000000"}},
        Refusal{"a_clip_path_of_crossing_strips_past_the_clipping_budget", CrossingStrips(200),
                {"bad.svg:2: <clipPath id=\"c\">", "uniting the clip path's 400 shapes", "more than 2000000000"}},
        Refusal{"an_element_with_too_many_attributes",
                Drawing("<path\n" + ManyAttributes(100000) + "/>"),
                {"bad.svg:2:", "more than 10000 attributes"}}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

// This is about the number of copies, not depth: the uses are 9 deep, well under the bound of 64
// for nested uses. The text stays small, with ten uses in each of eight groups, while the copies
// grow tenfold per level and pass 250,000 long before the bottom is reached.
TEST(SvgImportTest, UseThatMultipliesPastTheLimitIsRefused) {
  SKIP_WITHOUT_SVG();
  // Each level draws the one below ten times: 10^8 copies at the bottom.
  std::string defs = "<path stroke=\"black\" id=\"l0\" d=\"M0 0 L1 1\"/>";
  // Group l1 draws the path l0 ten times, l2 draws l1 ten times, and so on up to l8, which the one
  // use outside the defs draws.
  for (int level = 1; level <= 8; ++level) {
    defs += "<g id=\"l" + std::to_string(level) + "\">";
    for (int i = 0; i < 10; ++i) defs += "<use xlink:href=\"#l" + std::to_string(level - 1) + "\"/>";
    defs += "</g>";
  }
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ImportSvgText(Drawing("<defs>" + defs + "</defs><use xlink:href=\"#l8\"/>"), "bad.svg",
                                      &document, &error));
  EXPECT_NE(error.find("use makes more than 250000 copies"), std::string::npos) << error;
}

// Clip paths in a chain of this many links, each clipped by the next, the last unclipped;
// a rect clipped by the first.
std::string ClipChain(int links) {
  std::string body;
  for (int i = 0; i < links; ++i) {
    // The last link gets no clip-path, which ends the chain without a cycle; a cycle would give a
    // warning instead of a refusal.
    const std::string next = i + 1 < links ? " clip-path=\"url(#c" + std::to_string(i + 1) + ")\"" : "";
    body += "<clipPath id=\"c" + std::to_string(i) + "\"" + next + "><rect width=\"50\" height=\"50\"/></clipPath>\n";
  }
  return Drawing(body + "<rect width=\"100\" height=\"100\" clip-path=\"url(#c0)\"/>");
}

// Uses nested this deep, each drawing a group that holds the next use, the last a path.
std::string NestedUses(int uses) {
  std::string defs = "<path id=\"u0\" d=\"M0 0 L4 0\" stroke=\"red\"/>";
  for (int i = 1; i < uses; ++i) {
    defs += "<g id=\"u" + std::to_string(i) + "\"><use xlink:href=\"#u" + std::to_string(i - 1) + "\"/></g>";
  }
  return Drawing("<defs>" + defs + "</defs><use xlink:href=\"#u" + std::to_string(uses - 1) + "\"/>");
}

// Elements drawn inside one another this many levels deep (the outer svg is the first), the
// file's nesting and uses together: 16 uses, each of a group nested 62 deep in the file that
// holds the next use, and the last path inside as many more groups as it takes.
std::string DeepWalk(int levels) {
  const int uses = 16;
  const int groups = 62;
  // Each use adds itself and its 62 groups, 63 levels: 1024 - 2 - 16 * 63 = 14 more groups, and 15
  // for 1025. Below 1010 levels this would be negative, Repeat() would add nothing, and the
  // drawing would be deeper than asked for.
  const int rest = levels - 2 - uses * (1 + groups);  // the outer svg and the path are two
  std::string defs;
  for (int u = 0; u < uses; ++u) {
    // Each definition but the last holds the use of the next one; the last holds the remaining
    // groups and the path.
    const std::string inner = u + 1 < uses ? "<use xlink:href=\"#w" + std::to_string(u + 1) + "\"/>"
                                           : Repeat("<g>", rest) + "<path d=\"M0 0 L4 0\" stroke=\"red\"/>" +
                                                 Repeat("</g>", rest);
    // The group with the id is one of the 62, so 61 more go inside it.
    defs += "<g id=\"w" + std::to_string(u) + "\">" + Repeat("<g>", groups - 1) + inner + Repeat("</g>", groups - 1) +
            "</g>";
  }
  return Drawing("<defs>" + defs + "</defs><use xlink:href=\"#w0\"/>");
}

// The two drawings come from the same builder and differ by one level, which pins the bound
// exactly.
struct DepthCase {
  const char* what;
  std::string atTheBound;   // drawn: one path
  std::string pastTheBound;  // refused with the message
  std::vector<std::string> message;
};

void PrintTo(const DepthCase& depth, std::ostream* out) { *out << depth.what; }

class SvgDepthTest : public testing::TestWithParam<DepthCase> {};

// Every recursion of the import is bounded: at its bound the drawing is drawn, one level past
// it the drawing is refused by name instead of running the stack out.
TEST_P(SvgDepthTest, AtTheBoundIsDrawnOnePastIsRefused) {
  SKIP_WITHOUT_SVG();
  // The imported document is a temporary that lives until the end of this statement. That is long
  // enough here because just the number of paths is read.
  EXPECT_EQ(PathsOf(Import(GetParam().atTheBound)).size(), 1u);
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ImportSvgText(GetParam().pastTheBound, "deep.svg", &document, &error));
  for (const std::string& piece : GetParam().message) EXPECT_NE(error.find(piece), std::string::npos) << error;
  // The document was empty before, and the refusal comes deep in the walk, so art already made for
  // the outer elements must not be left in it.
  EXPECT_EQ(document.art_count(), 0u);
}

// The messages differ per bound, so a case also fails when its drawing is stopped by another bound
// than the one it is about.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgDepthTest,
    testing::Values(DepthCase{"clip_chain", ClipChain(64), ClipChain(65),
                              {"deep.svg:", "<clipPath id=\"c64\">", "clip paths are nested more than 64 deep"}},
                    DepthCase{"uses", NestedUses(64), NestedUses(65), {"<use>", "use is nested more than 64 deep"}},
                    DepthCase{"nesting_and_uses_together", DeepWalk(1024), DeepWalk(1025),
                              {"deep.svg:", "<path>", "drawn inside one another more than 1024 deep"}}),
    [](const testing::TestParamInfo<DepthCase>& param) { return std::string(param.param.what); });

// The chain that ran the stack out before it was bounded.
TEST(SvgImportTest, AClipChainThousandsDeepIsRefused) {
  SKIP_WITHOUT_SVG();
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ImportSvgText(ClipChain(3000), "deep.svg", &document, &error));
  EXPECT_NE(error.find("clip paths are nested more than 64 deep"), std::string::npos) << error;
}

// The blanks that lay markup out are taken out of the tree before the walk: the same drawing
// on one line and spread over indented lines (blanks, tabs, carriage returns between and inside
// every element, around a style sheet's rules and a CDATA section) gives the same document. Each
// element has an id, so that the art's labels do not hold line numbers.
TEST(SvgImportTest, TheMarkupsLayoutChangesNothing) {
  SKIP_WITHOUT_SVG();
  // Markup is split where blanks may go without changing its meaning: between elements and around
  // the rules of a style sheet, including the one in a CDATA section. No piece is split inside an
  // attribute's value, where blanks would be part of the data.
  const std::vector<std::string> parts = {
      "<style id=\"s\">", " .thin { stroke: black; fill: none } ", "</style>",
      "<style id=\"t\"><![CDATA[", " #hidden { display: none } ", "]]></style>",
      "<defs id=\"d\">", "<symbol id=\"sym\">", "<path id=\"p0\" d=\"M0 0 C 1 2 3 4 5 5\"/>", "</symbol>",
      "<clipPath id=\"c\">", "<rect id=\"r0\" x=\"0\" y=\"0\" width=\"50\" height=\"50\"/>", "</clipPath>",
      "</defs>",
      "<g id=\"g1\" clip-path=\"url(#c)\">", "<path id=\"p1\" class=\"thin\" d=\"M10 10 L 90 90\"/>",
      "<path stroke=\"black\" id=\"hidden\" d=\"M1 1 L2 2\"/>", "<use id=\"u1\" xlink:href=\"#sym\" x=\"20\"/>", "</g>",
      "<switch id=\"w\">", "<circle id=\"c1\" cx=\"30\" cy=\"30\" r=\"5\"/>", "</switch>",
  };
  std::string compact, laidOut;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    compact += parts[i];
    // The indent changes from piece to piece, from no tabs to three and then over again, so blanks
    // of several lengths are tried.
    laidOut += "\r\n" + std::string(i % 4, '\t') + "  " + parts[i];
  }
  // The root gets an id as well, for the same reason as the elements inside it.
  const Document one = Import(Drawing(compact, "id=\"root\" width=\"100\" height=\"100\""));
  const Document spread = Import(Drawing(laidOut + "\n\t ", "id=\"root\" width=\"100\" height=\"100\""));
  // The three are the line p1, the symbol's path drawn by the use, and the circle. The path
  // "hidden" is taken out by the second style sheet, so the count also shows that the CDATA
  // section was read as a style sheet. Without this check two empty documents would pass as equal.
  EXPECT_EQ(PathsOf(one).size(), 3u);
  // The text form of the document holds more than the anchors, so names and structure are compared
  // too.
  EXPECT_EQ(hostsim::DocumentText(spread), hostsim::DocumentText(one));
}

#ifdef _WIN32
// The one test here without SKIP_WITHOUT_SVG(): it is built for Windows alone and checks the
// refusal itself. The drawing is a valid one, so the error can come from the platform and not from
// its content.
TEST(SvgImportTest, TheWindowsBuildPointsToConvertOnLinux) {
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ImportSvgText(Drawing("<path stroke=\"black\" d=\"M0 0 L1 1\"/>"), "drawing.svg", &document, &error));
  EXPECT_NE(error.find("drawing.svg: SVG drawings are read by the Linux build"), std::string::npos) << error;
  EXPECT_NE(error.find("grifonet-host convert"), std::string::npos) << error;
}
#endif

}  // namespace
