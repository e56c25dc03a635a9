// "AI MdMemory Suite": memory handles, kept in the host's books until their owner is done.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Err HOST_API NewHandle(int32_t size, Handle* handle) {
  EntryCall call(SERVED_ENTRY(MdMemorySuite, newHandle), Args(size, handle));
  if (call.failed()) return call.Return(call.fault_code());
  if (handle == nullptr || size < 0) return call.Return(kHostBadParameterErr);
  Handle made = Host::Current().state().filters.memory.New(static_cast<std::size_t>(size));
  if (made == nullptr) return call.Return(kHostNoMemoryErr);
  *handle = made;
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr MdMemorySuite ServedTable() {
  MdMemorySuite table{};
  table.newHandle = CodeEntry<NewHandle>;
  return table;
}

}  // namespace

const MdMemorySuite kMdMemorySuite = ServedTable();

}  // namespace hostsim
