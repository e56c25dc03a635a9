#include "validator/entry_table.h"

#include "host/host.h"

namespace hostsim {

namespace {

constexpr EntryAnswer kCode = EntryAnswer::kErrorCode;
constexpr EntryAnswer kDirect = EntryAnswer::kDirectValue;
constexpr EntryAnswer kVoid = EntryAnswer::kNothing;

const std::vector<EntryInfo> kEntries = {
    {"basic", 0, kCode, Books::kNone, false},  // acquire a suite
    {"basic", 1, kCode, Books::kSuites, false},
    {"basic", 3, kCode, Books::kNone, true},  // allocate a block: may give none
    {"basic", 4, kCode, Books::kBasicBlocks, false},
    {kFilterSuiteName, 0, kCode, Books::kNone, false},
    {kFilterSuiteName, 6, kCode, Books::kNone, false},
    {kBlocksSuiteName, 0, kCode, Books::kNone, true},
    {kBlocksSuiteName, 1, kCode, Books::kSpBlocks, false},
    {kArtSuiteName, 0, kCode, Books::kNone, false},
    {kArtSuiteName, 4, kCode, Books::kNone, true},   // no art in the layer
    {kArtSuiteName, 6, kCode, Books::kNone, false},
    {kArtSuiteName, 8, kCode, Books::kNone, false},
    {kArtSuiteName, 10, kCode, Books::kNone, true},  // no child
    {kArtSuiteName, 11, kCode, Books::kNone, true},  // no next sibling
    {kPathSuiteName, 0, kCode, Books::kNone, true},  // no segments
    {kPathSuiteName, 2, kCode, Books::kNone, false},
    {kPathSuiteName, 3, kCode, Books::kNone, false},
    {kPathSuiteName, 6, kCode, Books::kNone, false},
    {kPathSuiteName, 7, kCode, Books::kNone, false},
    {kRealMathSuiteName, 1, kDirect, Books::kNone, false},
    {kRandomSuiteName, 0, kDirect, Books::kNone, false},
    {kDocumentViewSuiteName, 1, kCode, Books::kNone, false},
    {kToolSuiteName, 0, kCode, Books::kNone, false},
    {kMatchingArtSuiteName, 1, kCode, Books::kNone, true},  // no matches
    {kActionManagerSuiteName, 0, kCode, Books::kNone, false},
    {kActionManagerSuiteName, 13, kCode, Books::kNone, true},  // no description
    {kActionManagerSuiteName, 14, kCode, Books::kParamDescriptions, false},
    {kActionManagerSuiteName, 18, kCode, Books::kNone, false},
    {kActionManagerSuiteName, 24, kCode, Books::kNone, false},
    {kActionManagerSuiteName, 26, kDirect, Books::kNone, false},
    {kActionManagerSuiteName, 31, kCode, Books::kNone, true},  // no value block
    {kActionManagerSuiteName, 32, kCode, Books::kValueBlocks, false},
    {kActionManagerSuiteName, 37, kCode, Books::kNone, false},
    {kActionManagerSuiteName, 38, kCode, Books::kNone, false},
    {kMenuSuiteName, 0, kCode, Books::kNone, false},
    {kMenuSuiteName, 9, kCode, Books::kNone, false},
    {kMenuSuiteName, 19, kCode, Books::kNone, false},
    {kMenuSuiteName, 20, kCode, Books::kNone, false},
    {kMenuSuiteName, 24, kCode, Books::kNone, false},
    {kMenuSuiteName, 25, kCode, Books::kNone, false},
    {kUnicodeStringSuiteName, 0, kCode, Books::kNone, false},
    {kUnicodeStringSuiteName, 3, kCode, Books::kUnicodeStrings, false},
    {kUnicodeStringSuiteName, 6, kCode, Books::kNone, false},
    {kAdmBasicSuiteName, 47, kVoid, Books::kNone, false},
    {kAdmDialogSuiteName, 1, kDirect, Books::kNone, false},
    {kAdmDialogSuiteName, 24, kDirect, Books::kNone, false},
    {kAdmDialogSuiteName, 78, kDirect, Books::kNone, false},
    {kAdmItemSuiteName, 10, kVoid, Books::kNone, false},
    {kAdmItemSuiteName, 12, kVoid, Books::kNone, false},
    {kAdmItemSuiteName, 23, kDirect, Books::kNone, false},
    {kAdmItemSuiteName, 37, kVoid, Books::kNone, false},
    {kAdmItemSuiteName, 83, kVoid, Books::kNone, false},
    {kAdmItemSuiteName, 88, kVoid, Books::kNone, false},
    {kAdmItemSuiteName, 94, kVoid, Books::kNone, false},
    {kAdmItemSuiteName, 95, kDirect, Books::kNone, false},
    {kAdmItemSuiteName, 100, kVoid, Books::kNone, false},
    {kAdmItemSuiteName, 104, kVoid, Books::kNone, false},
    {kAdmIconSuiteName, 0, kDirect, Books::kNone, false},
    {kAdmIconSuiteName, 3, kDirect, Books::kNone, false},
    {kMdMemorySuiteName, 0, kCode, Books::kNone, true},  // a handle without a block
    {kPathConstructionSuiteName, 0, kCode, Books::kNone, true},  // no points
};

struct KindName {
  FaultKind kind;
  const char* name;
};

const KindName kKindNames[] = {
    {FaultKind::kError, "error"},
    {FaultKind::kEmpty, "empty"},
    {FaultKind::kNull, "null"},
    {FaultKind::kNothing, "nothing"},
};

}  // namespace

const EntryInfo* FindEntry(const std::string& suite, int entry) {
  for (const EntryInfo& info : kEntries) {
    if (suite == info.suite && entry == info.entry) return &info;
  }
  return nullptr;
}

const std::vector<EntryInfo>& AllEntries() { return kEntries; }

std::vector<FaultKind> FaultKindsOf(const EntryInfo& entry) {
  switch (entry.answer) {
    case EntryAnswer::kErrorCode:
      if (entry.emptyAnswer) return {FaultKind::kError, FaultKind::kEmpty};
      return {FaultKind::kError};
    case EntryAnswer::kDirectValue:
      return {FaultKind::kNull};
    case EntryAnswer::kNothing:
      return {FaultKind::kNothing};
  }
  return {};
}

const char* FaultKindName(FaultKind kind) {
  for (const KindName& named : kKindNames) {
    if (named.kind == kind) return named.name;
  }
  return "?";
}

bool ParseFaultKind(const std::string& name, FaultKind* kind) {
  for (const KindName& named : kKindNames) {
    if (name == named.name) {
      *kind = named.kind;
      return true;
    }
  }
  return false;
}

}  // namespace hostsim
