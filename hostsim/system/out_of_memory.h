// Running out of memory while doing something a person asked for: a bad_alloc that says what
// it was ("reading big.json"), so that the command's message can name it. Its text lives in
// the object itself: making it allocates nothing.
#ifndef HOSTSIM_SYSTEM_OUT_OF_MEMORY_H
#define HOSTSIM_SYSTEM_OUT_OF_MEMORY_H

#include <cstdio>
#include <new>
#include <string>

namespace hostsim {

class OutOfMemoryWhile : public std::bad_alloc {
 public:
  OutOfMemoryWhile(const char* doing, const std::string& what) {
    std::snprintf(text_, sizeof text_, "%s %s", doing, what.c_str());
  }
  // What was being done: "reading big.json".
  const char* what() const noexcept override { return text_; }

 private:
  char text_[512];
};

}  // namespace hostsim

#endif
