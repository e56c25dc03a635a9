// The bracket every served suite entry runs in: the call is recorded with its arguments, an
// injected fault is reported, and the result is recorded on the way out; when the entry's work
// ends in an exception instead, the record says so (the entry's guard, guarded_entry.h, then
// catches it).
#ifndef HOSTSIM_CORE_ENTRY_CALL_H
#define HOSTSIM_CORE_ENTRY_CALL_H

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

#include "hostsim/core/call_log.h"
#include "hostsim/core/entry_id.h"

namespace hostsim {

// Ends the program with a message: a suite entry was called with no host running.
[[noreturn]] void NoHostRunning();

inline CallLog& CurrentCallLog() {
  if (gRunningCallLog == nullptr) NoHostRunning();
  return *gRunningCallLog;
}

class EntryCall {
 public:
  template <typename... Values>
  EntryCall(const char* suite, int entry, const char* name, const CallArgs<Values...>& args)
      : log_(CurrentCallLog()),
        suite_(suite),
        entry_(entry),
        name_(name),
        fault_(log_.Enter(suite, entry, name, args, &index_)) {}
  template <typename... Values>
  EntryCall(const EntryId& entry, const CallArgs<Values...>& args)
      : EntryCall(entry.suite, entry.index, entry.name, args) {}
  EntryCall(const EntryCall&) = delete;
  EntryCall& operator=(const EntryCall&) = delete;
  // Every entry leaves through Return() or ReturnNothing() as its last step: a call that ends
  // without having left is unwinding out of its work. (A call made from a destructor while
  // another exception unwinds leaves as usual and is not marked.) Asking the run-time how many
  // exceptions are in flight costs a call into it, so it is asked only then.
  ~EntryCall() {
    if (!left_ && std::uncaught_exceptions() > 0) log_.NoteThrown(index_, suite_, entry_, name_);
  }

  // An injected fault: the entry gives fault_code() (or null/zero when direct) and does nothing.
  bool failed() const { return fault_.active; }
  Err fault_code() const { return fault_.code; }
  bool null_value() const { return fault_.nullValue; }
  // An injected count: the entry gives 0 and hands out given_count() as its count.
  bool gives_count() const { return fault_.active && fault_.givesCount; }
  long long given_count() const { return fault_.count; }

  template <typename T>
  T Return(T value) {
    log_.Leave(index_, AsNumber(value));
    left_ = true;
    return value;
  }
  void ReturnNothing() {
    log_.Leave(index_, 0);
    left_ = true;
  }

 private:
  template <typename T>
  static long long AsNumber(T value) {
    if constexpr (std::is_pointer_v<T>) {
      return static_cast<long long>(reinterpret_cast<std::intptr_t>(value));
    } else {
      return static_cast<long long>(value);
    }
  }

  // The running host's, looked up once for the call.
  CallLog& log_;
  const char* suite_;
  int entry_;
  const char* name_;
  std::size_t index_ = 0;
  bool left_ = false;
  Fault fault_;
};

}  // namespace hostsim

#endif
