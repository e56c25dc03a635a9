/*
 * Reads style sheets and declaration lists into rules, and finds the rules that match an element.
 * StyleSheet::Add strips comments, cuts the text into selector lists and blocks, and files each
 * selector it can parse in one bucket, by id, class, type or universal. MatchingRules gathers the
 * buckets an element's key points to and lets Matches test each candidate in full, while MatchWork
 * prices the same buckets without testing. Specificity and priority markers are not weighed here:
 * matches come back in written order. The pointers returned lead into the sheet's own vector, so a
 * later Add can invalidate them.
 */
#include "hostsim/svg/css.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace hostsim {
namespace svg {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The text without its /* comments */.
std::string WithoutComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 2, "/*") == 0) {
      const std::size_t end = text.find("*/", i + 2);
      // A comment that never closes takes the rest of the text with it.
      if (end == std::string::npos) break;
      i = end + 2;
      out += ' ';
      continue;
    }
    out += text[i++];
  }
  return out;
}

// Past the quoted string that opens at `at` (or the end of the text).
std::size_t AfterString(const std::string& text, std::size_t at) {
  const char quote = text[at];
  std::size_t i = at + 1;
  while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
  // A backslash skips two characters, so an escaped quote does not end the string. That step can
  // carry i past the end, hence the test and the clamp to the text's size.
  return i < text.size() ? i + 1 : text.size();
}

// Splits at `separator` where it stands outside strings and brackets.
std::vector<std::string> SplitOutside(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  int depth = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = AfterString(text, i);
      piece.append(text, i, end - i);
      i = end;
      continue;
    }
    if (c == '(' || c == '[') ++depth;
    // A stray closing bracket is ignored; a negative depth would hide every later separator.
    if ((c == ')' || c == ']') && depth > 0) --depth;
    if (c == separator && depth == 0) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
    ++i;
  }
  // The last piece is pushed even when empty, so "a;" gives "a" and "". Callers have to discard
  // empty pieces themselves.
  pieces.push_back(piece);
  return pieces;
}

std::vector<Declaration> DeclarationsOf(const std::string& text) {
  std::vector<Declaration> out;
  for (const std::string& piece : SplitOutside(text, ';')) {
    // The first colon divides name from value, so later ones stay in the value, as in "fill:
    // url(a:b)".
    const std::size_t colon = piece.find(':');
    if (colon == std::string::npos) continue;
    Declaration declaration;
    declaration.name = LowerAscii(TrimmedCss(piece.substr(0, colon)));
    std::string value = TrimmedCss(piece.substr(colon + 1));
    // A priority marker: "!", blanks allowed, "important" in any case.
    const std::size_t bang = value.rfind('!');
    // The last "!" counts only if nothing but "important" follows it: "red ! IMPORTANT" gives
    // "red" with the flag set, while "a!b" stays whole.
    if (bang != std::string::npos && LowerAscii(TrimmedCss(value.substr(bang + 1))) == "important") {
      declaration.important = true;
      value = TrimmedCss(value.substr(0, bang));
    }
    declaration.value = value;
    // A value that was only the marker is empty by now and is dropped here.
    if (!declaration.name.empty() && !declaration.value.empty()) out.push_back(std::move(declaration));
  }
  return out;
}

bool IsNameChar(char c) {
  // The casts matter because isalnum is undefined for negative values. Bytes from 0x80 up are
  // accepted so that UTF-8 names stay in one piece.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// "path.a.b#c", "*", ".a": false for anything else this reader does not take.
bool ParseSelector(const std::string& text, Selector* selector) {
  std::size_t i = 0;
  if (text.empty()) return false;
  if (text[0] == '*') {
    // "*" leaves the type empty, which Matches takes as any type.
    i = 1;
  } else {
    while (i < text.size() && IsNameChar(text[i])) ++i;
    selector->type = text.substr(0, i);
  }
  while (i < text.size()) {
    const char kind = text[i++];
    const std::size_t start = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    // Every mark needs a name after it, so "path." fails here.
    if (i == start) return false;
    const std::string name = text.substr(start, i - start);
    if (kind == '.') {
      selector->classes.push_back(name);
    } else if (kind == '#' && selector->id.empty()) {
      selector->id = name;
    } else {
      // A second id, a combinator's blank or a ":" lands here. The selector may be partly filled
      // by then, so callers must discard it on false.
      return false;
    }
  }
  return true;
}

// The first of the characters `stops` at or after `at` outside quoted strings; the text's size
// when there is none.
std::size_t FirstOutsideStrings(const std::string& text, std::size_t at, std::string_view stops) {
  std::size_t i = at;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      i = AfterString(text, i);
      continue;
    }
    if (stops.find(c) != std::string_view::npos) return i;
    ++i;
  }
  return text.size();
}

