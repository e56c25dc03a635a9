#include "hostsim/core/call_log.h"

#include <new>
#include <stdexcept>

#include "hostsim/core/entry_id.h"

namespace hostsim {

namespace {

// Throws what a rule asks for; called only for a rule that throws (not kNone).
[[noreturn]] void Throw(ThrownFault thrown) {
  if (thrown == ThrownFault::kBadAlloc) throw std::bad_alloc();
  if (thrown == ThrownFault::kRuntimeError) throw std::runtime_error("an exception injected into a host call");
  throw 42;  // kNonStandard: no std::exception at all
}

}  // namespace

Fault CallLog::EnterRuled(const char* suite, int entry, const char* name, std::string args,
                          std::size_t* index) {
  ++call_count_;
  if (probe_ && entry == probe_entry_ && probe_suite_ == suite) {
    const std::function<void()> probe = std::move(probe_);
    probe_ = nullptr;
    probe();
  }
  const FaultRule* firing = nullptr;
  for (ActiveRule& active : rules_) {
    const FaultRule& rule = active.rule;
    if (rule.callNumber != 0) {
      if (rule.callNumber != call_count_) continue;
    } else {
      if (!rule.suite.empty() && rule.suite != suite) continue;
      if (rule.entry >= 0 && rule.entry != entry) continue;
      ++active.matched;
      if (rule.occurrence != 0 && active.matched != rule.occurrence) continue;
    }
    if (firing == nullptr) firing = &rule;
  }
  Fault fault;
  ThrownFault thrown = ThrownFault::kNone;
  bool thrownWhileRecording = false;
  if (firing != nullptr) {
    ++faults_fired_;
    fault.active = true;
    fault.code = firing->code;
    fault.nullValue = firing->nullValue;
    fault.givesCount = firing->givesCount;
    fault.count = firing->count;
    thrown = firing->thrown;
    thrownWhileRecording = firing->thrownWhileRecording;
  }
  *index = static_cast<std::size_t>(-1);
  if (thrown != ThrownFault::kNone && thrownWhileRecording) {
    NoteThrown(*index, suite, entry, name);
    Throw(thrown);
  }
  if (keep_records_) {
    calls_.push_back(HostCall{suite, entry, name, std::move(args), 0, fault.active, false});
    *index = calls_.size() - 1;
  }
  if (thrown != ThrownFault::kNone) {
    NoteThrown(*index, suite, entry, name);
    Throw(thrown);
  }
  return fault;
}

void CallLog::NoteThrown(std::size_t index, const char* suite, int entry, const char* name) noexcept {
  if (index < calls_.size()) calls_[index].threw = true;
  last_throwing_entry_ = ThrowingEntry{suite, entry, name};
}

void CallLog::NoteCaughtException(bool outOfMemory) noexcept {
  ++(outOfMemory ? caught_out_of_memory_ : caught_other_exceptions_);
}

void CallLog::AddFault(const FaultRule& rule) { rules_.push_back(ActiveRule{rule, 0}); }

void CallLog::ClearFaults() { rules_.clear(); }

void CallLog::ProbeNextCall(const EntryId& entry, std::function<void()> probe) {
  probe_suite_ = entry.suite;
  probe_entry_ = entry.index;
  probe_ = std::move(probe);
}

void CallLog::Clear() {
  calls_.clear();
  call_count_ = 0;
  faults_fired_ = 0;
  caught_out_of_memory_ = 0;
  caught_other_exceptions_ = 0;
  last_throwing_entry_ = ThrowingEntry{};
  for (ActiveRule& active : rules_) active.matched = 0;
}

std::vector<HostCall> CallLog::CallsOf(const EntryId& entry) const {
  std::vector<HostCall> found;
  for (const HostCall& call : calls_) {
    if (call.suite == entry.suite && call.entry == entry.index) found.push_back(call);
  }
  return found;
}

std::size_t CallLog::CountOf(const EntryId& entry) const {
  std::size_t count = 0;
  for (const HostCall& call : calls_) count += call.suite == entry.suite && call.entry == entry.index;
  return count;
}

FaultRule FaultOn(const EntryId& entry) {
  FaultRule rule;
  rule.suite = entry.suite;
  rule.entry = entry.index;
  return rule;
}

std::string CallLog::Dump() const {
  std::ostringstream out;
  for (const HostCall& call : calls_) {
    out << call.suite << '#' << call.entry << ' ' << call.name << '(' << call.args << ") -> "
        << call.result << (call.faulted ? " [injected]" : "")
        << (call.threw ? " [threw]" : "") << '\n';
  }
  return out.str();
}

}  // namespace hostsim
