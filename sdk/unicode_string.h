// A host Unicode string made from 8-bit text, released when it goes out of scope. Making or
// copying one raises ai::Error with the host's code. Calls go through the suite table's slot,
// so a string lives only inside a handler's frame.
#ifndef SDK_UNICODE_STRING_H
#define SDK_UNICODE_STRING_H

#include "host/types.h"

namespace ai {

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
