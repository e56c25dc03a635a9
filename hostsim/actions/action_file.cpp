/*
 * Turns recorded events into JSON text and back. Reading goes from file to text to a JSON tree,
 * then down through the list, each event and its values, and each level passes its place in the
 * tree on so that an error can name it. The first fault ends the reading, and the caller's list is
 * replaced only after the whole list has passed. Writing builds the same tree from the events,
 * with one printable test deciding in both directions which codes may stand as text.
 */
#include "hostsim/actions/action_file.h"

#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "hostsim/system/input_file.h"
#include "hostsim/document/json_text.h"
#include "hostsim/system/out_of_memory.h"

namespace hostsim {

namespace {

using nlohmann::json;

constexpr int kFileVersion = 1;
// The file, its list of events, an event, its list of values and a value are five levels; a
// file written by hand may keep notes of its own beside them, but not a tower of brackets.
constexpr std::size_t kDeepestNesting = 64;
const char kFormat[] = "grifonet-actions";

// Plain comparisons keep the answer independent of the locale. A byte of 0x80 or above fails
// whether char is signed (it is negative) or unsigned (it is over 0x7E).
bool Printable(char c) { return c >= 0x20 && c < 0x7F; }

bool IsFourCharText(FourCC code) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (!Printable(static_cast<char>((code >> shift) & 0xFF))) return false;
  }
  return true;
}

// The JSON type tells the two forms apart: 0x63726E72 becomes the string "crnr", while 9, whose
// upper bytes are zero, stays the number 9. ReadCode takes both back to the same code.
json CodeJson(FourCC code) { return IsFourCharText(code) ? json(FourCharText(code)) : json(code); }

bool ReadCode(const json& value, const std::string& where, FourCC* code, FileError* error) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // The size counts bytes, so a character that UTF-8 spells in several bytes does not pass as
    // one. The indexing of text[0] to text[3] below relies on this test.
    bool printable = text.size() == 4;
    for (char c : text) printable = printable && Printable(c);
    if (!printable) {
      *error = {where, "expected four printable characters, such as \"crnr\", not \"" + text + "\""};
      return false;
    }
    *code = HOST_FOURCC(text[0], text[1], text[2], text[3]);
    return true;
  }
  // The parser stores whole numbers without a minus sign as unsigned, so -1 and 9.5 fail here. The
  // comparison is made before narrowing; otherwise 4294967296 would turn into code 0.
  if (value.is_number_unsigned() && value.get<unsigned long long>() <= std::numeric_limits<uint32_t>::max()) {
    *code = static_cast<FourCC>(value.get<unsigned long long>());
    return true;
  }
  *error = {where, "expected four characters or a 32-bit number"};
  return false;
}

// The key must be present, since at() throws for a missing one; callers test contains() first.
bool ReadInteger(const json& object, const char* key, const std::string& where, int32_t* out, FileError* error) {
  const json& value = object.at(key);
  if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int32_t>::min() ||
      value.get<long long>() > std::numeric_limits<int32_t>::max()) {
    *error = {where + "." + key, "expected a 32-bit whole number"};
    return false;
  }
  *out = static_cast<int32_t>(value.get<long long>());
  return true;
}

bool ReadValue(const json& value, const std::string& where, ActionValue* out, FileError* error) {
  if (!value.is_object() || !value.contains("key") || !value.contains("value")) {
    *error = {where, "expected {\"key\": \"crnr\", \"type\": \"long\", \"value\": 9}"};
    return false;
  }
  if (!ReadCode(value["key"], where + ".key", &out->key, error)) return false;
  // A value without a "type" counts as an integer; a type that is given must still be the integer
  // one.
  out->type = kIntegerValueType;
  if (value.contains("type") && !ReadCode(value["type"], where + ".type", &out->type, error)) return false;
  if (out->type != kIntegerValueType) {
    *error = {where + ".type", "this host keeps only \"long\" values, not " + CodeJson(out->type).dump()};
    return false;
  }
  return ReadInteger(value, "value", where, &out->integer, error);
}

