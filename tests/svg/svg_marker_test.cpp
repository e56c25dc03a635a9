// Markers drawn as paths at a shape's vertices: where each one lands (orient, markerUnits,
// refX/refY, viewBox and preserveAspectRatio, the marker's clip to its viewport), how many
// a shape gets at its start, middle and end, and the bounds on markers inside markers.
// Drawings are 100 x 100 px, so (x, y) lands at (0.75 x, 75 - 0.75 y) in host points.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/document/document.h"
#include "hostsim/svg/svg_import.h"

namespace {

using hostsim::Art;
using hostsim::Document;

std::string Drawing(const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n" + body + "\n</svg>\n";
}

// A marker "m" whose content is a line from its origin 4 units along its x axis.
std::string Marker(const std::string& attributes, const std::string& content = "<path d=\"M0 0 L4 0\" stroke=\"black\"/>") {
  // The id is fixed, so a drawing can hold one such marker and its shapes refer to it as url(#m).
  // The attributes are pasted in verbatim. With no others given, the default content of 4 units at
  // stroke width 1 comes out 3 pt long.
  return "<defs><marker id=\"m\" " + attributes + ">" + content + "</marker></defs>\n";
}

// The name of the marker group a piece of art is in, "" outside one.
std::string MarkerOf(const Art* art) {
  // The walk starts at the parent, so the art's own name is not looked at. It stops at the nearest
  // marker group, so a path in a marker inside another marker counts for the inner one.
  for (const Art* above = art->parent; above != nullptr; above = above->parent) {
    // "marker#" is 7 characters, and what follows it is the marker's id. A shorter name is
    // compared as far as it goes and simply differs, so no length check is needed.
    if (above->name.compare(0, 7, "marker#") == 0) return above->name.substr(7);
  }
  return "";
}

// "x,y x,y ... open|closed" of each path drawn by a marker, rounded to 1/1000 pt.
std::vector<std::string> MarkerPaths(const Document& document) {
  // Paths are listed in the order AllArt gives them. The expected lists are compared as whole
  // vectors, so a case with several markers depends on that order too.
  std::vector<std::string> paths;
  for (const Art* art : document.AllArt()) {
    // Groups and the shape that carries the markers are passed over; what is left is the markers'
    // own content.
    if (art->type != kPathArt || MarkerOf(art).empty()) continue;
    std::ostringstream out;
    // Only anchors are written out, not handles. That is enough here because the markers' content
    // in these cases is straight lines.
    for (const SegmentRecord& segment : art->segments) {
      // Rounding hides the small float errors of rotation and scaling, so that results can be
      // compared as text: 3 / sqrt(2) added to 7.5 is written as 9.621.
      const auto round = [](float value) {
        const double rounded = std::round(value * 1000.0) / 1000.0;
        // A tiny negative value rounds to -0.0, which equals 0.0 but would be printed as "-0".
        // Returning a plain 0.0 keeps the text the same for both.
        return rounded == 0.0 ? 0.0 : rounded;
      };
      out << round(segment.anchor.x) << "," << round(segment.anchor.y) << " ";
    }
    out << (art->closed ? "closed" : "open");
    paths.push_back(out.str());
  }
  return paths;
}

// The name "drawing.svg" is what warnings start with, as the last test checks. Tests that don't
// look at warnings leave the pointer null.
bool Import(const std::string& text, Document* document, std::string* error,
            std::vector<std::string>* warnings = nullptr) {
  return hostsim::ImportSvgText(text, "drawing.svg", document, error, warnings);
}

// An empty list of paths means that the import succeeds but no marker content is drawn.
struct PlacementCase {
  const char* what;
  std::string drawing;
  std::vector<std::string> paths;  // of the marker's content, in host points
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failures,
// not the bytes of the struct.
void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.what; }

class MarkerPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(MarkerPlacementTest, LandsHere) {
  Document document;
  std::string error;
  // This is an ASSERT because a comparison of paths says nothing once the import has failed.
  ASSERT_TRUE(Import(GetParam().drawing, &document, &error)) << error;
  // Comparing whole vectors checks the number of markers, their order and their coordinates
  // together; the drawing's text is added so that a failure can be reproduced.
  EXPECT_EQ(MarkerPaths(document), GetParam().paths) << GetParam().drawing;
}

// Without this the 4-unit content would be cut at the default viewport, 3 units wide. The trailing
// space lets another attribute follow directly. Cases that append one wrap it in std::string,
// since two character arrays cannot be added.
const char kVisible[] = "style=\"overflow:visible\" ";
// The tag is left open: each case adds its own attributes and the closing "/>". The end vertex
// (50, 10) lands at (37.5, 67.5), the first point in many of the expected paths.
const char kAcross[] = "<path d=\"M10 10 L50 10\" stroke=\"black\" ";  // along the x axis, to (50, 10)

// SVG's y axis points down and the host's up, so a turn of 90 degrees takes the 3 pt line from
// 67.5 down to 64.5. In the sliced case the scale is the larger of 4/8 and 4/2, so the 8 x 2 view
// box becomes 16 x 4 and is centred by a shift of -6 in x. The reference point (0, 0) then sits at
// (-6, 0) and is placed on the vertex. The line, clipped to x from 0 to 4 at y = 2, thus lies 6 to
// 10 px right of the vertex and 2 below: (56, 12) to (60, 12), or 42,66 to 45,66 in points.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkerPlacementTest,
    testing::Values(
        PlacementCase{"orient_auto_turns_with_the_path",
                      Drawing(Marker(kVisible + std::string("orient=\"auto\"")) +
                              "<path d=\"M10 10 L10 50\" stroke=\"black\" marker-end=\"url(#m)\"/>"),
                      {"7.5,37.5 7.5,34.5 open"}},
        PlacementCase{"orient_auto_start_reverse_turns_the_start_back",
                      Drawing(Marker(kVisible + std::string("orient=\"auto-start-reverse\"")) + kAcross +
                              "marker-start=\"url(#m)\"/>"),
                      {"7.5,67.5 4.5,67.5 open"}},
        PlacementCase{"orient_in_degrees",
                      Drawing(Marker(kVisible + std::string("orient=\"90\"")) + kAcross + "marker-end=\"url(#m)\"/>"),
                      {"37.5,67.5 37.5,64.5 open"}},
        PlacementCase{"orient_in_turns",
                      Drawing(Marker(kVisible + std::string("orient=\"-0.25turn\"")) + kAcross +
                              "marker-end=\"url(#m)\"/>"),
                      {"37.5,67.5 37.5,70.5 open"}},
        PlacementCase{"no_orient_is_no_turn",
                      Drawing(Marker(kVisible) + "<path d=\"M10 10 L10 50\" stroke=\"black\" marker-end=\"url(#m)\"/>"),
                      {"7.5,37.5 10.5,37.5 open"}},
        PlacementCase{"a_curve_starts_along_its_first_handle",
                      Drawing(Marker(kVisible + std::string("orient=\"auto\"")) +
                              "<path d=\"M10 10 C20 0 30 0 40 10\" stroke=\"black\" marker-start=\"url(#m)\"/>"),
                      {"7.5,67.5 9.621,69.621 open"}},
        PlacementCase{"a_curve_whose_last_handle_is_its_end_ends_along_the_other",
                      Drawing(Marker(kVisible + std::string("orient=\"auto\"")) +
                              "<path d=\"M10 10 C20 0 40 10 40 10\" stroke=\"black\" marker-end=\"url(#m)\"/>"),
                      {"30,67.5 32.683,66.158 open"}},
        PlacementCase{"a_middle_vertex_takes_the_bisector",
                      Drawing(Marker(kVisible + std::string("orient=\"auto\"")) +
                              "<polyline points=\"10,10 50,10 50,50\" fill=\"none\" stroke=\"black\" "
                              "marker-mid=\"url(#m)\"/>"),
                      {"37.5,67.5 39.621,65.379 open"}},
        PlacementCase{"a_closed_shape_starts_on_the_bisector_of_its_close",
                      Drawing(Marker(kVisible + std::string("orient=\"auto\"")) +
                              "<polygon points=\"10,10 50,10 10,50\" fill=\"none\" stroke=\"black\" "
                              "marker-start=\"url(#m)\"/>"),
                      {"7.5,67.5 9.621,69.621 open"}},
        // Two segments of no length: the first takes the direction before it (none, so the one
        // after), the second the one before it.
        PlacementCase{"a_segment_of_no_length_takes_its_neighbours_direction",
                      Drawing(Marker(kVisible + std::string("orient=\"auto\"")) +
                              "<path d=\"M10 10 L10 10 L50 10 L50 10 L50 50\" fill=\"none\" stroke=\"black\" "
                              "marker-mid=\"url(#m)\"/>"),
                      {"7.5,67.5 10.5,67.5 open", "37.5,67.5 40.5,67.5 open", "37.5,67.5 39.621,65.379 open"}},
        PlacementCase{"scaled_by_the_stroke_width",
                      Drawing(Marker(kVisible) + kAcross + "stroke-width=\"3\" marker-end=\"url(#m)\"/>"),
                      {"37.5,67.5 46.5,67.5 open"}},
        PlacementCase{"scaled_by_a_stroke_width_in_points",
                      Drawing(Marker(kVisible) + kAcross + "style=\"stroke-width:1.5pt\" marker-end=\"url(#m)\"/>"),
                      {"37.5,67.5 43.5,67.5 open"}},
        PlacementCase{"user_space_units_ignore_the_stroke_width",
                      Drawing(Marker(kVisible + std::string("markerUnits=\"userSpaceOnUse\"")) + kAcross +
                              "stroke-width=\"3\" marker-end=\"url(#m)\"/>"),
                      {"37.5,67.5 40.5,67.5 open"}},
        PlacementCase{"the_reference_point_lands_on_the_vertex",
                      Drawing(Marker(kVisible + std::string("refX=\"2\" refY=\"1\"")) + kAcross +
                              "marker-end=\"url(#m)\"/>"),
                      {"36,68.25 39,68.25 open"}},
        PlacementCase{"the_view_box_scales_the_content_and_the_reference",
                      Drawing(Marker(kVisible + std::string("viewBox=\"0 0 8 8\" markerWidth=\"4\" markerHeight=\"4\" "
                                                            "refX=\"4\"")) +
                              kAcross + "marker-end=\"url(#m)\"/>"),
                      {"36,67.5 37.5,67.5 open"}},
        // Sliced: scale 2, the view box's middle in the 4 x 4 viewport, which clips it.
        PlacementCase{"a_sliced_view_box_is_clipped_to_the_viewport",
                      Drawing(Marker("viewBox=\"0 0 8 2\" markerWidth=\"4\" markerHeight=\"4\" "
                                     "preserveAspectRatio=\"xMidYMid slice\"",
                                     "<path d=\"M0 1 L8 1\" stroke=\"black\"/>") +
                              kAcross + "marker-end=\"url(#m)\"/>"),
                      {"42,66 45,66 open"}},
        PlacementCase{"content_past_the_default_3_by_3_viewport_is_clipped",
                      Drawing(Marker("", "<path d=\"M0 0.5 L10 0.5\" stroke=\"black\"/>") + kAcross +
                              "marker-end=\"url(#m)\"/>"),
                      {"37.5,67.125 39.75,67.125 open"}},
        PlacementCase{"overflow_visible_is_not_clipped",
                      Drawing(Marker("overflow=\"visible\"", "<path d=\"M0 0.5 L10 0.5\" stroke=\"black\"/>") +
                              kAcross + "marker-end=\"url(#m)\"/>"),
                      {"37.5,67.125 45,67.125 open"}},
        PlacementCase{"the_shorthand_in_a_style_sheet_sets_all_three",
                      Drawing("<style>path { marker: url(#m) }</style>" + Marker(kVisible) +
                              "<path d=\"M10 10 L50 10 L50 50\" stroke=\"black\" fill=\"none\"/>"),
                      {"7.5,67.5 10.5,67.5 open", "37.5,67.5 40.5,67.5 open", "37.5,37.5 40.5,37.5 open"}},
        PlacementCase{"a_longhand_after_the_shorthand_in_a_style_attribute_wins",
                      Drawing(Marker(kVisible) +
                              "<path d=\"M10 10 L50 10 L50 50\" stroke=\"black\" fill=\"none\" "
                              "style=\"marker: url(#m); marker-mid: none\"/>"),
                      {"7.5,67.5 10.5,67.5 open", "37.5,37.5 40.5,37.5 open"}},
        PlacementCase{"the_shorthand_is_no_presentation_attribute",
                      Drawing(Marker(kVisible) + kAcross + "marker=\"url(#m)\"/>"), {}},
        PlacementCase{"a_shape_that_shows_no_paint_still_has_its_markers",
                      Drawing(Marker(kVisible) + "<path d=\"M10 10 L50 10\" fill=\"none\" marker-end=\"url(#m)\"/>"),
                      {"37.5,67.5 40.5,67.5 open"}},
        PlacementCase{"a_hidden_shape_has_none",
                      Drawing(Marker(kVisible) + kAcross + "visibility=\"hidden\" marker-end=\"url(#m)\"/>"), {}}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return std::string(param.param.what); });

