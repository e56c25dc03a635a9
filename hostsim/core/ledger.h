// Accounting of what the host hands out (blocks, handles, strings, value blocks): every
// object is entered when made and crossed off when given back; what is left at the end is a
// leak of the module's.
#ifndef HOSTSIM_LEDGER_H
#define HOSTSIM_LEDGER_H

#include <cstddef>
#include <map>
#include <string>

namespace hostsim {

class Ledger {
 public:
  explicit Ledger(std::string kind) : kind_(std::move(kind)) {}

  void Add(const void* object, std::size_t size) {
    open_[object] = size;
    ++made_;
  }
  // False when the object was never handed out or was already given back.
  bool Remove(const void* object) {
    if (open_.erase(object) == 0) return false;
    ++given_back_;
    return true;
  }
  bool Holds(const void* object) const { return open_.count(object) != 0; }
  std::size_t SizeOf(const void* object) const {
    auto found = open_.find(object);
    return found == open_.end() ? 0 : found->second;
  }

  std::size_t outstanding() const { return open_.size(); }
  std::size_t made() const { return made_; }
  std::size_t given_back() const { return given_back_; }
  std::size_t peak() const { return peak_; }
  void NotePeak() {
    if (open_.size() > peak_) peak_ = open_.size();
  }
  const std::string& kind() const { return kind_; }
  const std::map<const void*, std::size_t>& open() const { return open_; }

 private:
  std::string kind_;
  std::map<const void*, std::size_t> open_;
  std::size_t made_ = 0;
  std::size_t given_back_ = 0;
  std::size_t peak_ = 0;
};

}  // namespace hostsim

#endif
