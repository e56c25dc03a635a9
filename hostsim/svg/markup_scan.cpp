#include "hostsim/svg/markup_scan.h"

#include <algorithm>
#include <cstring>

namespace hostsim {
namespace svg {

namespace {

bool StartsWith(const std::string& text, std::size_t at, const char* prefix) {
  return text.compare(at, std::strlen(prefix), prefix) == 0;
}

// Past the end marker, or npos when the text ends first.
std::size_t After(const std::string& text, std::size_t from, const char* marker) {
  const std::size_t found = text.find(marker, from);
  return found == std::string::npos ? found : found + std::strlen(marker);
}

// Past the closing quote of the value that opens at `at`.
std::size_t AfterQuoted(const std::string& text, std::size_t at) {
  const std::size_t close = text.find(text[at], at + 1);
  return close == std::string::npos ? close : close + 1;
}

// Past the ">" of a declaration (<!DOCTYPE ...>, <!ATTLIST ...>), whose internal subset in
// brackets may hold declarations, quoted values and comments of its own.
std::size_t AfterDeclaration(const std::string& text, std::size_t at) {
  int brackets = 0;
  std::size_t i = at + 2;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = AfterQuoted(text, i);
      if (i == std::string::npos) return i;
      continue;
    }
    if (c == '<' && StartsWith(text, i, "<!--")) {
      i = After(text, i + 4, "-->");
      if (i == std::string::npos) return i;
      continue;
    }
    if (c == '[') ++brackets;
    if (c == ']') --brackets;
    if (c == '>' && brackets <= 0) return i + 1;
    ++i;
  }
  return std::string::npos;
}

}  // namespace

CrowdedTag FindCrowdedTag(const std::string& text, std::size_t limit) {
  CrowdedTag out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string::npos) break;
    if (StartsWith(text, open, "<!--")) {
      i = After(text, open + 4, "-->");
    } else if (StartsWith(text, open, "<![CDATA[")) {
      i = After(text, open + 9, "]]>");
    } else if (StartsWith(text, open, "<?")) {
      i = After(text, open + 2, "?>");
    } else if (StartsWith(text, open, "<!")) {
      i = AfterDeclaration(text, open);
    } else {
      // A start or end tag: every attribute has its "=", values are quoted.
      std::size_t attributes = 0;
      std::size_t j = open + 1;
      while (j < text.size() && text[j] != '>') {
        const char c = text[j];
        if (c == '"' || c == '\'') {
          j = AfterQuoted(text, j);
          if (j == std::string::npos) return out;
          continue;
        }
        if (c == '=' && ++attributes > limit) {
          out.found = true;
          out.attributes = attributes;
          out.line = 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(open), '\n'));
          return out;
        }
        ++j;
      }
      i = j;
    }
    if (i == std::string::npos) break;
  }
  return out;
}

}  // namespace svg
}  // namespace hostsim
