#include "hostsim/svg/font_properties.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "hostsim/svg/css.h"

namespace hostsim {
namespace svg {

namespace {

// A CSS pixel in each absolute unit (96 px to the inch).
struct NamedUnit {
  const char* name;
  double pixels;
};
const NamedUnit kAbsoluteUnits[] = {
    {"px", 1.0}, {"pt", 96.0 / 72.0}, {"pc", 16.0}, {"in", 96.0}, {"cm", 96.0 / 2.54}, {"mm", 96.0 / 25.4},
    {"q", 96.0 / 101.6},
};

// The absolute size keywords, xx-small to xx-large, around a medium of 12 px.
struct NamedSize {
  const char* name;
  double pixels;
};
const NamedSize kSizeKeywords[] = {
    {"xx-small", 6.0}, {"x-small", 8.0}, {"small", 10.0}, {"medium", kMediumFontSizePx},
    {"large", 14.0},   {"x-large", 18.0}, {"xx-large", 24.0},
};
// "larger" and "smaller" step by this factor.
constexpr double kRelativeSizeStep = 1.2;

const char* const kStretchKeywords[] = {"ultra-condensed", "extra-condensed", "condensed",
                                        "semi-condensed",  "normal",          "semi-expanded",
                                        "expanded",        "extra-expanded",  "ultra-expanded"};
// The width each stretch keyword stands for, in percent of normal.
const double kStretchPercents[] = {50, 62.5, 75, 87.5, 100, 112.5, 125, 150, 200};

const char* const kGenericFamilies[] = {"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"};

// A number and its unit ("" when none); false when the text does not start with a finite number.
bool SplitNumber(const std::string& text, double* number, std::string* unit) {
  const char* begin = text.c_str();
  char* end = nullptr;
  *number = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(*number)) return false;
  // strtod takes hexadecimal numbers, infinity and nan, which CSS does not.
  for (const char* at = begin; at < end; ++at) {
    if (std::isalpha(static_cast<unsigned char>(*at)) && *at != 'e' && *at != 'E') return false;
  }
  *unit = LowerAscii(end);
  return true;
}

}  // namespace

bool ParseCssLength(const std::string& text, double emPx, double percentOfPx, double* out) {
  double number = 0;
  std::string unit;
  if (!SplitNumber(text, &number, &unit)) return false;
  if (unit.empty()) {
    *out = number;
    return true;
  }
  if (unit == "em" || unit == "rem") {
    *out = number * emPx;
    return true;
  }
  if (unit == "ex") {
    *out = number * emPx * 0.5;
    return true;
  }
  if (unit == "%") {
    *out = number * percentOfPx / 100.0;
    return true;
  }
  for (const NamedUnit& named : kAbsoluteUnits) {
    if (unit == named.name) {
      *out = number * named.pixels;
      return true;
    }
  }
  return false;
}

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

}  // namespace

bool ParseFontFamily(const std::string& value, std::string* out) {
  if (FontFamilies(value).empty()) return false;
  *out = value;
  return true;
}

bool ParseFontSize(const std::string& value, double parentSizePx, double* out) {
  const std::string lower = LowerAscii(value);
  for (const NamedSize& named : kSizeKeywords) {
    if (lower == named.name) {
      *out = named.pixels;
      return true;
    }
  }
  if (lower == "larger" || lower == "smaller") {
    *out = lower == "larger" ? parentSizePx * kRelativeSizeStep : parentSizePx / kRelativeSizeStep;
    return true;
  }
  double size = 0;
  if (!ParseCssLength(lower, parentSizePx, parentSizePx, &size) || size < 0) return false;
  *out = size;
  return true;
}

bool ParseFontWeight(const std::string& value, int parentWeight, int* out) {
  const std::string lower = LowerAscii(value);
  if (lower == "normal") {
    *out = 400;
  } else if (lower == "bold") {
    *out = 700;
  } else if (lower == "bolder") {
    // The relative weights as CSS tabulates them.
    *out = parentWeight < 350 ? 400 : parentWeight < 550 ? 700 : 900;
  } else if (lower == "lighter") {
    *out = parentWeight < 550 ? 100 : parentWeight < 750 ? 400 : 700;
  } else {
    double number = 0;
    std::string unit;
    if (!SplitNumber(lower, &number, &unit) || !unit.empty() || number < 1 || number > 1000) return false;
    *out = static_cast<int>(std::lround(number));
  }
  return true;
}

