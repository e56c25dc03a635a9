/*
 * Counts host calls, picks those that fail and, while records are on, keeps one for each call.
 * Enter comes first, tries the fault rules and hands out an index, with which Leave later fills in
 * the result. CallsOf, CountOf and Dump see kept records only.
 */
#include "hostsim/call_log.h"

namespace hostsim {

Fault CallLog::Enter(const char* suite, int entry, const char* name, std::string args,
                     std::size_t* index) {
  ++call_count_;
  Fault fault;
  for (ActiveRule& active : rules_) {
    const FaultRule& rule = active.rule;
    if (rule.callNumber != 0) {
      if (rule.callNumber != call_count_) continue;
    } else {
      if (!rule.suite.empty() && rule.suite != suite) continue;
      if (rule.entry >= 0 && rule.entry != entry) continue;
      // Counted before the occurrence test: with occurrence 2, the first match passes, the second
      // fires and the third passes again.
      ++active.matched;
      if (rule.occurrence != 0 && active.matched != rule.occurrence) continue;
    }
    // The first rule to fire sets the outcome; the loop goes on so that later rules still count
    // their matches.
    if (!fault.active) {
      fault.active = true;
      fault.code = rule.code;
      fault.nullValue = rule.nullValue;
    }
  }
  if (fault.active) ++faults_fired_;
  if (keep_records_) {
    calls_.push_back(HostCall{suite, entry, name, std::move(args), 0, fault.active});
    *index = calls_.size() - 1;
  } else {
    *index = static_cast<std::size_t>(-1);
  }
  return fault;
}

void CallLog::Leave(std::size_t index, long long result) {
  // With records off, the index is the largest size_t and the result is dropped.
  if (index < calls_.size()) calls_[index].result = result;
}

void CallLog::AddFault(const FaultRule& rule) { rules_.push_back(ActiveRule{rule, 0}); }

void CallLog::ClearFaults() { rules_.clear(); }

void CallLog::Clear() {
  calls_.clear();
  call_count_ = 0;
  faults_fired_ = 0;
  // The rules stay, but count their matches from zero again.
  for (ActiveRule& active : rules_) active.matched = 0;
}

std::vector<HostCall> CallLog::CallsOf(const std::string& suite, int entry) const {
  std::vector<HostCall> found;
  for (const HostCall& call : calls_) {
    if (call.suite == suite && call.entry == entry) found.push_back(call);
  }
  return found;
}

std::size_t CallLog::CountOf(const std::string& suite, int entry) const {
  std::size_t count = 0;
  for (const HostCall& call : calls_) count += call.suite == suite && call.entry == entry;
  return count;
}

std::string CallLog::Dump() const {
  std::ostringstream out;
  for (const HostCall& call : calls_) {
    out << call.suite << '#' << call.entry << ' ' << call.name << '(' << call.args << ") -> "
        << call.result << (call.faulted ? " [injected]" : "") << '\n';
  }
  return out.str();
}

}  // namespace hostsim
