/*
 * Lists the suite entries the validator knows, with how each one answers, and derives from that
 * which kinds of fault can be put in its place. Callers look an entry up by suite and index or by
 * suite and name, or go through the whole table, then ask FaultKindsOf what applies to it. A
 * second small table ties the fault kinds to their names in both directions. Both tables are
 * constant, so lookups change nothing.
 */
#include "validator/entry_table.h"

namespace validator {

namespace {

// Short names that keep each row of the table on one line.
constexpr EntryAnswer kCode = EntryAnswer::kErrorCode;
constexpr EntryAnswer kDirect = EntryAnswer::kDirectValue;
constexpr EntryAnswer kVoid = EntryAnswer::kNothing;

// Each row holds the entry's identity, the way it answers, the books it touches and whether a
// successful call may come back empty. Books are named only on entries that give something back,
// such as freeBlock or disposeParamDesc; the entries that hand things out have kNone. The empty
// flag is set only on rows with kCode, the one kind of answer for which FaultKindsOf reads it. A
// new row needs its answer set correctly, because the faults offered for it follow from that alone
// and the flag.
const std::vector<EntryInfo> kEntries = {
    {SERVED_ENTRY(BasicSuite, acquireSuite), kCode, Books::kNone, false},  // acquire a suite
    {SERVED_ENTRY(BasicSuite, releaseSuite), kCode, Books::kSuites, false},
    {SERVED_ENTRY(BasicSuite, allocateBlock), kCode, Books::kNone, true},  // allocate a block: may give none
    {SERVED_ENTRY(BasicSuite, freeBlock), kCode, Books::kBasicBlocks, false},
    {SERVED_ENTRY(FilterSuite, addFilter), kCode, Books::kNone, false},
    {SERVED_ENTRY(FilterSuite, getFilterMenuItem), kCode, Books::kNone, false},
    {SERVED_ENTRY(BlocksSuite, allocateBlock), kCode, Books::kNone, true},
    {SERVED_ENTRY(BlocksSuite, freeBlock), kCode, Books::kSpBlocks, false},
    {SERVED_ENTRY(ArtSuite, newArt), kCode, Books::kNone, false},
    {SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), kCode, Books::kNone, true},   // no art in the layer
    {SERVED_ENTRY(ArtSuite, getArtType), kCode, Books::kNone, false},
    {SERVED_ENTRY(ArtSuite, setArtUserAttr), kCode, Books::kNone, false},
    {SERVED_ENTRY(ArtSuite, getArtFirstChild), kCode, Books::kNone, true},  // no child
    {SERVED_ENTRY(ArtSuite, getArtSibling), kCode, Books::kNone, true},  // no next sibling
    {SERVED_ENTRY(PathSuite, getPathSegmentCount), kCode, Books::kNone, true},  // no segments
    {SERVED_ENTRY(PathSuite, getPathSegments), kCode, Books::kNone, false},
    {SERVED_ENTRY(PathSuite, setPathSegments), kCode, Books::kNone, false},
    {SERVED_ENTRY(PathSuite, getPathClosed), kCode, Books::kNone, false},
    {SERVED_ENTRY(PathSuite, setPathClosed), kCode, Books::kNone, false},
    {SERVED_ENTRY(RealMathSuite, multiply), kDirect, Books::kNone, false},
    {SERVED_ENTRY(RandomSuite, nextFloat), kDirect, Books::kNone, false},
    {SERVED_ENTRY(DocumentViewSuite, getViewCenter), kCode, Books::kNone, false},
    {SERVED_ENTRY(ToolSuite, addTool), kCode, Books::kNone, false},
    {SERVED_ENTRY(MatchingArtSuite, getMatchingArt), kCode, Books::kNone, true},  // no matches
    {SERVED_ENTRY(ActionManagerSuite, addActionEvent), kCode, Books::kNone, false},
    {SERVED_ENTRY(ActionManagerSuite, newParamDesc), kCode, Books::kNone, true},  // no description
    {SERVED_ENTRY(ActionManagerSuite, disposeParamDesc), kCode, Books::kParamDescriptions, false},
    {SERVED_ENTRY(ActionManagerSuite, addParamKey), kCode, Books::kNone, false},
    {SERVED_ENTRY(ActionManagerSuite, recordEvent), kCode, Books::kNone, false},
    {SERVED_ENTRY(ActionManagerSuite, isRecording), kDirect, Books::kNone, false},
    {SERVED_ENTRY(ActionManagerSuite, newValueBlock), kCode, Books::kNone, true},  // no value block
    {SERVED_ENTRY(ActionManagerSuite, disposeValueBlock), kCode, Books::kValueBlocks, false},
    {SERVED_ENTRY(ActionManagerSuite, getInteger), kCode, Books::kNone, false},
    {SERVED_ENTRY(ActionManagerSuite, setInteger), kCode, Books::kNone, false},
    {SERVED_ENTRY(MenuSuite, addMenuItem), kCode, Books::kNone, false},
    {SERVED_ENTRY(MenuSuite, updateMenuItemAutomatically), kCode, Books::kNone, false},
    {SERVED_ENTRY(MenuSuite, addMenuGroupAsSubMenu), kCode, Books::kNone, false},
    {SERVED_ENTRY(MenuSuite, getMenuGroupName), kCode, Books::kNone, false},
    {SERVED_ENTRY(MenuSuite, countMenuGroups), kCode, Books::kNone, false},
    {SERVED_ENTRY(MenuSuite, getNthMenuGroup), kCode, Books::kNone, false},
    {SERVED_ENTRY(UnicodeStringSuite, initialize), kCode, Books::kNone, false},
    {SERVED_ENTRY(UnicodeStringSuite, destroy), kCode, Books::kUnicodeStrings, false},
    {SERVED_ENTRY(UnicodeStringSuite, copy), kCode, Books::kNone, false},
    {SERVED_ENTRY(AdmBasicSuite, aboutBox), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmDialogSuite, modal), kDirect, Books::kNone, false},
    {SERVED_ENTRY(AdmDialogSuite, getUserData), kDirect, Books::kNone, false},
    {SERVED_ENTRY(AdmDialogSuite, getItem), kDirect, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, setNotifyProc), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, defaultNotify), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, getDialog), kDirect, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, showUnits), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, selectAll), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, setUnits), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, setIntValue), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, getIntValue), kDirect, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, setMinIntValue), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmItemSuite, setMaxIntValue), kVoid, Books::kNone, false},
    {SERVED_ENTRY(AdmIconSuite, getFromResource), kDirect, Books::kNone, false},
    {SERVED_ENTRY(AdmIconSuite, getType), kDirect, Books::kNone, false},
    {SERVED_ENTRY(MdMemorySuite, newHandle), kCode, Books::kNone, true},  // a handle without a block
    {SERVED_ENTRY(PathConstructionSuite, curvesToPoints), kCode, Books::kNone, true},  // no points
};

