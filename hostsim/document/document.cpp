#include "hostsim/document/document.h"

#include <algorithm>

namespace hostsim {

namespace {

constexpr std::size_t kFirstBlock = 16;
constexpr std::size_t kLargestBlock = 4096;

}  // namespace

Document::Document() { AddLayer("Layer 1"); }

std::size_t Document::AddLayer(const std::string& name) {
  layers_.push_back(Layer{name, nullptr, nullptr});
  return layers_.size() - 1;
}

Art* Document::NewArt(int16_t type) {
  if (blocks_.empty() || blocks_.back().used == blocks_.back().capacity) {
    const std::size_t capacity = blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().capacity, kLargestBlock);
    blocks_.push_back(ArtBlock{std::make_unique<Art[]>(capacity), capacity, 0});
    const Art* first = blocks_.back().art.get();
    const BlockRange range{reinterpret_cast<std::uintptr_t>(first), reinterpret_cast<std::uintptr_t>(first + capacity),
                           blocks_.size() - 1};
    ranges_.insert(std::upper_bound(ranges_.begin(), ranges_.end(), range,
                                    [](const BlockRange& a, const BlockRange& b) { return a.begin < b.begin; }),
                   range);
  }
  ArtBlock& block = blocks_.back();
  Art* art = &block.art[block.used++];
  ++art_count_;
  art->type = type;
  return art;
}

const Document::ArtBlock* Document::BlockHolding(const void* reference) const {
  const auto address = reinterpret_cast<std::uintptr_t>(reference);
  if (address >= last_range_.begin && address < last_range_.end && last_range_.block < blocks_.size()) {
    return &blocks_[last_range_.block];
  }
  auto after = std::upper_bound(ranges_.begin(), ranges_.end(), address,
                                [](std::uintptr_t value, const BlockRange& range) { return value < range.begin; });
  if (after == ranges_.begin()) return nullptr;
  const BlockRange& range = *(after - 1);
  if (address >= range.end) return nullptr;
  last_range_ = range;
  return &blocks_[range.block];
}

void Document::LinkLast(Art* art, Art* parent, std::size_t layer) {
  art->parent = parent;
  art->layer = layer;
  Art*& first = parent != nullptr ? parent->firstChild : layers_[layer].first;
  Art*& last = parent != nullptr ? parent->lastChild : layers_[layer].last;
  if (last == nullptr) {
    first = art;
  } else {
    last->next = art;
  }
  last = art;
}

Art* Document::AppendToLayer(std::size_t layer, int16_t type) {
  Art* art = NewArt(type);
  LinkLast(art, nullptr, layer);
  return art;
}

Art* Document::AppendChild(Art* parent, int16_t type) {
  Art* art = NewArt(type);
  LinkLast(art, parent, parent->layer);
  return art;
}

Art* Document::PlaceNewArt(int16_t type, int16_t /*placement*/, Art* prep) {
  // New art goes last into the container of prep, or last into the current layer: later art
  // is drawn, walked and cut after earlier art.
  if (prep != nullptr && prep->parent != nullptr) return AppendChild(prep->parent, type);
  if (prep != nullptr) return AppendToLayer(prep->layer, type);
  return AppendToLayer(current_layer_, type);
}

Art* Document::Resolve(const void* reference) const {
  if (reference == nullptr) return nullptr;
  if (reference != last_resolved_) {
    const ArtBlock* block = BlockHolding(reference);
    if (block == nullptr) return nullptr;
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(reference) - reinterpret_cast<std::uintptr_t>(block->art.get());
    // Art made so far, and at the start of an object, not inside one.
    if (offset % sizeof(Art) != 0 || offset / sizeof(Art) >= block->used) return nullptr;
    last_resolved_ = reference;
  }
  return static_cast<Art*>(const_cast<void*>(reference));
}

const Layer* Document::ResolveLayer(const void* reference) const {
  for (const Layer& layer : layers_) {
    if (&layer == reference) return &layer;
  }
  return nullptr;
}

std::size_t Document::path_count() const {
  std::size_t count = 0;
  for (const ArtBlock& block : blocks_) {
    for (std::size_t i = 0; i < block.used; ++i) count += block.art[i].type == kPathArt;
  }
  return count;
}

std::size_t Document::segment_count() const {
  std::size_t count = 0;
  for (const ArtBlock& block : blocks_) {
    for (std::size_t i = 0; i < block.used; ++i) count += block.art[i].segments.size();
  }
  return count;
}

std::vector<const Art*> Document::ArtMadeSince(std::size_t count) const {
  std::vector<const Art*> made;
  // The blocks hold the art in the order it was made.
  std::size_t skip = count;
  for (const ArtBlock& block : blocks_) {
    if (skip >= block.used) {
      skip -= block.used;
      continue;
    }
    for (std::size_t i = skip; i < block.used; ++i) made.push_back(&block.art[i]);
    skip = 0;
  }
  return made;
}

std::vector<Art*> Document::AllArt() const {
  // Room for all of it at once: the list is made right after an import, and growing it step by
  // step would copy it a score of times over.
  std::vector<Art*> order;
  order.reserve(art_count_);
  std::vector<Art*> stack;
  for (const Layer& layer : layers_) {
    for (Art* top = layer.first; top != nullptr; top = top->next) {
      stack.push_back(top);
      while (!stack.empty()) {
        Art* art = stack.back();
        stack.pop_back();
        order.push_back(art);
        // The children onto the stack last first, so that the first comes off first.
        const std::size_t mark = stack.size();
        for (Art* child = art->firstChild; child != nullptr; child = child->next) stack.push_back(child);
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
      }
    }
  }
  return order;
}

}  // namespace hostsim
