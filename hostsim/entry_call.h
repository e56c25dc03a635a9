// The bracket every served suite entry runs in: the call is recorded with its arguments, an
// injected fault is reported, and the result is recorded on the way out.
#ifndef HOSTSIM_ENTRY_CALL_H
#define HOSTSIM_ENTRY_CALL_H

#include <cstdint>
#include <string>
#include <type_traits>

#include "hostsim/call_log.h"

namespace hostsim {

CallLog& CurrentCallLog();

class EntryCall {
 public:
  EntryCall(const char* suite, int entry, const char* name, std::string args)
      : fault_(CurrentCallLog().Enter(suite, entry, name, std::move(args), &index_)) {}

  // An injected fault: the entry gives fault_code() (or null/zero when direct) and does nothing.
  bool failed() const { return fault_.active; }
  Err fault_code() const { return fault_.code; }
  bool null_value() const { return fault_.nullValue; }

  template <typename T>
  T Return(T value) {
    CurrentCallLog().Leave(index_, AsNumber(value));
    return value;
  }
  void ReturnNothing() { CurrentCallLog().Leave(index_, 0); }

 private:
  template <typename T>
  static long long AsNumber(T value) {
    if constexpr (std::is_pointer_v<T>) {
      return static_cast<long long>(reinterpret_cast<std::intptr_t>(value));
    } else {
      return static_cast<long long>(value);
    }
  }

  std::size_t index_ = 0;
  Fault fault_;
};

}  // namespace hostsim

#endif
