// The exception that the SDK's helper classes raise for a host error, carrying its code.
#ifndef SDK_AI_ERROR_H
#define SDK_AI_ERROR_H

#include <exception>

#include "host/types.h"

namespace ai {

class Error : public std::exception {
 public:
  explicit Error(Err code) noexcept : code_(code) {}
  Err code() const noexcept { return code_; }
  const char* what() const noexcept override { return "host error"; }

 private:
  Err code_;
};

// Raises ai::Error when a host call failed.
inline void Check(Err code) {
  if (code != 0) throw Error(code);
}

}  // namespace ai

#endif
