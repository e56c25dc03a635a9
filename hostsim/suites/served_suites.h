// The function tables this host serves. Every entry in them is the guard of its body
// (guarded_entry.h): no exception leaves one for the module.
#ifndef HOSTSIM_SUITES_SERVED_SUITES_H
#define HOSTSIM_SUITES_SERVED_SUITES_H

#include "host/host.h"

namespace hostsim {

// One row of the list that ServedSuites returns.
struct ServedSuite {
  const char* name;
  int32_t version;
  // Untyped because each suite's table is a different struct. Whoever takes it must cast it to the
  // type that belongs to the name and version beside it.
  const void* table;
};

// A const at namespace scope is private to its source file unless first declared extern, so each
// defining file must include this header for its table to be linked from elsewhere.
extern const BasicSuite kBasicSuite;
extern const FilterSuite kFilterSuite;
extern const BlocksSuite kBlocksSuite;
extern const ArtSuite kArtSuite;
extern const PathSuite kPathSuite;
extern const RealMathSuite kRealMathSuite;
extern const RandomSuite kRandomSuite;
extern const DocumentViewSuite kDocumentViewSuite;
extern const ToolSuite kToolSuite;
extern const MatchingArtSuite kMatchingArtSuite;
extern const ActionManagerSuite kActionManagerSuite;
extern const MenuSuite kMenuSuite;
extern const UnicodeStringSuite kUnicodeStringSuite;
extern const AdmBasicSuite kAdmBasicSuite;
extern const AdmDialogSuite kAdmDialogSuite;
extern const AdmItemSuite kAdmItemSuite;
extern const AdmIconSuite kAdmIconSuite;
extern const MdMemorySuite kMdMemorySuite;
extern const PathConstructionSuite kPathConstructionSuite;

// Every suite that can be acquired, with its one version.
const ServedSuite* ServedSuites(int* count);

}  // namespace hostsim

#endif
