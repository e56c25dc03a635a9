// What the host holds for filters, dialogs and actions: the registered filters with the
// parameters the host keeps for them, the memory handles it hands out, its random generator,
// its dialogs and its action facility.
#ifndef HOSTSIM_CORE_FILTER_HOST_STATE_H
#define HOSTSIM_CORE_FILTER_HOST_STATE_H

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/records.h"
#include "hostsim/actions/action_host.h"
#include "hostsim/dialog/dialog_host.h"
#include "hostsim/core/ledger.h"
#include "hostsim/system/random_engine.h"

namespace hostsim {

struct MenuItem;

struct HostFilter {
  std::string name;
  std::string category;
  std::string title;
  int32_t options = 0;
  const void* owner = nullptr;
  MenuItem* menuItem = nullptr;  // the item the host made for it in the Filter menu
  // The filter's own record from its last run, kept by the host for the next one. The host
  // only keeps the handle: what the block holds is the filter's.
  Handle parameters = nullptr;
};

// Memory handles of the "AI MdMemory Suite". The host owns them: a module never gives them
// back, so the host frees each one when the message or filter it came with is done, and the
// books show that nothing is left at the end.
class MemoryHandles {
 public:
  MemoryHandles() = default;
  MemoryHandles(const MemoryHandles&) = delete;
  MemoryHandles& operator=(const MemoryHandles&) = delete;
  ~MemoryHandles() {
    for (auto& entry : cells_) std::free(entry.second->block);
  }

  // A handle to a block of `size` zero bytes; null when there is no memory.
  Handle New(std::size_t size) {
    auto cell = std::make_unique<Cell>();
    cell->block = std::calloc(size == 0 ? 1 : size, 1);
    if (cell->block == nullptr) return nullptr;
    cell->size = size;
    cell->serial = ++made_;
    Handle handle = &cell->block;
    ledger_.Add(handle, size);
    ledger_.NotePeak();
    cells_[handle] = std::move(cell);
    return handle;
  }
  bool Holds(const void* handle) const { return cells_.count(handle) != 0; }
  std::size_t SizeOf(const void* handle) const { return ledger_.SizeOf(handle); }
  // False when the handle is not one of this host's.
  bool Free(const void* handle) {
    auto found = cells_.find(handle);
    if (found == cells_.end()) return false;
    std::free(found->second->block);
    cells_.erase(found);
    ledger_.Remove(handle);
    return true;
  }
  // A mark before a message; FreeMadeSince(mark) frees what was made during it.
  std::size_t mark() const { return made_; }
  void FreeMadeSince(std::size_t mark) {
    std::vector<const void*> doomed;
    for (const auto& entry : cells_) {
      if (entry.second->serial > mark) doomed.push_back(entry.first);
    }
    for (const void* handle : doomed) Free(handle);
  }

  const Ledger& books() const { return ledger_; }
  std::size_t outstanding() const { return cells_.size(); }
  std::size_t made() const { return made_; }

 private:
  struct Cell {
    void* block = nullptr;
    std::size_t size = 0;
    std::size_t serial = 0;
  };
  std::map<const void*, std::unique_ptr<Cell>> cells_;
  Ledger ledger_{"memory handle"};
  std::size_t made_ = 0;
};

// The host's random generator: uniform floats in [0, 1) from the host's random engine, so that
// a seed gives the same numbers on every platform.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = kDefaultSeed) { Seed(seed); }

  static constexpr uint64_t kDefaultSeed = 1;

  void Seed(uint64_t seed) {
    engine_.seed(seed);
    draws_ = 0;
  }
  // The top 24 bits as a fraction: every value is exact in a 32-bit float and below 1.
  float NextFloat() {
    ++draws_;
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
  }
  std::size_t draws() const { return draws_; }

 private:
  RandomEngine engine_;
  std::size_t draws_ = 0;
};

struct FilterHostState {
  std::deque<HostFilter> registered;
  MemoryHandles memory;
  RandomGenerator random;
  DialogHost dialogs;
  ActionHost actions;

  HostFilter* ResolveFilter(const void* reference) {
    for (HostFilter& filter : registered) {
      if (&filter == reference) return &filter;
    }
    return nullptr;
  }

  // The ledgers of objects the module must give back. Memory handles are not among them:
  // the host frees those itself.
  std::vector<const Ledger*> ledgers() const { return {&actions.descriptionLedger, &actions.blockLedger}; }
};

}  // namespace hostsim

#endif
