/*
 * Turns document text into a Document and back. Reading goes from ParseDocumentText through
 * ReadJsonText to ReadDocument, whose Read functions walk the JSON tree, each given the place of
 * its value, and stop at the first fault. They fill a temporary Document that replaces the
 * caller's once everything has been accepted. Saving checks the plot range, builds the text in
 * bounded memory and touches the file last. Both directions rely on kArtTypes and the same member
 * names, so a change on one side needs its match on the other.
 */
#include "hostsim/document/document_file.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "hostsim/document/document_plot_range.h"
#include "hostsim/system/input_file.h"
#include "hostsim/document/json_text.h"
#include "hostsim/system/out_of_memory.h"
#include "hostsim/document/plot_range.h"

namespace hostsim {

namespace {

using nlohmann::json;

constexpr int kFileVersion = 1;
// Art directly in a layer has depth 0. Art at depth 256 may exist but may not have a "children"
// key, which bounds the recursion of ReadArt and ReadArtList.
constexpr int kMaxDepth = 256;
// Nesting of the text: the file, the layers and a layer, an art list and art, each level of
// children two more, then a segment and its point.
constexpr std::size_t kDeepestNesting = 2 * static_cast<std::size_t>(kMaxDepth) + 16;
constexpr std::size_t kMaxSegments = static_cast<std::size_t>(std::numeric_limits<int16_t>::max());

struct NamedType {
  const char* name;
  int16_t type;
};

// Searched by name in ReadType and by number in ArtTypeName, the first match winning both times,
// so names and numbers must each stay unique.
const NamedType kArtTypes[] = {
    {"unknown", 0}, {"group", kGroupArt}, {"path", kPathArt}, {"compound", kCompoundPathArt},
    {"placed", 4},  {"raster", 5},        {"text", 6},       {"mesh", 7},
    {"symbol", 8},
};

// The keys each object of the file may have. Any other key is a mistake, refused with its
// place: a misspelled "segmnts" would otherwise leave a shape out of the drawing unseen.
using KeySet = std::initializer_list<const char*>;
const KeySet kDocumentKeys = {"format", "version", "canvas", "view_center", "current_layer", "layers"};
const KeySet kCanvasKeys = {"width", "height"};
const KeySet kLayerKeys = {"name", "art"};
const KeySet kArtKeys = {"type", "name", "selected", "closed", "segments", "children"};
const KeySet kSegmentKeys = {"anchor", "in", "out", "corner"};

bool OnlyKnownKeys(const json& object, KeySet keys, const std::string& where, FileError* error) {
  for (const auto& item : object.items()) {
    bool known = false;
    for (const char* key : keys) known = known || item.key() == key;
    if (known) continue;
    std::string list;
    for (const char* key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
    *error = {where, "unknown key \"" + item.key() + "\" (the keys here: " + list + ")"};
    return false;
  }
  return true;
}

// Used for the canvas size, which need not lie in the plot range but must stay finite as a float:
// 1e39 fits a double and is refused here.
bool ReadReal(const json& value, const std::string& where, Real* out, FileError* error) {
  if (!value.is_number()) {
    *error = {where, "expected a number"};
    return false;
  }
  const double number = value.get<double>();
  const float narrowed = static_cast<float>(number);
  if (!std::isfinite(number) || !std::isfinite(narrowed)) {
    *error = {where, "the number is too large for a coordinate"};
    return false;
  }
  *out = narrowed;
  return true;
}

// A coordinate of the drawing: a number with a plot command once it is stored as a float.
bool ReadCoordinate(const json& value, const std::string& where, Real* out, FileError* error) {
  if (!value.is_number()) {
    *error = {where, "expected a number"};
    return false;
  }
  const double number = value.get<double>();
  if (!InPlotRange(number)) {
    *error = {where, PastPlotRangeText(number)};
    return false;
  }
  *out = static_cast<Real>(number);
  return true;
}

bool ReadPoint(const json& value, const std::string& where, RealPoint* out, FileError* error) {
  if (!value.is_array() || value.size() != 2) {
    *error = {where, "expected a point [x, y]"};
    return false;
  }
  return ReadCoordinate(value[0], where + "[0]", &out->x, error) &&
         ReadCoordinate(value[1], where + "[1]", &out->y, error);
}

bool ReadSegment(const json& value, const std::string& where, SegmentRecord* out, FileError* error) {
  if (value.is_array()) {
    RealPoint anchor{};
    if (!ReadPoint(value, where, &anchor, error)) return false;
    *out = SegmentRecord{anchor, anchor, anchor, 1};
    return true;
  }
  if (!value.is_object() || !value.contains("anchor")) {
    *error = {where, "expected a segment: [x, y] or {\"anchor\": [x, y], ...}"};
    return false;
  }
  if (!OnlyKnownKeys(value, kSegmentKeys, where, error)) return false;
  RealPoint anchor{};
  if (!ReadPoint(value["anchor"], where + ".anchor", &anchor, error)) return false;
  // A handle the file leaves out lies on the anchor, and corner defaults to true, so {"anchor":
  // [3, 4]} reads the same as [3, 4].
  RealPoint in = anchor;
  RealPoint out_handle = anchor;
  if (value.contains("in") && !ReadPoint(value["in"], where + ".in", &in, error)) return false;
  if (value.contains("out") && !ReadPoint(value["out"], where + ".out", &out_handle, error)) return false;
  bool corner = true;
  if (value.contains("corner")) {
    if (!value["corner"].is_boolean()) {
      *error = {where + ".corner", "expected true or false"};
      return false;
    }
    corner = value["corner"].get<bool>();
  }
  *out = SegmentRecord{anchor, in, out_handle, corner ? 1 : 0};
  return true;
}

// A string must match a name in kArtTypes exactly. A whole number is taken even when the table has
// no name for it, as ArtJson writes such types.
bool ReadType(const json& value, const std::string& where, int16_t* type, FileError* error) {
  if (value.is_string()) {
    for (const NamedType& named : kArtTypes) {
      if (value.get<std::string>() == named.name) {
        *type = named.type;
        return true;
      }
    }
    *error = {where, "unknown art type \"" + value.get<std::string>() + "\""};
    return false;
  }
  if (value.is_number_integer()) {
    const long long number = value.get<long long>();
    // Compared while still a long long: cast first, 40000 would wrap to -25536 and pass. Numbers
    // out of range fall through to the error below.
    if (number >= std::numeric_limits<int16_t>::min() && number <= std::numeric_limits<int16_t>::max()) {
      *type = static_cast<int16_t>(number);
      return true;
    }
  }
  *error = {where, "expected an art type name or a 16-bit number"};
  return false;
}

bool ReadBool(const json& object, const char* key, const std::string& where, bool* out, FileError* error) {
  // A missing key counts as success and leaves *out alone, so the value the caller put there is
  // the default.
  if (!object.contains(key)) return true;
  if (!object[key].is_boolean()) {
    *error = {where + "." + key, "expected true or false"};
    return false;
  }
  *out = object[key].get<bool>();
  return true;
}

bool ReadArtList(const json& list, const std::string& where, Document* document, std::size_t layer,
                 Art* parent, int depth, FileError* error);

// Appends the art as soon as its type is known, then fills in the rest and reads its children. A
// later fault leaves half-read art behind, which ReadDocument drops along with its temporary
// document.
bool ReadArt(const json& value, const std::string& where, Document* document, std::size_t layer,
             Art* parent, int depth, FileError* error) {
  if (!value.is_object() || !value.contains("type")) {
    *error = {where, "expected an art object with a \"type\""};
    return false;
  }
  if (!OnlyKnownKeys(value, kArtKeys, where, error)) return false;
  int16_t type = 0;
  if (!ReadType(value["type"], where + ".type", &type, error)) return false;
  Art* art = parent != nullptr ? document->AppendChild(parent, type) : document->AppendToLayer(layer, type);
  if (value.contains("name")) {
    if (!value["name"].is_string()) {
      *error = {where + ".name", "expected a string"};
      return false;
    }
    art->name = value["name"].get<std::string>();
  }
  bool selected = false;
  if (!ReadBool(value, "selected", where, &selected, error)) return false;
  art->userAttr = selected ? kArtSelectedAttr : 0;
  if (!ReadBool(value, "closed", where, &art->closed, error)) return false;
  if (value.contains("segments")) {
    const json& segments = value["segments"];
    if (type != kPathArt || !segments.is_array()) {
      *error = {where + ".segments", type != kPathArt ? "only paths have segments" : "expected a list"};
      return false;
    }
    // Checked before the resize, so a refused path takes no memory for its segments. The list is
    // then sized once, and ReadSegment writes straight into its elements.
    if (segments.size() > kMaxSegments) {
      *error = {where + ".segments", "a path holds at most " + std::to_string(kMaxSegments) + " segments, this one has " +
                                         std::to_string(segments.size())};
      return false;
    }
    art->segments.resize(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
      if (!ReadSegment(segments[i], where + ".segments[" + std::to_string(i) + "]", &art->segments[i], error)) {
        // Paths are read in depth-first order: this one is the last so far.
        error->what += " (path " + std::to_string(document->path_count() - 1) + ")";
        return false;
      }
    }
  }
  if (value.contains("children")) {
    if (type != kGroupArt && type != kCompoundPathArt) {
      *error = {where + ".children", "only groups and compound paths hold children"};
      return false;
    }
    if (depth >= kMaxDepth) {
      *error = {where, "art is nested more than " + std::to_string(kMaxDepth) + " deep"};
      return false;
    }
    return ReadArtList(value["children"], where + ".children", document, layer, art, depth + 1, error);
  }
  return true;
}

bool ReadArtList(const json& list, const std::string& where, Document* document, std::size_t layer,
                 Art* parent, int depth, FileError* error) {
  if (!list.is_array()) {
    *error = {where, "expected a list of art"};
    return false;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!ReadArt(list[i], where + "[" + std::to_string(i) + "]", document, layer, parent, depth, error)) return false;
  }
  return true;
}

// Checks format and version before the keys, so a file of another kind is told that rather than
// the name of its first strange key. Layers are read before current_layer because the index is
// checked against their count.
bool ReadDocument(const json& root, Document* document, FileError* error) {
  if (!root.is_object() || !root.contains("format") || !root["format"].is_string() ||
      root["format"].get<std::string>() != "grifonet-document") {
    *error = {"format", "not a grifonet document (expected \"format\": \"grifonet-document\")"};
    return false;
  }
  if (!root.contains("version") || !root["version"].is_number_integer() ||
      root["version"].get<long long>() != kFileVersion) {
    *error = {"version", "unsupported version (this host reads version " + std::to_string(kFileVersion) + ")"};
    return false;
  }
  if (!OnlyKnownKeys(root, kDocumentKeys, "document", error)) return false;
  Document fresh;
  if (root.contains("canvas")) {
    const json& canvas = root["canvas"];
    RealPoint size{};
    if (canvas.is_object() && !OnlyKnownKeys(canvas, kCanvasKeys, "canvas", error)) return false;
    if (!canvas.is_object() || !ReadReal(canvas.value("width", json()), "canvas.width", &size.x, error) ||
        !ReadReal(canvas.value("height", json()), "canvas.height", &size.y, error)) {
      // When canvas is not an object, the test above stops before ReadReal and no message has been
      // written. An empty what marks that case, so error must arrive empty.
      if (error->what.empty()) *error = {"canvas", "expected {\"width\": w, \"height\": h}"};
      return false;
    }
    fresh.set_canvas_size(size);
  }
  if (root.contains("view_center")) {
    RealPoint center{};
    if (!ReadPoint(root["view_center"], "view_center", &center, error)) return false;
    fresh.set_view_center(center);
  }
  if (!root.contains("layers") || !root["layers"].is_array() || root["layers"].empty()) {
    *error = {"layers", "expected a list of at least one layer"};
    return false;
  }
  const json& layers = root["layers"];
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const std::string where = "layers[" + std::to_string(i) + "]";
    const json& layer = layers[i];
    if (!layer.is_object()) {
      *error = {where, "expected a layer object"};
      return false;
    }
    if (!OnlyKnownKeys(layer, kLayerKeys, where, error)) return false;
    if (layer.contains("name") && !layer["name"].is_string()) {
      *error = {where + ".name", "expected a string"};
      return false;
    }
    const std::string name = layer.contains("name") ? layer["name"].get<std::string>() : "Layer " + std::to_string(i + 1);
    // Counts on a new Document already holding layer 0: the file's first layer takes it over by
    // renaming, and AddLayer serves the later ones. Three layers in the file make two AddLayer
    // calls.
    const std::size_t index = i == 0 ? 0 : fresh.AddLayer(name);
    if (i == 0) fresh.rename_layer(0, name);
    if (layer.contains("art") && !ReadArtList(layer["art"], where + ".art", &fresh, index, nullptr, 0, error)) return false;
  }
  if (root.contains("current_layer")) {
    const json& current = root["current_layer"];
    // With three layers, 0 to 2 pass. The negative test comes before the cast to size_t, which
    // would turn -1 into a huge index.
    if (!current.is_number_integer() || current.get<long long>() < 0 ||
        current.get<long long>() >= static_cast<long long>(fresh.layer_count())) {
      *error = {"current_layer", "expected the index of a layer"};
      return false;
    }
    fresh.set_current_layer(static_cast<std::size_t>(current.get<long long>()));
  }
  *document = std::move(fresh);
  return true;
}

// The floats are widened to double here, so 0.1 is written as 0.10000000149011612, which narrows
// back to the same float when read.
json PointJson(RealPoint point) { return json::array({point.x, point.y}); }

bool Same(RealPoint a, RealPoint b) { return a.x == b.x && a.y == b.y; }

// The reverse of ReadArt, calling itself for each child. An empty name, a cleared selection and an
// empty child list are left out, since ReadArt takes a missing key to mean just that.
json ArtJson(const Art& art) {
  json out;
  out["type"] = ArtTypeName(art.type) != nullptr ? json(ArtTypeName(art.type)) : json(art.type);
  if (!art.name.empty()) out["name"] = art.name;
  if (art.userAttr & kArtSelectedAttr) out["selected"] = true;
  if (art.type == kPathArt) {
    out["closed"] = art.closed;
    json segments = json::array();
    for (const SegmentRecord& segment : art.segments) {
      // The short form reads back as a corner with both handles on the anchor, so all three
      // conditions must hold. A point with corner 0 and its handles on the anchor still needs the
      // long form, or it would return as a corner.
      if (segment.corner != 0 && Same(segment.in, segment.anchor) && Same(segment.out, segment.anchor)) {
        segments.push_back(PointJson(segment.anchor));
      } else {
        segments.push_back({{"anchor", PointJson(segment.anchor)},
                            {"in", PointJson(segment.in)},
                            {"out", PointJson(segment.out)},
                            {"corner", segment.corner != 0}});
      }
    }
    out["segments"] = std::move(segments);
  }
  if (art.firstChild != nullptr) {
    json children = json::array();
    for (const Art* child = art.firstChild; child != nullptr; child = child->next) children.push_back(ArtJson(*child));
    out["children"] = std::move(children);
  }
  return out;
}

}  // namespace

