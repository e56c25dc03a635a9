// The basic suite: suites by exact name and version, and counted blocks.
#include <cstdlib>

#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

// Serves suite tables by name and version and hands out malloc blocks, noting both in the running
// host. Each entry opens an EntryCall, returns its fault code before looking at the arguments if
// the call is marked failed, and passes its result through call.Return. A table goes out only when
// FindSuite knows the name and version together. Blocks are entered in the basic_blocks ledger
// when made and must be found there to be freed.
Err HOST_API AcquireSuite(const char* name, int32_t version, const void** suite) {
  EntryCall call(SERVED_ENTRY(BasicSuite, acquireSuite), Args(name, version, suite));
  if (call.failed()) return call.Return(call.fault_code());
  if (name == nullptr || suite == nullptr) return call.Return(kHostBadParameterErr);
  Host& host = Host::Current();
  const void* table = host.FindSuite(name, version);
  if (table == nullptr) return call.Return(kHostNotFoundErr);
  *suite = table;
  host.NoteAcquired(name);
  return call.Return(kNoErr);
}

Err HOST_API ReleaseSuite(const char* name, int32_t version) {
  EntryCall call(SERVED_ENTRY(BasicSuite, releaseSuite), Args(name, version));
  if (call.failed()) return call.Return(call.fault_code());
  if (name == nullptr) return call.Return(kHostBadParameterErr);
  Host& host = Host::Current();
  if (host.FindSuite(name, version) == nullptr) return call.Return(kHostNotFoundErr);
  // The note is kept by name without the version; a refusal here is a bad parameter, while an
  // unknown suite was already answered as not found.
  if (!host.NoteReleased(name)) return call.Return(kHostBadParameterErr);
  return call.Return(kNoErr);
}

Err HOST_API AllocateBlock(uint32_t size, void** block) {
  EntryCall call(SERVED_ENTRY(BasicSuite, allocateBlock), Args(size, block));
  if (call.failed()) return call.Return(call.fault_code());
  if (block == nullptr) return call.Return(kHostBadParameterErr);
  // malloc(0) may return null, which would look like exhausted memory below, so size 0 takes 1
  // byte while the ledger still records 0.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) return call.Return(kHostNoMemoryErr);
  Host::Current().basic_blocks().Add(memory, size);
  *block = memory;
  return call.Return(kNoErr);
}

Err HOST_API FreeBlock(void* block) {
  EntryCall call(SERVED_ENTRY(BasicSuite, freeBlock), Args(block));
  if (call.failed()) return call.Return(call.fault_code());
  // The ledger is asked first, so a pointer it refuses never reaches std::free.
  if (!Host::Current().basic_blocks().Remove(block)) return call.Return(kHostBadParameterErr);
  std::free(block);
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr BasicSuite ServedTable() {
  BasicSuite table{};
  table.acquireSuite = CodeEntry<AcquireSuite>;
  table.releaseSuite = CodeEntry<ReleaseSuite>;
  table.allocateBlock = CodeEntry<AllocateBlock>;
  table.freeBlock = CodeEntry<FreeBlock>;
  return table;
}

}  // namespace

const BasicSuite kBasicSuite = ServedTable();

}  // namespace hostsim