struct CountCase {
  const char* what;
  std::string shape;  // with marker-start="url(#s)", marker-mid="url(#i)" and marker-end="url(#e)" on it or above
  // The first vertex of the whole shape counts as the start, the last as the end, and those
  // between as middles, even where a new subpath begins.
  int starts, mids, ends;
};

void PrintTo(const CountCase& count, std::ostream* out) { *out << count.what; }

class MarkerCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(MarkerCountTest, OneAtEachVertex) {
  std::string markers = "<defs>";
  // Each marker has a single path, so paths drawn equal markers placed. The content fits within
  // the default 3 by 3 viewport, so clipping does not remove it and overflow need not be set.
  for (const char* id : {"s", "i", "e"}) {
    markers += std::string("<marker id=\"") + id + "\"><path d=\"M0 0 L1 1\" stroke=\"black\"/></marker>";
  }
  markers += "</defs>";
  Document document;
  std::string error;
  ASSERT_TRUE(Import(Drawing(markers + GetParam().shape), &document, &error)) << error;
  // Keyed by marker id. Looking up an id that drew nothing inserts a 0, so the cases that expect
  // no markers need no special handling.
  std::map<std::string, int> drawn;
  for (const Art* art : document.AllArt()) {
    if (art->type == kPathArt && !MarkerOf(art).empty()) ++drawn[MarkerOf(art)];
  }
  EXPECT_EQ(drawn["s"], GetParam().starts);
  EXPECT_EQ(drawn["i"], GetParam().mids);
  EXPECT_EQ(drawn["e"], GetParam().ends);
}