// Null for a number the table lacks, so callers must test the result before using it as a string.
// A name that is found belongs to the static table and must not be freed.
const char* ArtTypeName(int16_t type) {
  for (const NamedType& named : kArtTypes) {
    if (named.type == type) return named.name;
  }
  return nullptr;
}

// The lambda carries the target document to ReadDocument. The nesting bound is 2 * 256 + 16 = 528,
// enough for the deepest art ReadArt accepts.
bool ParseDocumentText(const std::string& text, const std::string& source, Document* document, std::string* error) {
  return ReadJsonText(
      text, source, kDeepestNesting, "document",
      [document](const json& root, FileError* fault) { return ReadDocument(root, document, fault); }, error);
}

bool LoadDocumentFile(const std::string& path, Document* document, std::string* error) {
  std::string text;
  if (!ReadInputFile(path, kDocumentFileLimit, &text, error)) return false;
  return ParseDocumentText(text, path, document, error);
}

namespace {

// A stream's text in memory, refused past `limit` bytes: the stream then fails and keeps no more.
class BoundedText : public std::streambuf {
 public:
  explicit BoundedText(std::size_t limit) : limit_(limit) {}
  bool overflowed() const { return overflowed_; }
  std::string take() { return std::move(text_); }

 protected:
  // Takes a chunk whole or not at all: with a limit of 10 and 8 bytes held, 2 more fit and 3 do
  // not. After one refusal overflowed_ stays set, so a smaller later chunk cannot be appended
  // behind the gap. Returning 0 makes the ostream mark itself failed.
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (overflowed_ || text_.size() + static_cast<std::size_t>(count) > limit_) {
      overflowed_ = true;
      return 0;
    }
    text_.append(bytes, static_cast<std::size_t>(count));
    return count;
  }
  // No put area is set, so a character written singly arrives here and meets the same limit. An
  // eof argument carries no character and is answered with success.
  int_type overflow(int_type byte) override {
    if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
    const char c = traits_type::to_char_type(byte);
    return xsputn(&c, 1) == 1 ? byte : traits_type::eof();
  }

