// The record of every host call the module makes, and fault injection: any entry of any
// suite, or the Nth call, can be made to fail, or to throw inside its work.
#ifndef HOSTSIM_CORE_CALL_LOG_H
#define HOSTSIM_CORE_CALL_LOG_H

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "host/types.h"

namespace hostsim {

struct EntryId;  // an entry by name: hostsim/core/entry_id.h

struct HostCall {
  std::string suite;   // the suite's name; "basic" for the basic suite
  int entry = 0;       // index in the suite's table
  std::string name;    // the entry's role
  std::string args;    // the arguments as text
  long long result = 0;
  bool faulted = false;
  bool threw = false;  // its work ended in an exception, which the entry's guard caught
};

// An exception that a call's work throws instead of answering: what a host whose memory runs
// out meets inside an entry. The guard around every served entry must catch it.
enum class ThrownFault {
  kNone,
  kBadAlloc,      // std::bad_alloc
  kRuntimeError,  // a standard exception of another kind
  kNonStandard,   // something that is no std::exception at all
};

// Which calls fail, and how. Empty suite: any suite; entry -1: any entry; callNumber (from 1)
// picks one call of the whole run; occurrence (from 1) picks the k-th call that matches.
struct FaultRule {
  std::string suite;
  int entry = -1;
  std::size_t callNumber = 0;
  int occurrence = 0;
  Err code = 0;             // what an entry that returns an error code gives
  bool nullValue = false;   // entries that return a value directly give null or zero
  // Set: an entry that hands out a count gives 0 and this count instead, whatever it is
  // (a count below zero, as a damaged document would give).
  bool givesCount = false;
  long long count = 0;
  // Set: the call throws this instead (code and nullValue are then not used), right after it
  // is recorded, or while it is being recorded, as a log that cannot grow would throw.
  ThrownFault thrown = ThrownFault::kNone;
  bool thrownWhileRecording = false;
};

// A rule for every call of one entry; the caller adds how they fail.
FaultRule FaultOn(const EntryId& entry);

// The entry whose work an exception ended last. The names are the entries' own literals,
// which live as long as the program: noting them allocates nothing.
struct ThrowingEntry {
  const char* suite = nullptr;
  int entry = -1;
  const char* name = nullptr;
};

struct Fault {
  bool active = false;
  Err code = 0;
  bool nullValue = false;
  bool givesCount = false;
  long long count = 0;
};

class CallLog {
 public:
  // A call is entered and left on every suite entry; with no fault rules and no records kept,
  // as on a long run, that is a count and nothing else, right here.
  // The arguments (a CallArgs) are formatted only past that point.
  template <typename Arguments>
  Fault Enter(const char* suite, int entry, const char* name, const Arguments& args, std::size_t* index) {
    if (rules_.empty() && !keep_records_) {
      ++call_count_;
      *index = static_cast<std::size_t>(-1);
      return Fault{};
    }
    return EnterRuled(suite, entry, name, args.Text(), index);
  }
  void Leave(std::size_t index, long long result) {
    if (index < calls_.size()) calls_[index].result = result;
  }
  // The call's work ended in an exception (the record of `index`, if kept, says so).
  void NoteThrown(std::size_t index, const char* suite, int entry, const char* name) noexcept;
  // An entry's guard caught an exception: counted, so that it is known even when it came
  // before the call was recorded.
  void NoteCaughtException(bool outOfMemory) noexcept;

  void AddFault(const FaultRule& rule);
  void ClearFaults();

  // Runs `probe` once, as the next call of that suite entry begins (before its work and any
  // fault): for a check of what the module has done by the time it makes that call.
  void ProbeNextCall(const EntryId& entry, std::function<void()> probe);

  // Calls are always counted; keeping their records can be switched off for long runs.
  void set_keep_records(bool keep) { keep_records_ = keep; }
  bool keep_records() const { return keep_records_; }
  void Clear();

  const std::vector<HostCall>& calls() const { return calls_; }
  std::size_t call_count() const { return call_count_; }
  std::size_t faults_fired() const { return faults_fired_; }
  std::size_t caught_out_of_memory() const { return caught_out_of_memory_; }
  std::size_t caught_other_exceptions() const { return caught_other_exceptions_; }
  const ThrowingEntry& last_throwing_entry() const { return last_throwing_entry_; }

  // The calls of one suite entry, in order.
  std::vector<HostCall> CallsOf(const EntryId& entry) const;
  std::size_t CountOf(const EntryId& entry) const;
  // "suite#entry name(args) -> result", one per line.
  std::string Dump() const;

 private:
  Fault EnterRuled(const char* suite, int entry, const char* name, std::string args, std::size_t* index);

  struct ActiveRule {
    FaultRule rule;
    int matched = 0;
  };
  std::vector<HostCall> calls_;
  std::vector<ActiveRule> rules_;
  std::string probe_suite_;
  int probe_entry_ = -1;
  std::function<void()> probe_;
  std::size_t call_count_ = 0;
  std::size_t faults_fired_ = 0;
  std::size_t caught_out_of_memory_ = 0;
  std::size_t caught_other_exceptions_ = 0;
  ThrowingEntry last_throwing_entry_;
  bool keep_records_ = true;
};

// Argument text: pointers in hex or "null", strings quoted, numbers as they are.
inline void AppendArg(std::ostringstream& out, const char* text) {
  if (text == nullptr) out << "null"; else out << '"' << text << '"';
}
template <typename Value>
void AppendArg(std::ostringstream& out, Value value) {
  if constexpr (std::is_pointer_v<Value>) {
    if (value == nullptr) out << "null"; else out << static_cast<const void*>(value);
  } else if constexpr (std::is_floating_point_v<Value>) {
    out << value;
  } else {
    out << static_cast<long long>(value);
  }
}

// False while the running host keeps no call records: the arguments are then not formatted.
// The running host's call log, null while no host runs (the host sets it as it begins and
// ends): every suite entry looks it up, so it is found here without a call.
extern CallLog* gRunningCallLog;

inline bool KeepingCallRecords() { return gRunningCallLog == nullptr || gRunningCallLog->keep_records(); }

// A call's arguments as given: formatted (Text()) only when the call is recorded, so that a
// call that is only counted neither formats nor builds a string.
template <typename... Values>
class CallArgs {
 public:
  explicit CallArgs(const Values&... values) : values_(values...) {}
  std::string Text() const {
    if (!KeepingCallRecords()) return std::string();
    std::ostringstream out;
    const char* separator = "";
    std::apply([&](const Values&... values) { ((out << separator, AppendArg(out, values), separator = ", "), ...); },
               values_);
    return out.str();
  }

 private:
  std::tuple<Values...> values_;
};

template <typename... Values>
CallArgs<std::decay_t<const Values>...> Args(const Values&... values) {
  return CallArgs<std::decay_t<const Values>...>(values...);
}

}  // namespace hostsim

#endif
