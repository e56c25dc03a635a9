// The host's JSON files (documents, recorded actions) parsed into a tree only after a first
// pass, which keeps nothing, has found the text well formed and nested no deeper than the
// file kind allows: so that a bad file costs no tree and no exception, and a file of nothing
// but brackets cannot grow a tree of millions of levels.
#ifndef HOSTSIM_DOCUMENT_JSON_TEXT_H
#define HOSTSIM_DOCUMENT_JSON_TEXT_H

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace hostsim {

// False with "not valid JSON: ..." or "nested more than N deep at byte B" in `error`.
bool ParseJsonText(const std::string& text, std::size_t deepest, nlohmann::json* root, std::string* error);

}  // namespace hostsim

#endif
