#include "hostsim/svg/path_data.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace hostsim::svg {
namespace {

// The powers of ten as decimal literals (correctly rounded), as the real parser scales by them.
constexpr double kPowersOfTen[] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
    1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
    1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29,
    1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37, 1e38, 1e39,
    1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49,
    1e50, 1e51, 1e52, 1e53, 1e54, 1e55, 1e56, 1e57, 1e58, 1e59,
    1e60, 1e61, 1e62, 1e63, 1e64, 1e65, 1e66, 1e67, 1e68, 1e69,
    1e70, 1e71, 1e72, 1e73, 1e74, 1e75, 1e76, 1e77, 1e78, 1e79,
    1e80, 1e81, 1e82, 1e83, 1e84, 1e85, 1e86, 1e87, 1e88, 1e89,
    1e90, 1e91, 1e92, 1e93, 1e94, 1e95, 1e96, 1e97, 1e98, 1e99,
    1e100, 1e101, 1e102, 1e103, 1e104, 1e105, 1e106, 1e107, 1e108, 1e109,
    1e110, 1e111, 1e112, 1e113, 1e114, 1e115, 1e116, 1e117, 1e118, 1e119,
    1e120, 1e121, 1e122, 1e123, 1e124, 1e125, 1e126, 1e127, 1e128, 1e129,
    1e130, 1e131, 1e132, 1e133, 1e134, 1e135, 1e136, 1e137, 1e138, 1e139,
    1e140, 1e141, 1e142, 1e143, 1e144, 1e145, 1e146, 1e147, 1e148, 1e149,
    1e150, 1e151, 1e152, 1e153, 1e154, 1e155, 1e156, 1e157, 1e158, 1e159,
    1e160, 1e161, 1e162, 1e163, 1e164, 1e165, 1e166, 1e167, 1e168, 1e169,
    1e170, 1e171, 1e172, 1e173, 1e174, 1e175, 1e176, 1e177, 1e178, 1e179,
    1e180, 1e181, 1e182, 1e183, 1e184, 1e185, 1e186, 1e187, 1e188, 1e189,
    1e190, 1e191, 1e192, 1e193, 1e194, 1e195, 1e196, 1e197, 1e198, 1e199,
    1e200, 1e201, 1e202, 1e203, 1e204, 1e205, 1e206, 1e207, 1e208, 1e209,
    1e210, 1e211, 1e212, 1e213, 1e214, 1e215, 1e216, 1e217, 1e218, 1e219,
    1e220, 1e221, 1e222, 1e223, 1e224, 1e225, 1e226, 1e227, 1e228, 1e229,
    1e230, 1e231, 1e232, 1e233, 1e234, 1e235, 1e236, 1e237, 1e238, 1e239,
    1e240, 1e241, 1e242, 1e243, 1e244, 1e245, 1e246, 1e247, 1e248, 1e249,
    1e250, 1e251, 1e252, 1e253, 1e254, 1e255, 1e256, 1e257, 1e258, 1e259,
    1e260, 1e261, 1e262, 1e263, 1e264, 1e265, 1e266, 1e267, 1e268, 1e269,
    1e270, 1e271, 1e272, 1e273, 1e274, 1e275, 1e276, 1e277, 1e278, 1e279,
    1e280, 1e281, 1e282, 1e283, 1e284, 1e285, 1e286, 1e287, 1e288, 1e289,
    1e290, 1e291, 1e292, 1e293, 1e294, 1e295, 1e296, 1e297, 1e298, 1e299,
    1e300, 1e301, 1e302, 1e303, 1e304, 1e305, 1e306, 1e307, 1e308,
};
constexpr int kLargestPower = 308;
constexpr int kSmallestPower = -307;
// Digits of the integer part that go into the significand; the rest only scale it.
constexpr int kMostIntegerDigits = 17;

