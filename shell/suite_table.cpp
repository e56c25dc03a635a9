#include "shell/suite_table.h"

const FilterSuite* filterSuite = nullptr;
const BlocksSuite* blocksSuite = nullptr;
const ArtSuite* artSuite = nullptr;
const PathSuite* pathSuite = nullptr;
const RealMathSuite* realMathSuite = nullptr;
const RandomSuite* randomSuite = nullptr;
const DocumentViewSuite* documentViewSuite = nullptr;
const ToolSuite* toolSuite = nullptr;
const MatchingArtSuite* matchingArtSuite = nullptr;
const ActionManagerSuite* actionManagerSuite = nullptr;
const MenuSuite* menuSuite = nullptr;
const UnicodeStringSuite* unicodeStringSuite = nullptr;
const AdmBasicSuite* admBasicSuite = nullptr;
const AdmDialogSuite* admDialogSuite = nullptr;
const AdmItemSuite* admItemSuite = nullptr;
const AdmIconSuite* admIconSuite = nullptr;
const MdMemorySuite* mdMemorySuite = nullptr;
const PathConstructionSuite* pathConstructionSuite = nullptr;

namespace {
// The host stores a suite's address through the slot; every slot is a plain pointer.
template <typename Suite>
const void** SlotOf(const Suite** slot) {
  return reinterpret_cast<const void**>(slot);
}
}  // namespace

const SuiteEntry SuiteTable[kSuiteCount] = {
    {kFilterSuiteName, kFilterSuiteVersion, SlotOf(&filterSuite)},
    {kBlocksSuiteName, kBlocksSuiteVersion, SlotOf(&blocksSuite)},
    {kArtSuiteName, kArtSuiteVersion, SlotOf(&artSuite)},
    {kPathSuiteName, kPathSuiteVersion, SlotOf(&pathSuite)},
    {kRealMathSuiteName, kRealMathSuiteVersion, SlotOf(&realMathSuite)},
    {kRandomSuiteName, kRandomSuiteVersion, SlotOf(&randomSuite)},
    {kDocumentViewSuiteName, kDocumentViewSuiteVersion, SlotOf(&documentViewSuite)},
    {kToolSuiteName, kToolSuiteVersion, SlotOf(&toolSuite)},
    {kMatchingArtSuiteName, kMatchingArtSuiteVersion, SlotOf(&matchingArtSuite)},
    {kActionManagerSuiteName, kActionManagerSuiteVersion, SlotOf(&actionManagerSuite)},
    {kMenuSuiteName, kMenuSuiteVersion, SlotOf(&menuSuite)},
    {kUnicodeStringSuiteName, kUnicodeStringSuiteVersion, SlotOf(&unicodeStringSuite)},
    {kAdmBasicSuiteName, kAdmBasicSuiteVersion, SlotOf(&admBasicSuite)},
    {kAdmDialogSuiteName, kAdmDialogSuiteVersion, SlotOf(&admDialogSuite)},
    {kAdmItemSuiteName, kAdmItemSuiteVersion, SlotOf(&admItemSuite)},
    {kAdmIconSuiteName, kAdmIconSuiteVersion, SlotOf(&admIconSuite)},
    {kMdMemorySuiteName, kMdMemorySuiteVersion, SlotOf(&mdMemorySuite)},
    {kPathConstructionSuiteName, kPathConstructionSuiteVersion, SlotOf(&pathConstructionSuite)},
};

Err AcquireSuiteTable(const BasicSuite* basic) {
  Err first = kNoErr;
  for (const SuiteEntry& row : SuiteTable) {
    if (row.slot == nullptr) continue;
    Err code = basic->acquireSuite(row.name, row.version, row.slot);
    if (first == kNoErr && code != kNoErr) first = code;
  }
  return first;
}

Err ReleaseSuiteTable(const BasicSuite* basic) {
  Err first = kNoErr;
  for (const SuiteEntry& row : SuiteTable) {
    if (row.slot == nullptr || *row.slot == nullptr) continue;
    Err code = basic->releaseSuite(row.name, row.version);
    if (code == kNoErr) {
      *row.slot = nullptr;
    } else if (first == kNoErr) {
      first = code;
    }
  }
  return first;
}