// A macro rather than a constant, so that the compiler joins it with the string literals on either
// side. The spaces at both ends keep it apart from the neighbouring attributes.
#define ALL_THREE " marker-start=\"url(#s)\" marker-mid=\"url(#i)\" marker-end=\"url(#e)\" "

// For the line after a close, the vertices are (10,10), (20,10), (20,20), the close back at
// (10,10), the new subpath's start at (10,10), and (30,30). The first takes the start marker, the
// last the end marker, and the four between are middles. For the polygon the close is the last
// vertex, so its three points give two middles and the end falls on the first point.
INSTANTIATE_TEST_SUITE_P(
    Table, MarkerCountTest,
    testing::Values(
        CountCase{"polyline", "<polyline points=\"10,10 20,10 20,20 30,20\" fill=\"none\"" ALL_THREE "/>", 1, 2, 1},
        CountCase{"line", "<line stroke=\"black\" x1=\"10\" y1=\"10\" x2=\"20\" y2=\"20\"" ALL_THREE "/>", 1, 0, 1},
        CountCase{"curves", "<path d=\"M10 10 C20 0 30 0 40 10 S60 20 70 10\"" ALL_THREE "/>", 1, 1, 1},
        // Each arc becomes several curves; only the arcs' ends are vertices.
        CountCase{"arcs", "<path d=\"M10 50 A20 20 0 0 1 50 50 A20 20 0 0 1 90 50\"" ALL_THREE "/>", 1, 1, 1},
        CountCase{"subpaths", "<path stroke=\"black\" d=\"M10 10 L20 10 M30 30 L40 30\"" ALL_THREE "/>", 1, 2, 1},
        // The close comes back to the start: a vertex of its own.
        // A line after a close starts a subpath of its own at the closed one's start.
        CountCase{"a_line_after_a_close", "<path d=\"M10 10 L20 10 L20 20 z L30 30\"" ALL_THREE "/>", 1, 4, 1},
        CountCase{"polygon", "<polygon points=\"10,10 50,10 10,50\"" ALL_THREE "/>", 1, 2, 1},
        CountCase{"inherited_from_a_group", "<g" ALL_THREE "><path stroke=\"black\" d=\"M10 10 L20 10 L30 10\"/></g>", 1, 1, 1},
        CountCase{"not_on_a_rect", "<rect width=\"10\" height=\"10\"" ALL_THREE "/>", 0, 0, 0},
        CountCase{"not_in_a_clip_path",
                  "<clipPath id=\"c\"><path d=\"M0 0 L90 0 L90 90 z\"" ALL_THREE "/></clipPath>"
                  "<path d=\"M10 10 L20 10\" stroke=\"black\" clip-path=\"url(#c)\"/>",
                  0, 0, 0}),
    [](const testing::TestParamInfo<CountCase>& param) { return std::string(param.param.what); });

