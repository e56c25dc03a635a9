// The CSS that drawings carry: declaration lists (the style attribute) and style sheets
// (<style> elements), read for the few properties that decide what is cut. Selectors are the
// simple ones editors write: a type or "*", classes and ids, and lists of these ("path.a,
// #b"). A rule with any other selector (combinators, attributes, pseudo-classes) is passed
// over, and so are at-rules (@media, @import: nothing is ever fetched).
#ifndef HOSTSIM_SVG_CSS_H
#define HOSTSIM_SVG_CSS_H

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hostsim {
namespace svg {

// The text with its ASCII letters in lower case: CSS keywords, property and function names
// are read so.
std::string LowerAscii(std::string text);
// The text without CSS's white space (space, tab, line feed, carriage return, form feed) at
// either end.
std::string TrimmedCss(const std::string& text);

struct Declaration {
  std::string name;  // lower case
  std::string value;  // trimmed, without the priority marker
  bool important = false;
};

// "a: b; c: d !important": every declaration with a name and a value, in order.
std::vector<Declaration> ParseDeclarations(const std::string& text);

// A compound selector: an element's type ("" for any), and classes and an id it must have.
struct Selector {
  std::string type;
  std::string id;
  std::vector<std::string> classes;
  // Ids, classes and types, compared in that order.
  int specificity() const {
    return (id.empty() ? 0 : 10000) + 100 * static_cast<int>(classes.size()) + (type.empty() ? 0 : 1);
  }
};

// What a selector is matched against.
struct ElementKey {
  std::string type;
  std::string id;
  std::vector<std::string> classes;
};

bool Matches(const Selector& selector, const ElementKey& element);

struct StyleRule {
  Selector selector;
  // Shared by the rules of one selector list ("a, b, c { ... }").
  std::shared_ptr<const std::vector<Declaration>> declarations;
  std::size_t order;  // position among all rules of the drawing
};

// The rules of all the drawing's style sheets, indexed for the elements they may match. Reading
// a sheet takes one pass over its text.
class StyleSheet {
 public:
  void Add(const std::string& text);
  bool empty() const { return rules_.empty(); }
  // The rules whose selector matches, in the order they were written.
  std::vector<const StyleRule*> MatchingRules(const ElementKey& element) const;
  // What matching the element costs, known before it is done: each rule that may match it, and
  // each declaration such a rule brings, counts one.
  std::size_t MatchWork(const ElementKey& element) const;

 private:
  // The rules that may match elements of one id, class or type, and what they cost.
  struct Bucket {
    std::vector<std::size_t> rules;
    std::size_t work = 0;
  };
  using Index = std::unordered_map<std::string, Bucket>;
  static std::size_t WorkIn(const Index& index, const std::string& key);

  std::vector<StyleRule> rules_;
  Index byId_;
  Index byClass_;
  Index byType_;
  Bucket universal_;
};

}  // namespace svg
}  // namespace hostsim

#endif