 private:
  std::size_t limit_;
  std::string text_;
  bool overflowed_ = false;
};

// One value as json::dump(1) writes it where it stands `indent` deep in the file.
void WriteJson(const json& value, unsigned indent, std::ostream& out) {
  // The serializer is called directly because json::dump takes no starting indent. It belongs to
  // nlohmann's internal detail namespace, so check this call when updating the library.
  nlohmann::detail::serializer<json> writer(nlohmann::detail::output_adapter<char>(out), ' ');
  // Pretty printing, no ASCII escaping, one space a level, starting from indent. The value's first
  // line gets no indent of its own; the caller has already written what stands before it.
  writer.dump(value, true, false, 1, indent);
}

// A member of an object `indent` deep: its name, then its value.
void WriteMember(const char* name, const json& value, unsigned indent, std::ostream& out) {
  // The name goes out as it is, so it must need no JSON escaping. The comma and line break after
  // the value are left to the caller.
  out << std::string(indent + 1, ' ') << '"' << name << "\": ";
  WriteJson(value, indent + 1, out);
}

// The text json::dump(1) gives of the whole document as one tree (members in name order), written
// one top-level art at a time, so that only the tree of one art at a time is held.
void WriteDocumentText(const Document& document, std::ostream& out) {
  // The members are spelled out by hand in name order, as json objects keep their keys sorted. A
  // new member must go in at its sorted place and into kDocumentKeys, or reading would refuse it.
  out << "{\n";
  WriteMember("canvas", {{"width", document.canvas_size().x}, {"height", document.canvas_size().y}}, 0, out);
  out << ",\n";
  WriteMember("current_layer", document.current_layer(), 0, out);
  out << ",\n";
  WriteMember("format", "grifonet-document", 0, out);
  out << ",\n \"layers\": [";
  for (std::size_t i = 0; i < document.layer_count(); ++i) {
    const Layer& layer = document.layer(i);
    out << (i == 0 ? "\n" : ",\n") << "  {\n   \"art\": [";
    // Testing out ends the loop once the stream has failed, so no more trees are built for text
    // that a full BoundedText would drop.
    for (const Art* top = layer.first; top != nullptr && out; top = top->next) {
      out << (top == layer.first ? "\n" : ",\n") << "    ";
      WriteJson(ArtJson(*top), 4, out);
    }
    out << (layer.first != nullptr ? "\n   ],\n" : "],\n");
    WriteMember("name", layer.name, 2, out);
    out << "\n  }";
  }
  out << (document.layer_count() > 0 ? "\n ],\n" : "],\n");
  WriteMember("version", kFileVersion, 0, out);
  out << ",\n";
  WriteMember("view_center", PointJson(document.view_center()), 0, out);
  out << "\n}\n";
}

}  // namespace

