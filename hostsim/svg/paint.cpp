#include "hostsim/svg/paint.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

#include "hostsim/svg/color_names.h"
#include "hostsim/svg/css.h"
#include "hostsim/svg/path_data.h"

namespace hostsim {
namespace svg {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

std::string_view TrimmedView(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// #rgb, #rgba, #rrggbb or #rrggbbaa.
bool ParseHexColor(std::string_view digits, bool* visible) {
  const std::size_t count = digits.size();
  if (count != 3 && count != 4 && count != 6 && count != 8) return false;
  for (char c : digits) {
    if (HexDigit(c) < 0) return false;
  }
  *visible = true;
  if (count == 4) *visible = HexDigit(digits[3]) != 0;
  if (count == 8) *visible = HexDigit(digits[6]) != 0 || HexDigit(digits[7]) != 0;
  return true;
}

// One argument of a colour function.
struct Argument {
  enum Kind { kNumber, kPercent, kAngle, kNone, kComma, kSlash } kind;
  double value;
};

const char* const kAngleUnits[] = {"deg", "grad", "rad", "turn"};

// The arguments between a colour function's parentheses; false when one is no number,
// percentage, angle or "none".
bool ReadArguments(std::string_view text, std::vector<Argument>* arguments) {
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (IsBlank(c)) {
      ++at;
    } else if (c == ',' || c == '/') {
      arguments->push_back(Argument{c == ',' ? Argument::kComma : Argument::kSlash, 0});
      ++at;
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      std::size_t end = at;
      while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
      if (LowerAscii(std::string(text.substr(at, end - at))) != "none") return false;
      arguments->push_back(Argument{Argument::kNone, 0});
      at = end;
    } else {
      double value = 0;
      const std::size_t length = ParsePathNumber(text.substr(at), true, &value);
      if (length == 0) return false;
      at += length;
      Argument argument{Argument::kNumber, value};
      if (at < text.size() && text[at] == '%') {
        argument.kind = Argument::kPercent;
        ++at;
      } else if (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) {
        std::size_t end = at;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
        const std::string unit = LowerAscii(std::string(text.substr(at, end - at)));
        if (std::none_of(std::begin(kAngleUnits), std::end(kAngleUnits), [&](const char* u) { return unit == u; })) {
          return false;
        }
        argument.kind = Argument::kAngle;
        at = end;
      }
      arguments->push_back(argument);
    }
  }
  return true;
}

// Which kinds each of a colour function's three components may be.
struct ComponentKinds {
  bool number, percent, angle;
  bool Takes(Argument::Kind kind) const {
    return (kind == Argument::kNumber && number) || (kind == Argument::kPercent && percent) ||
           (kind == Argument::kAngle && angle);
  }
};

// rgb() and rgba(), hsl() and hsla(): three components and an optional alpha, apart by commas
// (the older form, without "none"), or by blanks with the alpha after a slash.
bool ParseColorFunction(bool hue, std::string_view inner, bool* visible) {
  std::vector<Argument> arguments;
  if (!ReadArguments(inner, &arguments)) return false;
  const bool commas = std::any_of(arguments.begin(), arguments.end(),
                                  [](const Argument& a) { return a.kind == Argument::kComma; });
  std::vector<Argument> components;
  bool hasAlpha = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const bool separator = commas ? (i % 2 == 1) : (arguments[i].kind == Argument::kSlash);
    if (commas && separator) {
      if (arguments[i].kind != Argument::kComma) return false;
      continue;
    }
    if (!commas && separator) {
      if (components.size() != 3 || hasAlpha || i + 1 >= arguments.size()) return false;
      hasAlpha = true;
      continue;
    }
    if (arguments[i].kind == Argument::kComma || arguments[i].kind == Argument::kSlash) return false;
    if (commas && arguments[i].kind == Argument::kNone) return false;
    components.push_back(arguments[i]);
  }
  // The comma form ends with a component, never a comma.
  if (commas && arguments.size() % 2 == 0) return false;
  if (commas) hasAlpha = components.size() == 4;
  if (components.size() != (hasAlpha ? 4u : 3u)) return false;
  // The first component: a hue (a number or an angle) or a red; the other two a saturation and
  // a lightness (percentages, or numbers too in the blank form) or a green and a blue.
  const ComponentKinds first = hue ? ComponentKinds{true, false, true} : ComponentKinds{true, true, false};
  const ComponentKinds rest = hue ? ComponentKinds{!commas, true, false} : ComponentKinds{true, true, false};
  for (std::size_t i = 0; i < 3; ++i) {
    if (components[i].kind == Argument::kNone) continue;
    if (!(i == 0 ? first : rest).Takes(components[i].kind)) return false;
  }
  // The comma form of rgb() takes numbers throughout or percentages throughout.
  if (commas && !hue && (components[0].kind != components[1].kind || components[1].kind != components[2].kind)) {
    return false;
  }
  *visible = true;
  if (hasAlpha) {
    const Argument& alpha = components[3];
    if (alpha.kind == Argument::kAngle) return false;
    // "none" as the alpha counts as 0.
    *visible = alpha.kind != Argument::kNone && alpha.value > 0;
  }
  return true;
}

struct ColorFunction {
  const char* name;  // with its opening parenthesis
  bool hue;
};

const ColorFunction kColorFunctions[] = {{"rgb(", false}, {"rgba(", false}, {"hsl(", true}, {"hsla(", true}};

// The colour alone, without what may follow it.
bool ParseColorAlone(std::string_view text, bool* visible) {
  if (text.empty()) return false;
  if (text[0] == '#') return ParseHexColor(text.substr(1), visible);
  const std::string lower = LowerAscii(std::string(text));
  if (lower == "transparent") {
    *visible = false;
    return true;
  }
  if (lower == "currentcolor" || IsColorName(lower)) {
    *visible = true;
    return true;
  }
  for (const ColorFunction& function : kColorFunctions) {
    const std::string_view name = function.name;
    if (lower.size() > name.size() && lower.compare(0, name.size(), name) == 0 && lower.back() == ')') {
      return ParseColorFunction(function.hue, text.substr(name.size(), text.size() - name.size() - 1), visible);
    }
  }
  return false;
}

}  // namespace