// Marker "m0" holds a path whose end is marked by "m1", and so on to the last one given.
std::string MarkerChain(int markers) {
  // The count must be at least 1, since the outer path always refers to "m0".
  std::string defs = "<defs>";
  for (int i = 0; i < markers; ++i) {
    // The last marker's path gets no marker-end, so the chain stops there and does not refer to an
    // id that isn't defined.
    const std::string next = i + 1 < markers ? " marker-end=\"url(#m" + std::to_string(i + 1) + ")\"" : "";
    defs += "<marker id=\"m" + std::to_string(i) + "\" style=\"overflow:visible\"><path d=\"M0 0 L1 0\" stroke=\"black\"" +
            next + "/></marker>";
  }
  // The path in the drawing marks its end with "m0". Each level then draws one path, so a chain of
  // n markers gives n marker paths.
  return Drawing(defs + "</defs><path d=\"M10 10 L20 10\" stroke=\"black\" marker-end=\"url(#m0)\"/>");
}

TEST(MarkerNestingTest, MarkersInsideMarkersAreDrawnToTheBoundAndRefusedPastIt) {
  Document document;
  std::string error;
  ASSERT_TRUE(Import(MarkerChain(64), &document, &error)) << error;
  // One path for each of the 64 levels shows that the deepest marker is drawn too, and not
  // silently left out at the bound.
  EXPECT_EQ(MarkerPaths(document).size(), 64u);

  // A fresh document, so that the path count below tells what the refused import left behind and
  // not what the first one drew.
  Document refused;
  EXPECT_FALSE(Import(MarkerChain(65), &refused, &error));
  // Ids count from 0, so in a chain of 65 the marker one level too deep is #m64.
  EXPECT_NE(error.find("<path>: its marker #m64 is nested in markers more than 64 deep"), std::string::npos) << error;
  EXPECT_EQ(refused.path_count(), 0u);
}