// Space, or tab, line feed, vertical tab, form feed and carriage return (9 to 13).
inline bool IsBlank(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= 4; }
inline unsigned DigitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }
inline bool IsDigit(char c) { return DigitOf(c) <= 9; }
inline bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// The significand times ten to the power, or false past the range that is read.
bool Scale(std::int64_t power, std::uint64_t significand, double* value) {
  if (power >= 0) {
    if (power > kLargestPower) return false;
    *value = static_cast<double>(significand) * kPowersOfTen[power];
    return true;
  }
  if (power < kSmallestPower) {
    double scaled = static_cast<double>((significand / 10) * 10);
    scaled += static_cast<double>(significand % 10);
    scaled /= kPowersOfTen[-kSmallestPower];
    power -= kSmallestPower;
    if (power < kSmallestPower) return false;
    *value = scaled / kPowersOfTen[-power];
    return true;
  }
  *value = static_cast<double>(significand) / kPowersOfTen[-power];
  return true;
}

// An exponent's digits after the e: a signed int, or false (nothing, or past its range).
bool ReadExponent(const char*& p, const char* end, std::int64_t* power) {
  const char* at = p;
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  if (at == end || !IsDigit(*at)) return false;
  std::int64_t magnitude = 0;
  const std::int64_t most = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  for (; at != end && IsDigit(*at); ++at) {
    magnitude = magnitude * 10 + DigitOf(*at);
    if (magnitude > most) return false;
  }
  *power = negative ? -magnitude : magnitude;
  p = at;
  return true;
}

// Past a number's sign, where it may have one.
inline const char* AfterSign(const char* p, const char* end, bool signedNumber, bool* negative) {
  if (signedNumber && p != end && (*p == '+' || *p == '-')) *negative = *p++ == '-';
  return p;
}

// The real parser's steps one by one, for any number (the long ones included).
std::size_t ParseNumberStepByStep(std::string_view text, bool signedNumber, double* value) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  bool negative = false;
  const char* p = AfterSign(begin, end, signedNumber, &negative);

  // The integer part: its first digits (leading zeros included) into the significand.
  std::uint64_t significand = 0;
  int integerDigits = 0;
  while (p != end && *p == '0' && integerDigits < kMostIntegerDigits) {
    ++p;
    ++integerDigits;
  }
  while (integerDigits < kMostIntegerDigits && p != end && IsDigit(*p)) {
    significand = significand * 10 + DigitOf(*p++);
    ++integerDigits;
  }
  const bool gotInteger = integerDigits > 0;
  int excessDigits = 0;
  if (gotInteger) {
    for (; p != end && IsDigit(*p); ++p) ++excessDigits;
  }

  int fractionDigits = 0;
  if (p != end && *p == '.') {
    ++p;
    if (excessDigits != 0) {
      // A long integer part leaves its fraction out of the value.
      while (p != end && IsDigit(*p)) ++p;
    } else {
      constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
      for (; p != end && IsDigit(*p); ++p, ++fractionDigits) {
        const unsigned digit = DigitOf(*p);
        // The fraction's digits go into the significand while it holds them; the rest are
        // passed over.
        if (significand > kMost / 10 || significand * 10 > kMost - digit) break;
        significand = significand * 10 + digit;
      }
      // No trailing dot, and no dot alone.
      if (fractionDigits == 0) return 0;
      while (p != end && IsDigit(*p)) ++p;
    }
  } else if (!gotInteger) {
    return 0;
  }
  const char* const beforeExponent = p;
  bool exponent = false;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    exponent = true;
  }

  double magnitude = 0;
  std::int64_t power = 0;
  if (exponent && ReadExponent(p, end, &power)) {
    if (!Scale(power + excessDigits - fractionDigits, significand, &magnitude)) return 0;
  } else if (exponent) {
    // An e without digits is not part of the number.
    p = beforeExponent;
    Scale(-fractionDigits, significand, &magnitude);
  } else if (fractionDigits != 0) {
    Scale(-fractionDigits, significand, &magnitude);
  } else if (excessDigits != 0) {
    if (!Scale(excessDigits, significand, &magnitude)) return 0;
  } else {
    magnitude = static_cast<double>(significand);
  }
  *value = negative ? -magnitude : magnitude;
  return static_cast<std::size_t>(p - begin);
}

