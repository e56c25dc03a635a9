// "SP Blocks Suite": counted blocks, the memory the flattener hands out its points in.
#include <cstdlib>

#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Err HOST_API AllocateBlock(uint32_t size, const char* debugName, void** block) {
  EntryCall call(SERVED_ENTRY(BlocksSuite, allocateBlock), Args(size, debugName, block));
  if (call.failed()) return call.Return(call.fault_code());
  if (block == nullptr) return call.Return(kHostBadParameterErr);
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) return call.Return(kHostNoMemoryErr);
  Ledger& ledger = Host::Current().sp_blocks();
  ledger.Add(memory, size);
  ledger.NotePeak();
  *block = memory;
  return call.Return(kNoErr);
}

Err HOST_API FreeBlock(void* block) {
  EntryCall call(SERVED_ENTRY(BlocksSuite, freeBlock), Args(block));
  if (call.failed()) return call.Return(call.fault_code());
  if (!Host::Current().sp_blocks().Remove(block)) return call.Return(kHostBadParameterErr);
  std::free(block);
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr BlocksSuite ServedTable() {
  BlocksSuite table{};
  table.allocateBlock = CodeEntry<AllocateBlock>;
  table.freeBlock = CodeEntry<FreeBlock>;
  return table;
}

}  // namespace

const BlocksSuite kBlocksSuite = ServedTable();

}  // namespace hostsim
