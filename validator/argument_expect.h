// What the argument checks share: how a value is compared with the one the interface fixes
// and shown, and how the calls of the runs are read.
#ifndef VALIDATOR_ARGUMENT_EXPECT_H
#define VALIDATOR_ARGUMENT_EXPECT_H

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/core/call_log.h"
#include "hostsim/core/entry_id.h"
#include "validator/argument_sessions.h"

namespace validator {
namespace arguments {

using Problems = std::vector<std::string>;


// Expect picks one of these overloads by the type of its values. Text passes through unchanged, so
// quotes have to be added by the caller, as ExpectText does.
inline std::string Shown(const std::string& text) { return text; }
inline std::string Shown(long long value) { return std::to_string(value); }
// Goes through a stream for its shorter form: 0.5 shows as "0.5", where std::to_string would give
// "0.500000".
inline std::string Shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

// "<what>: expected <expected>, seen <seen>" when they differ.
template <typename Value>
void Expect(Problems* problems, const std::string& what, const Value& expected, const Value& seen) {
  // Equality is exact for each type, with no tolerance for floating-point values.
  if (expected == seen) return;
  problems->push_back(what + ": expected " + Shown(expected) + ", seen " + Shown(seen));
}

// Both sides get the same quotes, which leaves the comparison as it was but makes an empty text or
// a trailing blank visible in the message.
inline void ExpectText(Problems* problems, const std::string& what, const std::string& expected, const std::string& seen) {
  Expect(problems, what, std::string("\"") + expected + "\"", std::string("\"") + seen + "\"");
}

// The parameters convert both values to long long, so a constant and a field of different integer
// types can be compared, which the template alone would refuse.
inline void ExpectNumber(Problems* problems, const std::string& what, long long expected, long long seen) {
  Expect(problems, what, expected, seen);
}

// Gives a string the form it has among logged arguments. The pointer must not be null.
inline std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

// A pointer as the call log writes it.
inline std::string PointerText(long long value) {
  std::ostringstream text;
  // Passing through intptr_t gives the number a pointer's width before the cast. The format of a
  // streamed pointer is up to the library, so the text is produced here and not written out by
  // hand.
  text << reinterpret_cast<const void*>(static_cast<std::intptr_t>(value));
  return text.str();
}

// Keeps the order of the log. The pointers lead into the given vector, so it must outlive the
// result and must not grow or be cleared meanwhile.
inline std::vector<const hostsim::HostCall*> CallsOf(const std::vector<hostsim::HostCall>& calls,
                                                     const hostsim::EntryId& entry) {
  std::vector<const hostsim::HostCall*> found;
  for (const hostsim::HostCall& call : calls) {
    // The suite has to match as well as the index; either alone is not enough.
    if (call.suite == entry.suite && call.entry == entry.index) found.push_back(&call);
  }
  return found;
}

// The argument at `index` of a call, "" when it has fewer.
inline std::string Argument(const hostsim::HostCall& call, std::size_t index) {
  // Positions count from 0: for the arguments "Print", 3 index 1 gives 3 and index 2 gives "". The
  // text is split anew on each request.
  const std::vector<std::string> arguments = ArgumentsOf(call);
  return index < arguments.size() ? arguments[index] : "";
}

inline std::string Nth(std::size_t index) { return "call " + std::to_string(index + 1); }

// Every call of the entry has this argument; none at all is a problem too.
inline void ExpectEveryArgument(Problems* problems, const std::vector<hostsim::HostCall>& calls,
                                const hostsim::EntryId& entry, const char* role, std::size_t index,
                                const std::string& expected) {
  const std::vector<const hostsim::HostCall*> found = CallsOf(calls, entry);
  // No return is needed after this, as the loop below has nothing to go through.
  if (found.empty()) {
    problems->push_back(std::string("no call of ") + entry.suite + "#" + std::to_string(entry.index) + " to look at");
  }
  for (std::size_t i = 0; i < found.size(); ++i) {
    // The comparison is between texts, so `expected` must be written as the log writes it, quotes
    // included. The number counts calls of this entry only, from 1, not places in the whole log.
    Expect(problems, std::string(role) + " of " + found[i]->name + ", " + Nth(i), expected, Argument(*found[i], index));
  }
}

// The checks, by the run they read.
void CheckSuiteTable(Session& session, Problems* problems);
void CheckExportItem(Session& session, Problems* problems);
void CheckAboutItem(Session& session, Problems* problems);
void CheckTextEncoding(Session& session, Problems* problems);
void CheckFilterRegistration(Session& session, Problems* problems);
void CheckFilterMenuUpdate(Session& session, Problems* problems);
void CheckIconRequest(Session& session, Problems* problems);
void CheckToolRecord(Session& session, Problems* problems);
void CheckActionRegistration(Session& session, Problems* problems);
void CheckFlatness(Session& session, Problems* problems);
void CheckLongestRun(Session& session, Problems* problems);
void CheckFirstArt(Session& session, Problems* problems);
void CheckDialogCall(Session& session, Problems* problems);
void CheckDialogItems(Session& session, Problems* problems);
void CheckDialogBounds(Session& session, Problems* problems);
void CheckFilterNewPath(Session& session, Problems* problems);
void CheckPolygon(Session& session, Problems* problems);
void CheckRecordMode(Session& session, Problems* problems);
void CheckArtQuery(Session& session, Problems* problems);
void CheckNewSelectedPath(Session& session, Problems* problems);
void CheckClickedPoints(Session& session, Problems* problems);

}  // namespace arguments
}  // namespace validator

#endif
