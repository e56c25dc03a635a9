/*
 * Turns the --bad-alloc-in option into a fault rule in the host's call log, and later reports from
 * that log which exceptions the host's entries caught. ArmBadAllocOption has to run before the
 * module's calls that the fault is meant to hit, and ReportCaughtExceptions after them, since it
 * only reads the counts gathered so far.
 */
#include "hostsim/cli/bad_alloc_option.h"

#include <cstdio>

#include "hostsim/text/whole_number.h"
#include "validator/entry_table.h"

namespace hostsim {

namespace {

// The entry named by `entry`: its name in the suite's table, or its index there.
const validator::EntryInfo* FindEntryOf(const std::string& suite, const std::string& entry) {
  int index = 0;
  // Text that reads as a whole number from 0 to 9999 is taken as an index, so "2" is looked up by
  // position and "getPathSegments" by name.
  return ReadWholeNumber(entry, 0, 9999, &index, nullptr) ? validator::FindEntry(suite, index)
                                                               : validator::FindEntryNamed(suite, entry);
}

}  // namespace

bool ArmBadAllocOption(const CommandLine& line, Host* host, std::string* error) {
  auto option = line.options.find("bad-alloc-in");
  // Without the option nothing is armed, and that counts as success.
  if (option == line.options.end()) return true;
  const std::string& text = option->second;
  // Suite names hold spaces but no '#': the entry, by its name or its index, follows the last one.
  const std::size_t hash = text.rfind('#');
  // Text without '#' ends in the same message as an unknown entry.
  const validator::EntryInfo* entry =
      hash == std::string::npos ? nullptr : FindEntryOf(text.substr(0, hash), text.substr(hash + 1));
  if (entry == nullptr) {
    *error = "--bad-alloc-in needs SUITE#ENTRY of an entry this host serves, by its name or its index (as "
             "\"AI Path Suite#getPathSegments\" or \"AI Path Suite#2\"), not \"" + text + "\"";
    return false;
  }
  FaultRule rule = FaultOn(entry->id);
  rule.thrown = ThrownFault::kBadAlloc;
  host->log().AddFault(rule);
  return true;
}

// Prints nothing when both counts are zero. A missing suite or entry name is shown as "?", because
// printing a null pointer with %s is undefined.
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
