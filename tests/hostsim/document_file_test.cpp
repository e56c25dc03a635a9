// The host's document file: what it reads, what it refuses and where, and that saving and
// reading again gives the same drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "hostsim/document/document_file.h"

#include <nlohmann/json.hpp>

namespace {

using hostsim::Document;

const std::string kHead = R"({"format": "grifonet-document", "version": 1, )";

std::string WithArt(const std::string& art) { return kHead + R"("layers": [{"name": "L", "art": [)" + art + "]}]}"; }

struct BadDocument {
  const char* what;
  std::string text;
  const char* message;
};

class BadDocumentTest : public testing::TestWithParam<BadDocument> {};

TEST_P(BadDocumentTest, IsRefusedWithThePlace) {
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ParseDocumentText(GetParam().text, "drawing.json", &document, &error));
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_EQ(error.rfind("drawing.json: ", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadDocumentTest,
    testing::Values(
        BadDocument{"not_json", "{", "not valid JSON"},
        BadDocument{"number_past_json", WithArt(R"({"type": "path", "segments": [[1e999999999999, 2]]})"),
                    "not valid JSON"},
        BadDocument{"other_format", R"({"format": "drawing", "version": 1})", "not a grifonet document"},
        BadDocument{"wrong_type_of_format", R"({"format": 3})", "not a grifonet document"},
        BadDocument{"other_version", R"({"format": "grifonet-document", "version": 2})", "unsupported version"},
        BadDocument{"no_layers", kHead + R"("layers": []})", "layers: expected a list of at least one layer"},
        BadDocument{"unknown_type", WithArt(R"({"type": "sprite"})"), "layers[0].art[0].type: unknown art type"},
        // The plot range ends at +-152202896 points, the largest floats that convert; a
        // double of 152202904 or more is stored as the next float, 152202912, which does not.
        BadDocument{"coordinate_past_float", WithArt(R"({"type": "path", "segments": [[1e39, 0]]})"),
                    "layers[0].art[0].segments[0][0]: 1e+39 points is past the plot range (+-152202896 points"},
        BadDocument{"anchor_just_past_the_plot_range",
                    WithArt(R"({"type": "path", "segments": [[0, 0], {"anchor": [152202904, 0]}]})"),
                    "layers[0].art[0].segments[1].anchor[0]: 152202904 points is past the plot range"},
        BadDocument{"handle_past_the_plot_range_in_a_group",
                    WithArt(R"({"type": "path", "segments": [[1, 2]]}, {"type": "group", "children": [)"
                            R"({"type": "path", "segments": [{"anchor": [0, 0], "out": [0, -2e8]}]}]})"),
                    "layers[0].art[1].children[0].segments[0].out[1]: -200000000 points is past the plot range "
                    "(+-152202896 points, where the plotter's 1/40 mm units leave 32 bits) (path 1)"},
        BadDocument{"view_centre_past_the_plot_range", kHead + R"("view_center": [0, 3e8], "layers": [{"art": []}]})",
                    "view_center[1]: 300000000 points is past the plot range"},
        BadDocument{"segments_on_a_group", WithArt(R"({"type": "group", "segments": []})"), "only paths have segments"},
        BadDocument{"children_of_a_path", WithArt(R"({"type": "path", "children": []})"),
                    "only groups and compound paths hold children"},
        BadDocument{"corner_not_boolean",
                    WithArt(R"({"type": "path", "segments": [{"anchor": [0, 0], "corner": 1}]})"),
                    "segments[0].corner: expected true or false"},
        BadDocument{"wrong_value_type", kHead + R"("layers": [{"art": []}], "version": "1"})", "unsupported version"},
        BadDocument{"current_layer_out_of_range", kHead + R"("layers": [{"art": []}], "current_layer": 1})",
                    "current_layer: expected the index of a layer"}),
    [](const testing::TestParamInfo<BadDocument>& param) { return std::string(param.param.what); });

TEST(DocumentFileTest, TheEdgesOfThePlotRangeAreRead) {
  const std::string text = kHead + R"("view_center": [-152202896, 152202896], "layers": [{"art": [)"
                                   R"({"type": "path", "segments": [[152202903.99, -152202903.99]]}]}]})";
  Document document;
  std::string error;
  ASSERT_TRUE(hostsim::ParseDocumentText(text, "edge.json", &document, &error)) << error;
  EXPECT_EQ(document.view_center().x, -152202896.0f);
  EXPECT_EQ(document.layer(0).first->segments[0].anchor.x, 152202896.0f);
  EXPECT_EQ(document.layer(0).first->segments[0].anchor.y, -152202896.0f);
}

TEST(DocumentFileTest, ADocumentPastThePlotRangeIsNotSaved) {
  Document document;
  hostsim::Art* path = document.AppendToLayer(0, kPathArt);
  path->segments.push_back(SegmentRecord{{0, 0}, {0, 0}, {0, 152202912.0f}, 1});
  const std::string target = testing::TempDir() + "past-the-range.json";
  std::string error;
  EXPECT_FALSE(hostsim::SaveDocumentFile(target, document, &error));
  EXPECT_NE(error.find("not saved: path 0 (layers[0].art[0]), segment 0, out y: 152202912 points"), std::string::npos)
      << error;
  EXPECT_FALSE(std::ifstream(target).good());
}

TEST(DocumentFileTest, TooManySegmentsForAPathAreRefusedNotCut) {
  std::string segments;
  for (int i = 0; i < 32768; ++i) segments += (i == 0 ? "" : ",") + std::string("[0,0]");
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ParseDocumentText(WithArt(R"({"type": "path", "segments": [)" + segments + "]}"), "big.json",
                                          &document, &error));
  EXPECT_NE(error.find("a path holds at most 32767 segments, this one has 32768"), std::string::npos) << error;
}

TEST(DocumentFileTest, NestingIsBounded) {
  std::string art = R"({"type": "path"})";
  for (int depth = 0; depth < 300; ++depth) art = R"({"type": "group", "children": [)" + art + "]}";
  Document document;
  std::string error;
  EXPECT_FALSE(hostsim::ParseDocumentText(WithArt(art), "deep.json", &document, &error));
  EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
}

TEST(DocumentFileTest, SavingAndReadingAgainKeepsTheDrawing) {
  const std::string text = WithArt(
      R"({"type": "path", "closed": true, "selected": true, "name": "p",)"
      R"( "segments": [[1, 2], {"anchor": [3, 4], "in": [2, 4], "out": [5, 6], "corner": false}]},)"
      R"({"type": "group", "children": [{"type": "compound", "children": [{"type": "path", "segments": [[7, 8]]}]}]},)"
      R"({"type": "text", "name": "caption"}, {"type": 42})");
  Document document;
  std::string error;
  ASSERT_TRUE(hostsim::ParseDocumentText(text, "a.json", &document, &error)) << error;
  const std::string saved = hostsim::DocumentText(document);
  Document again;
  ASSERT_TRUE(hostsim::ParseDocumentText(saved, "b.json", &again, &error)) << error;
  EXPECT_EQ(hostsim::DocumentText(again), saved);

  const std::vector<hostsim::Art*> art = again.AllArt();
  ASSERT_EQ(art.size(), 6u);
  EXPECT_TRUE(art[0]->closed);
  EXPECT_EQ(art[0]->userAttr, kArtSelectedAttr);
  EXPECT_EQ(art[0]->segments[1].in.x, 2.0f);
  EXPECT_EQ(art[0]->segments[1].corner, 0);
  EXPECT_EQ(art[2]->type, kCompoundPathArt);
  EXPECT_EQ(art[3]->segments[0].anchor.y, 8.0f);
  EXPECT_EQ(art[5]->type, 42);
}

// The file is written one top-level art at a time; it must be, byte for byte, the one JSON
// tree of the whole document with one blank of indent: members in name order, empty lists as
// [], names escaped. Layers empty and full, first, between and last; art nested three deep.
TEST(DocumentFileTest, TheSavedFileIsTheDocumentAsOneJsonTree) {
  Document document;
  document.rename_layer(0, "Empty \"first\"");
  const std::size_t full = document.AddLayer("Lay\xc3\xa9 2");
  document.AddLayer("empty last");
  document.set_current_layer(full);
  hostsim::Art* group = document.AppendToLayer(full, kGroupArt);
  group->name = "g\\1";
  hostsim::Art* compound = document.AppendChild(group, kCompoundPathArt);
  hostsim::Art* path = document.AppendChild(compound, kPathArt);
  path->name = "tab\there";
  path->closed = true;
  path->userAttr = 1;
  path->segments = {SegmentRecord{{1, 2}, {1, 2}, {1, 2}, 1}, SegmentRecord{{3.5f, 4}, {3, 4}, {4, 4}, 0}};
  document.AppendToLayer(full, 6)->name = "words";
  document.AppendToLayer(full, kPathArt);

  const std::string text = hostsim::DocumentText(document);
  EXPECT_EQ(text, nlohmann::json::parse(text).dump(1) + "\n");
  const std::string target = testing::TempDir() + "one-tree.json";
  std::string error;
  ASSERT_TRUE(hostsim::SaveDocumentFile(target, document, &error)) << error;
  std::ostringstream saved;
  saved << std::ifstream(target, std::ios::binary).rdbuf();
  EXPECT_EQ(saved.str(), text);
  Document again;
  ASSERT_TRUE(hostsim::ParseDocumentText(text, "one-tree.json", &again, &error)) << error;
  EXPECT_EQ(hostsim::DocumentText(again), text);
}

}  // namespace