// Past the block that opens at `at` with "{", nested blocks and strings included.
std::size_t AfterBlock(const std::string& text, std::size_t at) {
  // The brace at `at` raises the depth to 1, and the block ends where it returns to 0: "{a{b}c}d"
  // gives 7, the position of "d".
  int depth = 0;
  for (std::size_t i = FirstOutsideStrings(text, at, "{}"); i < text.size();
       i = FirstOutsideStrings(text, i + 1, "{}")) {
    if (text[i] == '{') {
      ++depth;
    } else if (--depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

// Past the at-rule that starts at `at`: past its ";" or its block, whichever comes first
// outside strings.
std::size_t AfterAtRule(const std::string& text, std::size_t at) {
  const std::size_t i = FirstOutsideStrings(text, at, ";{");
  if (i == text.size()) return i;
  return text[i] == ';' ? i + 1 : AfterBlock(text, i);
}

bool HasClass(const ElementKey& element, const std::string& name) {
  for (const std::string& owned : element.classes) {
    if (owned == name) return true;
  }
  return false;
}

}  // namespace

// Works on ASCII letters alone, whatever the locale, so the bytes of UTF-8 text pass through
// unchanged.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string TrimmedCss(const std::string& text) { return boost::trim_copy_if(text, boost::is_any_of(" \t\n\r\f")); }

std::vector<Declaration> ParseDeclarations(const std::string& text) { return DeclarationsOf(WithoutComments(text)); }

// An empty type or id in the selector asks for nothing, but every class it lists must be on the
// element. Comparison is case-sensitive.
bool Matches(const Selector& selector, const ElementKey& element) {
  if (!selector.type.empty() && selector.type != element.type) return false;
  if (!selector.id.empty() && selector.id != element.id) return false;
  for (const std::string& name : selector.classes) {
    if (!HasClass(element, name)) return false;
  }
  return true;
}

void StyleSheet::Add(const std::string& source) {
  const std::string text = WithoutComments(source);
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) break;
    // The HTML comment markers that wrap old style sheets stand for nothing.
    if (text.compare(i, 4, "<!--") == 0 || text.compare(i, 3, "-->") == 0) {
      i += text[i] == '<' ? 4 : 3;
      continue;
    }
    if (text[i] == '@') {
      i = AfterAtRule(text, i);
      continue;
    }
    const std::size_t open = text.find('{', i);
    if (open == std::string::npos) break;
    const std::size_t close = AfterBlock(text, open);
    const std::string selectors = text.substr(i, open - i);
    // For a closed block, `close` is one past its "}", so "{a:b}" at 0 has close 5 and a body of 3
    // characters. The test keeps the subtraction from wrapping when "{" is the text's last
    // character.
    const std::string body = text.substr(open + 1, close > open + 1 ? close - open - 2 : 0);
    i = close;
    const auto declarations = std::make_shared<const std::vector<Declaration>>(DeclarationsOf(body));
    if (declarations->empty()) continue;
    for (const std::string& piece : SplitOutside(selectors, ',')) {
      Selector selector;
      // Only the selector that cannot be read is skipped; the others in the list still get their
      // rules.
      if (!ParseSelector(TrimmedCss(piece), &selector)) continue;
      // The index counts on across calls to Add, so it serves as the rule's order in the whole
      // drawing. Buckets store it rather than a pointer because rules_ moves as it grows.
      const std::size_t index = rules_.size();
      // One bucket per selector, the narrowest key first: "path.a#b" is filed under id "b" and
      // "path.a" under class "a". Any element it matches has that key, so lookup cannot miss it.
      Bucket& bucket = !selector.id.empty()        ? byId_[selector.id]
                       : !selector.classes.empty() ? byClass_[selector.classes.front()]
                       : !selector.type.empty()    ? byType_[selector.type]
                                                   : universal_;
      bucket.rules.push_back(index);
      // A rule with three declarations adds 4.
      bucket.work += 1 + declarations->size();
      rules_.push_back(StyleRule{std::move(selector), declarations, index});
    }
  }
}

std::size_t StyleSheet::WorkIn(const Index& index, const std::string& key) {
  const auto found = index.find(key);
  return found != index.end() ? found->second.work : 0;
}

std::size_t StyleSheet::MatchWork(const ElementKey& element) const {
  // No selector is tested, so rules that turn out not to match are counted too.
  std::size_t work = universal_.work + WorkIn(byType_, element.type);
  if (!element.id.empty()) work += WorkIn(byId_, element.id);
  for (const std::string& name : element.classes) work += WorkIn(byClass_, name);
  return work;
}

std::vector<const StyleRule*> StyleSheet::MatchingRules(const ElementKey& element) const {
  std::vector<std::size_t> candidates;
  const auto take = [&](const Index& index, const std::string& key) {
    const auto found = index.find(key);
    if (found != index.end()) candidates.insert(candidates.end(), found->second.rules.begin(), found->second.rules.end());
  };
  if (!element.id.empty()) take(byId_, element.id);
  for (const std::string& name : element.classes) take(byClass_, name);
  take(byType_, element.type);
  candidates.insert(candidates.end(), universal_.rules.begin(), universal_.rules.end());
  // A class named twice on the element must not bring its rules twice.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<const StyleRule*> out;
  for (std::size_t index : candidates) {
    // The bucket guarantees only its own key: ".a.b" is filed under "a", so class "b" is still to
    // be checked.
    if (Matches(rules_[index].selector, element)) out.push_back(&rules_[index]);
  }
  return out;
}

}  // namespace svg
}  // namespace hostsim
