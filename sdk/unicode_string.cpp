/*
 * Makes, copies and destroys host strings through unicodeStringSuite; each copy gets its own
 * destroy.
 */
#include "sdk/unicode_string.h"

#include <cstring>

#include "sdk/ai_error.h"
#include "shell/plugin.h"

namespace ai {

namespace {
constexpr int32_t kPlatformEncoding = 0;
}  // namespace

UnicodeString::UnicodeString(const char* text) {
  // The length leaves out the closing zero: "Print" is passed as 5.
  Check(unicodeStringSuite->initialize(&string_, text, static_cast<int32_t>(std::strlen(text)),
                                       kPlatformEncoding));
}

UnicodeString::UnicodeString(const UnicodeString& other) {
  Check(unicodeStringSuite->copy(&string_, other.string_));
}

UnicodeString::~UnicodeString() {
  if (string_ != nullptr) unicodeStringSuite->destroy(string_);
}

}  // namespace ai