// The path inside the marker refers to the marker being drawn. That inner reference is skipped
// with a warning, so the import succeeds with one marker path from the outer reference.
TEST(MarkerNestingTest, AMarkerInsideItselfIsDrawnOnceWithAWarning) {
  Document document;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(Import(Drawing("<marker id=\"m\"><path d=\"M0 0 L1 1\" stroke=\"black\" marker-end=\"url(#m)\"/>"
                             "</marker><path d=\"M10 10 L20 10\" stroke=\"black\" marker-end=\"url(#m)\"/>"),
                     &document, &error, &warnings))
      << error;
  EXPECT_EQ(MarkerPaths(document).size(), 1u);
  // An ASSERT, because the next check reads warnings[0].
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("its marker #m is being drawn: a cycle"), std::string::npos) << warnings[0];
}

TEST(MarkerNestingTest, MarkersThatMultiplyPastTheLimitAreRefused) {
  std::string points;
  // The points run in rows of 90, 10 units apart; the division comes before the multiplication, so
  // point 95 is "5,10". Consecutive points differ, and the 8 rows stay within the drawing.
  for (int i = 0; i < 700; ++i) points += std::to_string(i % 90) + "," + std::to_string(i / 90 * 10) + " ";
  // 700 points have 698 middle vertices. The outer polyline places "m" at each, and each "m"
  // places "dot" 698 times: 698 x 698 = 487,204 copies, past the limit of 250,000. Neither level
  // alone comes near it, and the nesting is only two deep, so it is the product that is refused.
  const std::string drawing =
      Drawing("<marker id=\"dot\" overflow=\"visible\"><path d=\"M0 0 L1 0\" stroke=\"black\"/></marker>"
              "<marker id=\"m\" overflow=\"visible\"><polyline points=\"" + points + "\" stroke=\"black\" marker-mid=\"url(#dot)\"/></marker>"
              "<polyline points=\"" + points + "\" stroke=\"black\" fill=\"none\" marker-mid=\"url(#m)\"/>");
  Document document;
  std::string error;
  EXPECT_FALSE(Import(drawing, &document, &error));
  EXPECT_NE(error.find("markers make more than 250000 copies of elements"), std::string::npos) << error;
}

// A reference to an id that isn't there is a warning and not an error: the import goes on without
// the marker.
TEST(MarkerNestingTest, AMarkerThatIsMissingIsNamedInAWarning) {
  Document document;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(Import(Drawing("<path d=\"M10 10 L20 10\" stroke=\"black\" marker-start=\"url(#gone)\"/>"), &document,
                     &error, &warnings))
      << error;
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("drawing.svg:2: <path>: marker-start refers to #gone, which is no marker"),
            std::string::npos)
      << warnings[0];
  // The count of 1 is the shape alone, with no marker content added.
  EXPECT_EQ(document.path_count(), 1u) << "the path itself is cut";
}

}  // namespace