bool ParseFontStyle(const std::string& value, FontSlant* out) {
  const std::string lower = LowerAscii(value);
  if (lower == "normal") {
    *out = FontSlant::kNormal;
  } else if (lower == "italic") {
    *out = FontSlant::kItalic;
  } else if (lower.compare(0, 7, "oblique") == 0) {  // an angle after it is not weighed
    *out = FontSlant::kOblique;
  } else {
    return false;
  }
  return true;
}

bool ParseFontStretch(const std::string& value, int* out) {
  const std::string lower = LowerAscii(value);
  for (int i = 0; i < 9; ++i) {
    if (lower == kStretchKeywords[i]) {
      *out = i;
      return true;
    }
  }
  double number = 0;
  std::string unit;
  if (!SplitNumber(lower, &number, &unit) || unit != "%" || number < 0) return false;
  // The nearest keyword's width.
  int nearest = 0;
  for (int i = 1; i < 9; ++i) {
    if (std::fabs(kStretchPercents[i] - number) < std::fabs(kStretchPercents[nearest] - number)) nearest = i;
  }
  *out = nearest;
  return true;
}

const char* FontStyleKeyword(FontSlant slant) {
  switch (slant) {
    case FontSlant::kNormal:
      return "normal";
    case FontSlant::kOblique:
      return "oblique";
    case FontSlant::kItalic:
      return "italic";
  }
  return "normal";
}

const char* FontStretchKeyword(int stretch) { return kStretchKeywords[std::clamp(stretch, 0, 8)]; }

bool ParseTextAnchor(const std::string& value, TextAnchor* out) {
  const std::string lower = LowerAscii(value);
  if (lower == "start") {
    *out = TextAnchor::kStart;
  } else if (lower == "middle") {
    *out = TextAnchor::kMiddle;
  } else if (lower == "end") {
    *out = TextAnchor::kEnd;
  } else {
    return false;
  }
  return true;
}

bool ParseSpacing(const std::string& value, double fontSizePx, double* out) {
  if (LowerAscii(value) == "normal") {
    *out = 0.0;
    return true;
  }
  // A percentage of letter-spacing or word-spacing is of the font size, as the editors take it.
  return ParseCssLength(value, fontSizePx, fontSizePx, out);
}

bool ParseFontShorthand(const std::string& value, const TextStyle& parent, TextStyle* out) {
  // The size is the first word that is one; the family list is all that follows it.
  const std::vector<std::string> words = Words(value);
  TextStyle set = *out;
  set.fontStyle = FontSlant::kNormal;
  set.fontWeight = 400;
  set.fontStretch = 4;
  std::size_t at = 0;
  for (; at < words.size(); ++at) {
    const std::string word = LowerAscii(words[at]);
    const std::string size = word.substr(0, word.find('/'));
    // A bare number before the size is a weight: the size needs its unit here.
    if (word == "normal" || word == "small-caps") continue;
    if (ParseFontStyle(word, &set.fontStyle)) continue;
    // Only the stretch keywords belong in the shorthand: a percentage there is the size.
    if (word.back() != '%' && ParseFontStretch(word, &set.fontStretch)) continue;
    if (ParseFontWeight(word, parent.fontWeight, &set.fontWeight)) continue;
    if (ParseFontSize(size, parent.fontSizePx, &set.fontSizePx)) break;
    return false;
  }
  if (at >= words.size()) return false;
  // The family list after the size and its line height, with the blanks it was written with.
  std::size_t position = 0;
  for (std::size_t i = 0; i <= at; ++i) {
    position = value.find(words[i], position) + words[i].size();
  }
  const std::string family = TrimmedCss(value.substr(position));
  // A line height written apart from the size: "12px / 1.2 serif".
  std::string rest = family;
  if (!rest.empty() && rest[0] == '/') {
    const std::vector<std::string> after = Words(rest.substr(1));
    if (after.empty()) return false;
    rest = TrimmedCss(rest.substr(rest.find(after[0]) + after[0].size()));
  }
  if (!ParseFontFamily(rest, &set.fontFamily)) return false;
  *out = set;
  return true;
}

std::vector<std::string> FontFamilies(const std::string& list) {
  std::vector<std::string> families;
  std::string current;
  char quote = 0;
  const auto finish = [&] {
    const std::string family = TrimmedCss(current);
    if (!family.empty()) families.push_back(family);
    current.clear();
  };
  for (char c : list) {
    if (quote != 0) {
      if (c == quote) {
        quote = 0;
      } else {
        current += c;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ',') {
      finish();
    } else {
      current += c;
    }
  }
  finish();
  return families;
}

bool IsGenericFamily(const std::string& family) {
  const std::string lower = LowerAscii(family);
  for (const char* generic : kGenericFamilies) {
    if (lower == generic) return true;
  }
  return false;
}

}  // namespace svg
}  // namespace hostsim
