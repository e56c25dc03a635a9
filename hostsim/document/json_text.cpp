/*
 * Text is parsed twice: ParseJsonText first streams it through ShapeCheck, whose handlers store no
 * values, and builds the tree only when that pass succeeds. ReadJsonText then hands the tree to
 * the caller's `read` and turns a failure of either stage into one message starting with the
 * source name.
 */
#include "hostsim/document/json_text.h"

namespace hostsim {

namespace {

using nlohmann::json;

// Looks for the parser's first error, and for nesting deeper than allowed.
class ShapeCheck : public nlohmann::json_sax<json> {
 public:
  explicit ShapeCheck(std::size_t deepest) : deepest_(deepest) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  // Returning false ends the parse, so the message kept is that of the first fault.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& fault) override {
    error = std::string("not valid JSON: ") + fault.what();
    return false;
  }

  std::string error;

 private:
  // The outermost bracket is level 1: with a limit of 2, [[1]] passes and [[[1]]] stops at its
  // third bracket, before anything deeper is read.
  bool Enter() {
    if (++depth_ <= deepest_) return true;
    error = "nested more than " + std::to_string(deepest_) + " deep";
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  std::size_t deepest_;
  std::size_t depth_ = 0;
};

}  // namespace

bool ParseJsonText(const std::string& text, std::size_t deepest, json* root, std::string* error) {
  ShapeCheck check(deepest);
  if (!json::sax_parse(text, &check)) {
    *error = check.error.empty() ? "not valid JSON" : check.error;
    return false;
  }
  *root = json::parse(text, nullptr, false);
  // With exceptions turned off, a failed parse gives a discarded value instead of throwing.
  if (root->is_discarded()) {
    *error = "not valid JSON";
    return false;
  }
  return true;
}

bool ReadJsonText(const std::string& text, const std::string& source, std::size_t deepest, const char* outermost,
                  const std::function<bool(const json& root, FileError* fault)>& read, std::string* error) {
  json root;
  std::string refused;
  if (!ParseJsonText(text, deepest, &root, &refused)) {
    *error = source + ": " + refused;
    return false;
  }
  FileError fault;
  bool done = false;
  // When `read` throws, `done` is still false, so the fault filled in by the catch reaches the
  // message below. Exceptions from outside the JSON library pass through to the caller.
  try {
    done = read(root, &fault);
  } catch (const json::exception& wrongType) {
    fault = {outermost, std::string("a value has the wrong type: ") + wrongType.what()};
  }
  if (!done) {
    *error = source + ": " + fault.where + ": " + fault.what;
    return false;
  }
  return true;
}

}  // namespace hostsim
