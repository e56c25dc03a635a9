/*
 * Gathers the host's function tables into one constant list, pairing each with the name and
 * version it is served under, and hands out that list with its length. Only the tables' addresses
 * are taken here; their entries are filled in where each table is defined.
 */
#include "hostsim/suites/served_suites.h"

namespace hostsim {

namespace {
// The tables are held as untyped pointers, so the compiler cannot notice a name paired with
// another suite's table: name, version and table must be kept in step by hand. A suite without a
// row is not reported by ServedSuites.
const ServedSuite kServed[] = {
    {kFilterSuiteName, kFilterSuiteVersion, &kFilterSuite},
    {kBlocksSuiteName, kBlocksSuiteVersion, &kBlocksSuite},
    {kArtSuiteName, kArtSuiteVersion, &kArtSuite},
    {kPathSuiteName, kPathSuiteVersion, &kPathSuite},
    {kRealMathSuiteName, kRealMathSuiteVersion, &kRealMathSuite},
    {kRandomSuiteName, kRandomSuiteVersion, &kRandomSuite},
    {kDocumentViewSuiteName, kDocumentViewSuiteVersion, &kDocumentViewSuite},
    {kToolSuiteName, kToolSuiteVersion, &kToolSuite},
    {kMatchingArtSuiteName, kMatchingArtSuiteVersion, &kMatchingArtSuite},
    {kActionManagerSuiteName, kActionManagerSuiteVersion, &kActionManagerSuite},
    {kMenuSuiteName, kMenuSuiteVersion, &kMenuSuite},
    {kUnicodeStringSuiteName, kUnicodeStringSuiteVersion, &kUnicodeStringSuite},
    {kAdmBasicSuiteName, kAdmBasicSuiteVersion, &kAdmBasicSuite},
    {kAdmDialogSuiteName, kAdmDialogSuiteVersion, &kAdmDialogSuite},
    {kAdmItemSuiteName, kAdmItemSuiteVersion, &kAdmItemSuite},
    {kAdmIconSuiteName, kAdmIconSuiteVersion, &kAdmIconSuite},
    {kMdMemorySuiteName, kMdMemorySuiteVersion, &kMdMemorySuite},
    {kPathConstructionSuiteName, kPathConstructionSuiteVersion, &kPathConstructionSuite},
};
}  // namespace

// The count must not be null, as it is written unchecked. The list is static: callers never free
// it.
const ServedSuite* ServedSuites(int* count) {
  *count = static_cast<int>(sizeof kServed / sizeof kServed[0]);
  return kServed;
}

}  // namespace hostsim