// Checks neither the plot range nor the size, unlike DocumentFileText, so its text may be one that
// reading refuses.
std::string DocumentText(const Document& document) {
  std::ostringstream text;
  WriteDocumentText(document, text);
  return text.str();
}

bool DocumentFileText(const std::string& name, const Document& document, std::string* text, std::string* error) {
  const std::string pastRange = FindPastPlotRange(document);
  if (!pastRange.empty()) {
    *error = name + ": not saved: " + pastRange;
    return false;
  }
  // Written into memory up to the limit and no further, so that a document too large to save
  // costs no more memory than one that may be saved.
  BoundedText bounded(kDocumentFileLimit);
  std::ostream out(&bounded);
  try {
    WriteDocumentText(document, out);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryWhile("writing", name);
  }
  if (bounded.overflowed()) {
    *error = name + ": not saved: the document would take more than the " + std::to_string(kDocumentFileLimit >> 20) +
             " MB a document file may have (no command reads a larger one); cut the drawing into smaller ones";
    return false;
  }
  *text = bounded.take();
  return true;
}

bool WriteDocumentFile(const std::string& path, const std::string& text, std::string* error) {
  // Opening empties an existing file at once, so the text should be complete before this is
  // called. Binary mode keeps the line ends as they are.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test flushes what is still buffered, so a write that fails late is caught
  // too. A failed open also shows in that test.
  out.close();
  if (!out) {
    *error = path + ": cannot write the document";
    return false;
  }
  return true;
}

bool SaveDocumentFile(const std::string& path, const Document& document, std::string* error) {
  std::string text;
  // The && keeps a refused document from reaching WriteDocumentFile, so a file already at path is
  // left untouched.
  return DocumentFileText(path, document, &text, error) && WriteDocumentFile(path, text, error);
}

bool WriteDocumentStream(std::FILE* stream, const std::string& name, const std::string& text, std::string* error) {
  // An element size of 1 makes the result a byte count. The flush brings out errors in bytes that
  // were still buffered.
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0) {
    *error = name + ": cannot write the document";
    return false;
  }
  return true;
}

}  // namespace hostsim