bool ReadEvent(const json& value, const std::string& where, RecordedEvent* event, FileError* error) {
  if (!value.is_object() || !value.contains("action") || !value["action"].is_string()) {
    *error = {where, "expected an event with an \"action\" name"};
    return false;
  }
  event->action = value["action"].get<std::string>();
  // Only "action" is required. Each optional field gets its default before the file is asked for
  // it, so an event with a name alone has mode 0, no dialog and no values.
  event->mode = 0;
  if (value.contains("mode") && !ReadInteger(value, "mode", where, &event->mode, error)) return false;
  event->dialog = false;
  if (value.contains("dialog")) {
    if (!value["dialog"].is_boolean()) {
      *error = {where + ".dialog", "expected true or false"};
      return false;
    }
    event->dialog = value["dialog"].get<bool>();
  }
  event->values.clear();
  if (!value.contains("values")) return true;
  const json& values = value["values"];
  if (!values.is_array()) {
    *error = {where + ".values", "expected a list of values"};
    return false;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    ActionValue read;
    // Places nest as text: the first value of the third event is "events[2].values[0]", and
    // ReadValue adds ".key" or ".type" to that.
    const std::string at = where + ".values[" + std::to_string(i) + "]";
    if (!ReadValue(values[i], at, &read, error)) return false;
    // ValueBlock::Find stops at the first match, so a second value under the same key would never
    // be seen on playback.
    for (const ActionValue& earlier : event->values) {
      if (earlier.key == read.key) {
        *error = {at + ".key", "the key " + CodeJson(read.key).dump() + " is given twice"};
        return false;
      }
    }
    event->values.push_back(read);
  }
  return true;
}

bool ReadEvents(const json& root, std::vector<RecordedEvent>* events, FileError* error) {
  // The order of these tests matters: operator[] on a const object needs the key to exist, so
  // is_object() and contains() come first.
  if (!root.is_object() || !root.contains("format") || root["format"] != kFormat) {
    *error = {"format", std::string("not an action file (expected \"format\": \"") + kFormat + "\")"};
    return false;
  }
  if (!root.contains("version") || root["version"] != kFileVersion) {
    *error = {"version", "unsupported version (this host reads version " + std::to_string(kFileVersion) + ")"};
    return false;
  }
  if (!root.contains("events") || !root["events"].is_array()) {
    *error = {"events", "expected a list of events"};
    return false;
  }
  std::vector<RecordedEvent> read;
  const json& list = root["events"];
  // Checked before reserve and before any event is converted, so an overlong list costs no further
  // memory.
  if (list.size() > kMostActionEvents) {
    *error = {"events", "an action file holds at most " + std::to_string(kMostActionEvents) + " events, this one has " +
                            std::to_string(list.size())};
    return false;
  }
  read.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    RecordedEvent event;
    if (!ReadEvent(list[i], "events[" + std::to_string(i) + "]", &event, error)) return false;
    read.push_back(std::move(event));
  }
  *events = std::move(read);
  return true;
}

}  // namespace

std::string FourCharText(FourCC code) {
  // The result is for people to read, not to parse back: the code 1234 and the four characters
  // '1234' both give "1234".
  if (!IsFourCharText(code)) return std::to_string(code);
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) text.push_back(static_cast<char>((code >> shift) & 0xFF));
  return text;
}

bool ParseActionText(const std::string& text, const std::string& source, std::vector<RecordedEvent>* events,
                     std::string* error) {
  return ReadJsonText(
      text, source, kDeepestNesting, "events",
      [events](const json& root, FileError* fault) { return ReadEvents(root, events, fault); }, error);
}

bool LoadActionFile(const std::string& path, std::vector<RecordedEvent>* events, std::string* error) {
  // Running out of memory leaves as an exception that names the path, not as false. The block
  // spans both steps because the text and what is parsed from it both need memory.
  try {
    std::string text;
    if (!ReadInputFile(path, kActionFileLimit, &text, error)) return false;
    return ParseActionText(text, path, events, error);
  } catch (const std::bad_alloc&) {
    throw OutOfMemoryWhile("reading", path);
  }
}

std::string ActionText(const std::vector<RecordedEvent>& events) {
  json list = json::array();
  for (const RecordedEvent& event : events) {
    json values = json::array();
    for (const ActionValue& value : event.values) {
      // Each inner pair begins with a string, so the library makes an object of the braces rather
      // than a list of lists.
      values.push_back({{"key", CodeJson(value.key)}, {"type", CodeJson(value.type)}, {"value", value.integer}});
    }
    list.push_back({{"action", event.action}, {"mode", event.mode}, {"dialog", event.dialog}, {"values", values}});
  }
  json root;
  root["format"] = kFormat;
  root["version"] = kFileVersion;
  root["events"] = std::move(list);
  return root.dump(1) + "\n";
}

bool SaveActionFile(const std::string& path, const std::vector<RecordedEvent>& events, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ActionText(events);
  // Closing flushes what is still buffered, so the test below also catches a write that fails only
  // at the end. A failed open is caught there too, as the stream stays in its failed state.
  out.close();
  if (!out) {
    *error = path + ": cannot write the action file";
    return false;
  }
  return true;
}

}  // namespace hostsim
