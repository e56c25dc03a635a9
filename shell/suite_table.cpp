/*
 * Holds the module-wide suite slots and the constant table that ties each to a suite's name and
 * version. The outermost SuiteFrame fills the slots through AcquireSuiteTable as it opens and
 * empties them through ReleaseSuiteTable as it closes; handlers call through them in between. A
 * nested frame walks the same table itself, because emptying the slots would cut off the outer
 * frame. The SDK's string helpers reach their suite through a slot here as well.
 */
#include "shell/suite_table.h"

#include "sdk/unicode_string.h"

// The slots start out null, and a null slot is what marks a row as not acquired.
SuiteSlot<FilterSuite> filterSuite = {};
SuiteSlot<BlocksSuite> blocksSuite = {};
SuiteSlot<ArtSuite> artSuite = {};
SuiteSlot<PathSuite> pathSuite = {};
SuiteSlot<RealMathSuite> realMathSuite = {};
SuiteSlot<RandomSuite> randomSuite = {};
SuiteSlot<DocumentViewSuite> documentViewSuite = {};
SuiteSlot<ToolSuite> toolSuite = {};
SuiteSlot<MatchingArtSuite> matchingArtSuite = {};
SuiteSlot<ActionManagerSuite> actionManagerSuite = {};
SuiteSlot<MenuSuite> menuSuite = {};
SuiteSlot<UnicodeStringSuite> unicodeStringSuite = {};
SuiteSlot<AdmBasicSuite> admBasicSuite = {};
SuiteSlot<AdmDialogSuite> admDialogSuite = {};
SuiteSlot<AdmItemSuite> admItemSuite = {};
SuiteSlot<AdmIconSuite> admIconSuite = {};
SuiteSlot<MdMemorySuite> mdMemorySuite = {};
SuiteSlot<PathConstructionSuite> pathConstructionSuite = {};

// Set when the module is built: constant data in a read-only section, with no code that runs
// to fill it when the module is loaded.
constexpr SuiteEntry SuiteTable[kSuiteCount] = {
    {kFilterSuiteName, kFilterSuiteVersion, &filterSuite.table},
    {kBlocksSuiteName, kBlocksSuiteVersion, &blocksSuite.table},
    {kArtSuiteName, kArtSuiteVersion, &artSuite.table},
    {kPathSuiteName, kPathSuiteVersion, &pathSuite.table},
    {kRealMathSuiteName, kRealMathSuiteVersion, &realMathSuite.table},
    {kRandomSuiteName, kRandomSuiteVersion, &randomSuite.table},
    {kDocumentViewSuiteName, kDocumentViewSuiteVersion, &documentViewSuite.table},
    {kToolSuiteName, kToolSuiteVersion, &toolSuite.table},
    {kMatchingArtSuiteName, kMatchingArtSuiteVersion, &matchingArtSuite.table},
    {kActionManagerSuiteName, kActionManagerSuiteVersion, &actionManagerSuite.table},
    {kMenuSuiteName, kMenuSuiteVersion, &menuSuite.table},
    {kUnicodeStringSuiteName, kUnicodeStringSuiteVersion, &unicodeStringSuite.table},
    {kAdmBasicSuiteName, kAdmBasicSuiteVersion, &admBasicSuite.table},
    {kAdmDialogSuiteName, kAdmDialogSuiteVersion, &admDialogSuite.table},
    {kAdmItemSuiteName, kAdmItemSuiteVersion, &admItemSuite.table},
    {kAdmIconSuiteName, kAdmIconSuiteVersion, &admIconSuite.table},
    {kMdMemorySuiteName, kMdMemorySuiteVersion, &mdMemorySuite.table},
    {kPathConstructionSuiteName, kPathConstructionSuiteVersion, &pathConstructionSuite.table},
};

Err AcquireSuiteTable(const BasicSuite* basic) {
  Err first = kNoErr;
  for (const SuiteEntry& row : SuiteTable) {
    if (row.slot == nullptr) continue;
    Err code = basic->acquireSuite(row.name, row.version, row.slot);
    // Only the first failure is kept, and the later rows are still tried: if rows 3 and 7 fail,
    // row 3's code is returned and rows 4 to 18 have been asked for all the same.
    if (first == kNoErr && code != kNoErr) first = code;
  }
  return first;
}

Err ReleaseSuiteTable(const BasicSuite* basic) {
  Err first = kNoErr;
  for (const SuiteEntry& row : SuiteTable) {
    // A row whose slot is still null after the acquisition has nothing to give back, so a partly
    // filled table can be released too.
    if (row.slot == nullptr || *row.slot == nullptr) continue;
    Err code = basic->releaseSuite(row.name, row.version);
    // The slot is emptied only after the host has accepted the release, and a failure does not
    // keep the later rows from being released.
    if (code == kNoErr) {
      *row.slot = nullptr;
    } else if (first == kNoErr) {
      first = code;
    }
  }
  return first;
}

// The Unicode strings of the SDK's helpers are made through the running frame's slot.
const UnicodeStringSuite* ai::UnicodeStringSuiteInUse() { return unicodeStringSuite; }
