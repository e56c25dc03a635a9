// A served suite entry by name. SERVED_ENTRY(ArtSuite, getArtType) is the entry's suite as the
// call log names it, its index in the suite's table and its name, all taken from the table's
// declaration: the index is the entry's offset over the width of one entry (every entry is one
// pointer wide, which host/ asserts beside each table), so no index is written by hand. A name
// the table does not have, a reserved slot or a table this host does not serve does not compile.
#ifndef HOSTSIM_CORE_ENTRY_ID_H
#define HOSTSIM_CORE_ENTRY_ID_H

#include <cstddef>
#include <type_traits>

#include "host/host.h"

namespace hostsim {

struct EntryId {
  const char* suite;  // as the call log names it: "basic" for the basic suite
  int index;          // in the suite's table
  const char* name;   // the table's own name for it
};

// The call log's name of each table's suite; none for a table this host does not serve.
template <typename Suite>
struct SuiteNameOf;
template <> struct SuiteNameOf<BasicSuite> { static constexpr const char* value = "basic"; };
template <> struct SuiteNameOf<FilterSuite> { static constexpr const char* value = kFilterSuiteName; };
template <> struct SuiteNameOf<BlocksSuite> { static constexpr const char* value = kBlocksSuiteName; };
template <> struct SuiteNameOf<ArtSuite> { static constexpr const char* value = kArtSuiteName; };
template <> struct SuiteNameOf<PathSuite> { static constexpr const char* value = kPathSuiteName; };
template <> struct SuiteNameOf<RealMathSuite> { static constexpr const char* value = kRealMathSuiteName; };
template <> struct SuiteNameOf<RandomSuite> { static constexpr const char* value = kRandomSuiteName; };
template <> struct SuiteNameOf<DocumentViewSuite> { static constexpr const char* value = kDocumentViewSuiteName; };
template <> struct SuiteNameOf<ToolSuite> { static constexpr const char* value = kToolSuiteName; };
template <> struct SuiteNameOf<MatchingArtSuite> { static constexpr const char* value = kMatchingArtSuiteName; };
template <> struct SuiteNameOf<ActionManagerSuite> { static constexpr const char* value = kActionManagerSuiteName; };
template <> struct SuiteNameOf<MenuSuite> { static constexpr const char* value = kMenuSuiteName; };
template <> struct SuiteNameOf<UnicodeStringSuite> { static constexpr const char* value = kUnicodeStringSuiteName; };
template <> struct SuiteNameOf<AdmBasicSuite> { static constexpr const char* value = kAdmBasicSuiteName; };
template <> struct SuiteNameOf<AdmDialogSuite> { static constexpr const char* value = kAdmDialogSuiteName; };
template <> struct SuiteNameOf<AdmItemSuite> { static constexpr const char* value = kAdmItemSuiteName; };
template <> struct SuiteNameOf<AdmIconSuite> { static constexpr const char* value = kAdmIconSuiteName; };
template <> struct SuiteNameOf<MdMemorySuite> { static constexpr const char* value = kMdMemorySuiteName; };
template <> struct SuiteNameOf<PathConstructionSuite> {
  static constexpr const char* value = kPathConstructionSuiteName;
};

// The index of the entry at `offset` of a table; the entry must be a function, not a reserved
// slot.
template <typename Member>
constexpr int EntryIndexAt(std::size_t offset) {
  static_assert(std::is_function_v<std::remove_pointer_t<Member>>, "a suite entry is a function pointer");
  return static_cast<int>(offset / sizeof(void*));
}

}  // namespace hostsim

#define SERVED_ENTRY(Suite, entry)                                                                 \
  (::hostsim::EntryId{::hostsim::SuiteNameOf<Suite>::value,                                       \
                      ::hostsim::EntryIndexAt<decltype(Suite::entry)>(offsetof(Suite, entry)), #entry})

#endif