// Numbers of at most 17 integer digits and 19 in all, nearly all numbers: every digit goes
// into the significand, as the real parser's steps take them too, without the checks they need
// for longer ones.
std::size_t ParseNumber(std::string_view text, bool signedNumber, double* value) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  bool negative = false;
  const char* p = AfterSign(begin, end, signedNumber, &negative);
  std::uint64_t significand = 0;
  const char* const integer = p;
  for (; p != end && IsDigit(*p); ++p) significand = significand * 10 + DigitOf(*p);
  const std::ptrdiff_t integerDigits = p - integer;
  std::ptrdiff_t fractionDigits = 0;
  if (p != end && *p == '.') {
    const char* const fraction = ++p;
    for (; p != end && IsDigit(*p); ++p) significand = significand * 10 + DigitOf(*p);
    fractionDigits = p - fraction;
    // No trailing dot, and no dot alone.
    if (fractionDigits == 0 && integerDigits <= kMostIntegerDigits) return 0;
  } else if (integerDigits == 0) {
    return 0;
  }
  if (integerDigits > kMostIntegerDigits || integerDigits + fractionDigits > 19) {
    return ParseNumberStepByStep(text, signedNumber, value);
  }
  double magnitude = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* exponent = p + 1;
    std::int64_t power = 0;
    if (ReadExponent(exponent, end, &power)) {
      if (!Scale(power - fractionDigits, significand, &magnitude)) return 0;
      p = exponent;
    } else {
      // An e without digits is not part of the number.
      Scale(-fractionDigits, significand, &magnitude);
    }
  } else if (fractionDigits != 0) {
    magnitude = static_cast<double>(significand) / kPowersOfTen[fractionDigits];
  } else {
    magnitude = static_cast<double>(significand);
  }
  *value = negative ? -magnitude : magnitude;
  return static_cast<std::size_t>(p - begin);
}

class Reader {
 public:
  Reader(std::string_view text, PathDataEvents& events)
      : p_(text.data()), end_(text.data() + text.size()), events_(events) {}

  bool Read() {
    SkipBlanks();
    if (p_ == end_) return true;
    if (*p_ != 'M' && *p_ != 'm') return false;
    while (true) {
      SkipBlanks();
      if (p_ == end_) return true;
      const char command = *p_++;
      if (!Command(command)) return false;
    }
  }

  // Where reading stopped: after Read() failed, the first character that does not fit (the
  // text's end when the data ends too early).
  std::size_t Offset(std::string_view text) const { return static_cast<std::size_t>(p_ - text.data()); }

 private:
  void SkipBlanks() {
    while (p_ != end_ && IsBlank(*p_)) ++p_;
  }
  bool Number(bool signedNumber, double* value) {
    SkipBlanks();
    const std::size_t length = ParseNumber(std::string_view(p_, static_cast<std::size_t>(end_ - p_)), signedNumber, value);
    p_ += length;
    return length > 0;
  }
  void OptionalComma() {
    SkipBlanks();
    if (p_ != end_ && *p_ == ',') ++p_;
  }
  bool Flag(bool* flag) {
    SkipBlanks();
    if (p_ == end_ || (*p_ != '0' && *p_ != '1')) return false;
    *flag = *p_++ == '1';
    return true;
  }
  // Numbers of a group, a comma allowed between each two.
  bool Numbers(double* values, int count) {
    for (int i = 0; i < count; ++i) {
      if (i > 0) OptionalComma();
      if (!Number(true, &values[i])) return false;
    }
    return true;
  }
  // After an argument group: whether another one follows. A comma promises one; so does
  // anything a number may begin with (and a group that then fails fails the data).
  bool AnotherGroup() {
    SkipBlanks();
    if (p_ == end_) return false;
    if (*p_ == ',') {
      ++p_;
      return true;
    }
    const char c = *p_;
    return IsDigit(c) || c == '.' || c == '-' || c == '+';
  }

  // Argument groups of `count` numbers each, as many as follow one another; `give` hands each
  // group to the events.
  template <class Give>
  bool Groups(int count, Give give) {
    double v[6];
    do {
      if (!Numbers(v, count)) return false;
      give(v);
    } while (AnotherGroup());
    return true;
  }

  bool Arc(bool relative) {
    double v[5];
    do {
      bool largeArc = false;
      bool sweep = false;
      if (!Number(false, &v[0])) return false;
      OptionalComma();
      if (!Number(false, &v[1])) return false;
      OptionalComma();
      if (!Number(true, &v[2])) return false;
      OptionalComma();
      if (!Flag(&largeArc)) return false;
      OptionalComma();
      if (!Flag(&sweep)) return false;
      OptionalComma();
      if (!Numbers(&v[3], 2)) return false;
      events_.ArcTo(v[0], v[1], v[2], largeArc, sweep, v[3], v[4], relative);
    } while (AnotherGroup());
    return true;
  }

