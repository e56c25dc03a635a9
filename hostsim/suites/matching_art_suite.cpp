// "AI Matching Art Suite": the document's art that matches a type and attribute bits, handed
// out as a memory handle of an array of references that the host itself frees.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/document/document.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

bool Matches(const Art& art, const ArtQuery& query) {
  return art.type == query.artType && (art.userAttr & query.mask) == (query.value & query.mask);
}

Err HOST_API GetMatchingArt(const ArtQuery* queries, int16_t queryCount, ArtRef*** matches, int32_t* matchCount) {
  EntryCall call(SERVED_ENTRY(MatchingArtSuite, getMatchingArt), Args(queries, queryCount, matches, matchCount));
  if (call.failed()) return call.Return(call.fault_code());
  if (queries == nullptr || queryCount < 1 || matches == nullptr || matchCount == nullptr) {
    return call.Return(kHostBadParameterErr);
  }
  Host& host = Host::Current();
  ToolHostState& tools = host.state().tools;
  tools.last_queries.assign(queries, queries + queryCount);

  // Art that matches any of the queries, in depth-first order of the whole document.
  MatchList list;
  for (Art* art : host.document().AllArt()) {
    for (const ArtQuery& query : tools.last_queries) {
      if (Matches(*art, query)) {
        list.matches.push_back(reinterpret_cast<ArtRef>(art));
        break;
      }
    }
  }
  tools.match_lists.push_back(std::move(list));
  MatchList& kept = tools.match_lists.back();
  kept.block = kept.matches.data();
  ++tools.match_lists_made;
  *matches = &kept.block;
  *matchCount = static_cast<int32_t>(kept.matches.size());
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr MatchingArtSuite ServedTable() {
  MatchingArtSuite table{};
  table.getMatchingArt = CodeEntry<GetMatchingArt>;
  return table;
}

}  // namespace

const MatchingArtSuite kMatchingArtSuite = ServedTable();

}  // namespace hostsim