bool OpensUrl(const std::string& text) { return text.size() >= 4 && LowerAscii(text.substr(0, 4)) == "url("; }

bool ParseReference(const std::string& text, std::string* id, bool* elsewhere) {
  if (text.size() < 5 || !OpensUrl(text) || text.back() != ')') return false;
  std::string inner(TrimmedView(std::string_view(text).substr(4, text.size() - 5)));
  if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') && inner.back() == inner.front()) {
    inner = inner.substr(1, inner.size() - 2);
  }
  if (inner.empty()) return false;
  *elsewhere = inner[0] != '#';
  *id = *elsewhere ? inner : inner.substr(1);
  return !id->empty();
}

bool ParseColor(std::string_view text, bool* visible) {
  text = TrimmedView(text);
  // Editors write an ICC colour after the colour ("#cd853f icc-color(profile, 0.1, 0.5, 0.8)"):
  // the colour before it is the one drawn.
  const std::string lower = LowerAscii(std::string(text));
  const std::size_t icc = lower.find("icc-color(");
  if (icc != std::string::npos && icc > 0 && lower.back() == ')' && lower.find(')', icc) == lower.size() - 1) {
    if (!IsBlank(text[icc - 1])) return false;
    text = TrimmedView(text.substr(0, icc));
  }
  return ParseColorAlone(text, visible);
}

bool ParsePaint(const std::string& text, Paint* paint) {
  Paint parsed;
  if (LowerAscii(text) == "none") {
    parsed.none = true;
    *paint = parsed;
    return true;
  }
  if (OpensUrl(text)) {
    const std::size_t close = text.find(')');
    if (close == std::string::npos) return false;
    if (!ParseReference(text.substr(0, close + 1), &parsed.server, &parsed.serverElsewhere)) return false;
    // The fallback, drawn where the server is missing: none, or a colour.
    const std::string_view fallback = TrimmedView(std::string_view(text).substr(close + 1));
    bool visible = false;
    if (fallback.empty() || LowerAscii(std::string(fallback)) == "none") {
      parsed.noneWithoutServer = true;
    } else if (ParseColor(fallback, &visible)) {
      parsed.noneWithoutServer = !visible;
    } else {
      return false;
    }
    *paint = parsed;
    return true;
  }
  bool visible = false;
  if (!ParseColor(text, &visible)) return false;
  parsed.none = !visible;
  *paint = parsed;
  return true;
}

}  // namespace svg
}  // namespace hostsim
