// The host's JSON files (documents, recorded actions) parsed into a tree only after a first
// pass, which keeps nothing, has found the text well formed and nested no deeper than the
// file kind allows: so that a bad file costs no tree and no exception, and a file of nothing
// but brackets cannot grow a tree of millions of levels.
#ifndef HOSTSIM_DOCUMENT_JSON_TEXT_H
#define HOSTSIM_DOCUMENT_JSON_TEXT_H

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace hostsim {

// False with "not valid JSON: ..." or "nested more than N deep at byte B" in `error`.
bool ParseJsonText(const std::string& text, std::size_t deepest, nlohmann::json* root, std::string* error);

// A reading error at a place in the file: {"layers[0].art[2]", "expected a number"}.
struct FileError {
  std::string where;
  std::string what;
};

// A file's whole reading: ParseJsonText, then `read` over the tree. A value of the wrong type
// that `read` meets (nlohmann's type error) is a FileError at `outermost`, the file's top
// part ("document", "events"). False with "SOURCE: ..." or "SOURCE: WHERE: WHAT" in `error`.
bool ReadJsonText(const std::string& text, const std::string& source, std::size_t deepest, const char* outermost,
                  const std::function<bool(const nlohmann::json& root, FileError* fault)>& read, std::string* error);

}  // namespace hostsim

#endif
