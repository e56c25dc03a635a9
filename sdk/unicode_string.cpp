/*
 * Makes, copies and destroys host strings through the suite in use, so that suite must be there at
 * destruction too. When making or copying raises, the object never existed and its destructor does
 * not run.
 */
#include "sdk/unicode_string.h"

#include <cstring>

#include "host/unicode_string_suite.h"
#include "sdk/ai_error.h"

namespace ai {

namespace {
constexpr int32_t kPlatformEncoding = 0;
}  // namespace

UnicodeString::UnicodeString(const char* text) {
  Check(UnicodeStringSuiteInUse()->initialize(&string_, text, static_cast<int32_t>(std::strlen(text)),
                                              kPlatformEncoding));
}

UnicodeString::UnicodeString(const UnicodeString& other) {
  Check(UnicodeStringSuiteInUse()->copy(&string_, other.string_));
}

UnicodeString::~UnicodeString() {
  if (string_ != nullptr) UnicodeStringSuiteInUse()->destroy(string_);
}

}  // namespace ai
