#include "hostsim/cli/bad_alloc_option.h"

#include <cstdio>

#include "validator/entry_table.h"

namespace hostsim {

bool ArmBadAllocOption(const CommandLine& line, Host* host, std::string* error) {
  auto option = line.options.find("bad-alloc-in");
  if (option == line.options.end()) return true;
  const std::string& text = option->second;
  // Suite names hold spaces but no '#': the entry's number follows the last one.
  const std::size_t hash = text.rfind('#');
  const std::string number = hash == std::string::npos ? "" : text.substr(hash + 1);
  bool digits = !number.empty() && number.size() <= 4;
  for (char c : number) digits = digits && c >= '0' && c <= '9';
  const EntryInfo* entry = digits ? FindEntry(text.substr(0, hash), std::stoi(number)) : nullptr;
  if (entry == nullptr) {
    *error = "--bad-alloc-in needs SUITE#ENTRY of an entry this host serves (as \"AI Path Suite#2\"), not \"" +
             text + "\"";
    return false;
  }
  FaultRule rule;
  rule.suite = entry->suite;
  rule.entry = entry->entry;
  rule.thrown = ThrownFault::kBadAlloc;
  host->log().AddFault(rule);
  return true;
}

void ReportCaughtExceptions(const CallLog& log) {
  const ThrowingEntry& last = log.last_throwing_entry();
  const char* suite = last.suite != nullptr ? last.suite : "?";
  const char* name = last.name != nullptr ? last.name : "?";
  if (log.caught_out_of_memory() != 0) {
    std::fprintf(stderr,
                 "grifonet-host: the host ran out of memory inside its own entries %zu time(s), the last in \"%s\"#%d "
                 "%s; each answered the module as it answers a failure ('!MEM' where it gives an error code)\n",
                 log.caught_out_of_memory(), suite, last.entry, name);
  }
  if (log.caught_other_exceptions() != 0) {
    std::fprintf(stderr,
                 "grifonet-host: an unexpected exception ended the work of the host's own entries %zu time(s), the "
                 "last in \"%s\"#%d %s; each answered the module as it answers a failure ('!exc' where it gives an "
                 "error code)\n",
                 log.caught_other_exceptions(), suite, last.entry, name);
  }
}

}  // namespace hostsim