struct KindName {
  FaultKind kind;
  const char* name;
};

// The one place where kinds and names meet: FaultKindName and ParseFaultKind both read it, so a
// kind added here can be written and read back alike. Names must stay distinct, since parsing
// takes the first match.
const KindName kKindNames[] = {
    {FaultKind::kError, "error"},
    {FaultKind::kEmpty, "empty"},
    {FaultKind::kNull, "null"},
    {FaultKind::kNothing, "nothing"},
};

}  // namespace

// The index counts only within its suite, so both parts must match. The pointer leads into the
// constant table: it stays good until the program ends and is not the caller's to free. An entry
// that is not listed gives null.
const EntryInfo* FindEntry(const std::string& suite, int entry) {
  for (const EntryInfo& info : kEntries) {
    if (suite == info.id.suite && entry == info.id.index) return &info;
  }
  return nullptr;
}

// The name alone would not do: allocateBlock and freeBlock each occur in two suites. The
// comparison is exact, including case, and a miss gives null.
const EntryInfo* FindEntryNamed(const std::string& suite, const std::string& name) {
  for (const EntryInfo& info : kEntries) {
    if (suite == info.id.suite && name == info.id.name) return &info;
  }
  return nullptr;
}

// Hands out the table itself, not a copy, in the order of its rows. It is built during static
// initialisation, so it should not be asked for from another file's static initialisers, which may
// run earlier.
const std::vector<EntryInfo>& AllEntries() { return kEntries; }

// Follows from the kind of answer: getArtSibling can fail with an error or come back empty,
// getArtType only with an error, isRecording gives null, and aboutBox, which returns nothing, has
// only kNothing.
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
  // Reached only for a value outside the three cases; an empty list means there is no fault to
  // offer.
  return {};
}

const char* FaultKindName(FaultKind kind) {
  for (const KindName& named : kKindNames) {
    if (named.kind == kind) return named.name;
  }
  // A kind without a row gets a placeholder that ParseFaultKind does not accept back.
  return "?";
}

// On an unknown name the result is false and *kind keeps its old value, so callers must look at
// the result before using it.
bool ParseFaultKind(const std::string& name, FaultKind* kind) {
  for (const KindName& named : kKindNames) {
    if (name == named.name) {
      *kind = named.kind;
      return true;
    }
  }
  return false;
}

}  // namespace validator
