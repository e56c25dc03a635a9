// Accounting of what the host hands out (blocks, handles, strings, value blocks): every
// object is entered when made and crossed off when given back; what is left at the end is a
// leak of the module's.
//
// The open objects are kept in an open-addressing table (linear probing, deletion by shifting
// the entries after a freed slot back), since a block is entered and crossed off on every
// path an export flattens: no allocation per object, and a lookup touches a slot or two.
#ifndef HOSTSIM_CORE_LEDGER_H
#define HOSTSIM_CORE_LEDGER_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

class Ledger {
 public:
  using OpenObject = std::pair<const void*, std::size_t>;

  explicit Ledger(std::string kind) : kind_(std::move(kind)) {}

  // Objects are never null (they are what the host made). One entered again while open keeps
  // one entry, with the new size.
  void Add(const void* object, std::size_t size) {
    if (slots_.empty() || (open_count_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[SlotOf(object)];
    if (slot.object == nullptr) ++open_count_;
    slot = Slot{object, size};
    ++made_;
  }
  // False when the object was never handed out or was already given back.
  bool Remove(const void* object) {
    if (object == nullptr || slots_.empty()) return false;
    std::size_t hole = SlotOf(object);
    if (slots_[hole].object == nullptr) return false;
    // Entries after the hole that would no longer be found past it move into it.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; slots_[next].object != nullptr; next = (next + 1) & mask) {
      const std::size_t home = HomeOf(slots_[next].object);
      if (((next - home) & mask) >= ((next - hole) & mask)) {
        slots_[hole] = slots_[next];
        hole = next;
      }
    }
    slots_[hole] = Slot{};
    --open_count_;
    ++given_back_;
    return true;
  }
  bool Holds(const void* object) const {
    return object != nullptr && !slots_.empty() && slots_[SlotOf(object)].object != nullptr;
  }
  std::size_t SizeOf(const void* object) const {
    if (object == nullptr || slots_.empty()) return 0;
    return slots_[SlotOf(object)].size;
  }

  std::size_t outstanding() const { return open_count_; }
  std::size_t made() const { return made_; }
  std::size_t given_back() const { return given_back_; }
  std::size_t peak() const { return peak_; }
  void NotePeak() {
    if (open_count_ > peak_) peak_ = open_count_;
  }
  const std::string& kind() const { return kind_; }
  // The open objects with their sizes, in the order of their addresses.
  std::vector<OpenObject> open() const {
    std::vector<OpenObject> all;
    all.reserve(open_count_);
    for (const Slot& slot : slots_) {
      if (slot.object != nullptr) all.emplace_back(slot.object, slot.size);
    }
    std::sort(all.begin(), all.end(), [](const OpenObject& a, const OpenObject& b) {
      return std::less<const void*>()(a.first, b.first);
    });
    return all;
  }

 private:
  struct Slot {
    const void* object = nullptr;  // null: a free slot
    std::size_t size = 0;
  };

  // Blocks are aligned, so the low bits say little; a multiplicative hash spreads the rest.
  std::size_t HomeOf(const void* object) const {
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    return static_cast<std::size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
  }
  // The object's slot, or the free slot where it would go.
  std::size_t SlotOf(const void* object) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = HomeOf(object);
    while (slots_[at].object != nullptr && slots_[at].object != object) at = (at + 1) & mask;
    return at;
  }
  // The larger table is made before anything moves: if it cannot be, the ledger is as it was.
  void Grow() {
    const unsigned bits = slots_.empty() ? 4 : bits_ + 1;
    std::vector<Slot> old(std::size_t{1} << bits);
    old.swap(slots_);
    bits_ = bits;
    for (const Slot& slot : old) {
      if (slot.object != nullptr) slots_[SlotOf(slot.object)] = slot;
    }
  }

  std::string kind_;
  std::vector<Slot> slots_;  // a power of two of them, at most half in use
  unsigned bits_ = 0;
  std::size_t open_count_ = 0;
  std::size_t made_ = 0;
  std::size_t given_back_ = 0;
  std::size_t peak_ = 0;
};

}  // namespace hostsim

#endif