  bool Command(char command) {
    const bool relative = command >= 'a';
    const auto lines = [&](const double* v) { events_.LineTo(v[0], v[1], relative); };
    switch (command) {
      case 'M':
      case 'm': {
        double v[2];
        if (!Numbers(v, 2)) return false;
        events_.MoveTo(v[0], v[1], relative);
        // Pairs after a moveto are linetos.
        return !AnotherGroup() || Groups(2, lines);
      }
      case 'L':
      case 'l':
        return Groups(2, lines);
      case 'H':
      case 'h':
      case 'V':
      case 'v': {
        const bool horizontal = command == 'H' || command == 'h';
        return Groups(1, [&](const double* v) { events_.LineAlong(v[0], horizontal, relative); });
      }
      case 'C':
      case 'c':
        return Groups(6, [&](const double* v) { events_.CubicTo(v[0], v[1], v[2], v[3], v[4], v[5], relative); });
      case 'S':
      case 's':
        return Groups(4, [&](const double* v) { events_.SmoothCubicTo(v[0], v[1], v[2], v[3], relative); });
      case 'Q':
      case 'q':
        return Groups(4, [&](const double* v) { events_.QuadraticTo(v[0], v[1], v[2], v[3], relative); });
      case 'T':
      case 't':
        return Groups(2, [&](const double* v) { events_.SmoothQuadraticTo(v[0], v[1], relative); });
      case 'A':
      case 'a':
        return Arc(relative);
      case 'Z':
      case 'z':
        events_.ClosePath();
        return true;
      default:
        --p_;
        return false;
    }
  }

  const char* p_;
  const char* const end_;
  PathDataEvents& events_;
};

class NoEvents final : public PathDataEvents {
 public:
  void MoveTo(double, double, bool) override {}
  void LineTo(double, double, bool) override {}
  void LineAlong(double, bool, bool) override {}
  void CubicTo(double, double, double, double, double, double, bool) override {}
  void SmoothCubicTo(double, double, double, double, bool) override {}
  void QuadraticTo(double, double, double, double, bool) override {}
  void SmoothQuadraticTo(double, double, bool) override {}
  void ArcTo(double, double, double, bool, bool, double, double, bool) override {}
  void ClosePath() override {}
};

// How much of the data a message quotes on either side of the fault.
constexpr std::size_t kQuotedBefore = 30;
constexpr std::size_t kQuotedAfter = 20;

}  // namespace

std::string PathDataFault(std::string_view text) {
  NoEvents none;
  Reader reader(text, none);
  if (reader.Read()) return "";
  const std::size_t at = reader.Offset(text);
  const std::size_t from = at > kQuotedBefore ? at - kQuotedBefore : 0;
  std::string quoted = (from > 0 ? "..." : "") + std::string(text.substr(from, at - from + kQuotedAfter)) +
                       (at + kQuotedAfter < text.size() ? "..." : "");
  // Line breaks and other control characters of the data kept out of the message's line.
  for (char& c : quoted) {
    if (IsControl(c)) c = ' ';
  }
  if (at >= text.size()) return "at its end, which comes too early: \"" + quoted + "\"";
  char character[16];
  if (IsControl(text[at]) || static_cast<unsigned char>(text[at]) >= 0x80) {
    std::snprintf(character, sizeof character, "byte 0x%02X", static_cast<unsigned>(static_cast<unsigned char>(text[at])));
  } else {
    std::snprintf(character, sizeof character, "'%c'", text[at]);
  }
  return "at character " + std::to_string(at + 1) + " of " + std::to_string(text.size()) + " (" + character +
         "): \"" + quoted + "\"";
}

std::size_t ParsePathNumber(std::string_view text, bool signedNumber, double* value) {
  return ParseNumber(text, signedNumber, value);
}

bool ParsePathData(std::string_view text, PathDataEvents& events) { return Reader(text, events).Read(); }

}  // namespace hostsim::svg
