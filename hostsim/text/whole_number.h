// Whole numbers read from text that a person gave (an option's value, a typed field, a word of
// the command line): all of the text or nothing, within the bounds the caller sets, and a
// message that says what was wrong.
#ifndef HOSTSIM_TEXT_WHOLE_NUMBER_H
#define HOSTSIM_TEXT_WHOLE_NUMBER_H

#include <charconv>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace hostsim {

// An optional '-' and one or more decimal digits, and nothing else: no blanks, no '+', no "0x".
bool LooksLikeWholeNumber(std::string_view text);

// The messages ReadWholeNumber gives: "\"5abc\" is not a whole number", "-1 is outside 0 to 9".
std::string NotAWholeNumberMessage(std::string_view text);
std::string OutsideBoundsMessage(std::string_view text, const std::string& lowest, const std::string& highest);

// Reads the whole of `text` as a decimal number from `lowest` to `highest`. On anything else
// (blanks, a suffix, an empty text, a number past the bounds or past what Number holds) gives
// false with one of the messages above in `error` (unless it is null), and leaves `*value`
// alone.
template <typename Number>
bool ReadWholeNumber(std::string_view text, Number lowest, Number highest, Number* value, std::string* error) {
  if (!LooksLikeWholeNumber(text)) {
    if (error != nullptr) *error = NotAWholeNumberMessage(text);
    return false;
  }
  Number read{};
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, read);
  // A '-' before an unsigned type's digits, or more digits than the type holds.
  if (result.ec != std::errc() || result.ptr != end || read < lowest || read > highest) {
    if (error != nullptr) *error = OutsideBoundsMessage(text, std::to_string(lowest), std::to_string(highest));
    return false;
  }
  *value = read;
  return true;
}

// The same over every value Number holds.
template <typename Number>
bool ReadWholeNumber(std::string_view text, Number* value, std::string* error = nullptr) {
  return ReadWholeNumber(text, std::numeric_limits<Number>::min(), std::numeric_limits<Number>::max(), value, error);
}

}  // namespace hostsim

#endif
