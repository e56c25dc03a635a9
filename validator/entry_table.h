// Every suite entry this host serves, as the fault sweep sees it: how the entry answers (an
// error code, a value of its own, nothing), what a module gives back through it, and whether
// "success, but nothing in the out-value" is an answer the interface allows.
#ifndef VALIDATOR_ENTRY_TABLE_H
#define VALIDATOR_ENTRY_TABLE_H

#include <string>
#include <vector>

#include "hostsim/core/entry_id.h"

namespace validator {

enum class EntryAnswer {
  kErrorCode,    // an error code, results through out-arguments
  kDirectValue,  // its value, returned directly: a fault gives null or zero
  kNothing,      // no value at all: a fault makes it do nothing
};

// The host's books that an entry gives an object back to.
enum class Books {
  kNone,
  kSuites,
  kBasicBlocks,
  kSpBlocks,
  kUnicodeStrings,
  kParamDescriptions,
  kValueBlocks,
};

struct EntryInfo {
  hostsim::EntryId id;
  EntryAnswer answer;
  Books givesBack;
  bool emptyAnswer;  // may succeed leaving its out-value null, none or zero
};

// Null for an entry this host does not serve.
const EntryInfo* FindEntry(const std::string& suite, int entry);
const EntryInfo* FindEntryNamed(const std::string& suite, const std::string& name);
const std::vector<EntryInfo>& AllEntries();

// How one call is made to fail.
enum class FaultKind {
  kError,    // the entry gives the host's injected error code and does nothing
  kEmpty,    // the entry gives 0 and leaves its out-value as it was
  kNull,     // a direct entry gives null or zero
  kNothing,  // an entry without a value does nothing
};

// The ways a call of this entry can fail, in the order the sweep tries them.
std::vector<FaultKind> FaultKindsOf(const EntryInfo& entry);
const char* FaultKindName(FaultKind kind);  // "error", "empty", "null", "nothing"
bool ParseFaultKind(const std::string& name, FaultKind* kind);

}  // namespace validator

#endif
