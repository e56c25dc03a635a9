// A host Unicode string made from 8-bit text, released when it goes out of scope. Making or
// copying one raises ai::Error with the host's code. Calls go through the suite that
// UnicodeStringSuiteInUse gives, so a string lives only inside the message that made it.
#ifndef SDK_UNICODE_STRING_H
#define SDK_UNICODE_STRING_H

#include "host/types.h"

struct UnicodeStringSuite;

namespace ai {

// The "AI Unicode String Suite" of the message that is running. The module that links these
// helpers defines it, from wherever it keeps its suites; null outside a message.
const UnicodeStringSuite* UnicodeStringSuiteInUse();

class UnicodeString {
 public:
  explicit UnicodeString(const char* text);
  UnicodeString(const UnicodeString& other);
  UnicodeString& operator=(const UnicodeString&) = delete;
  ~UnicodeString();

  UStringRef ref() const { return string_; }

 private:
  UStringRef string_ = nullptr;
};

}  // namespace ai

#endif
