#include "hostsim/document.h"

namespace hostsim {

// A document starts with one layer, so current_layer_, which starts at 0, names a layer from the
// beginning.
Document::Document() { AddLayer("Layer 1"); }

std::size_t Document::AddLayer(const std::string& name) {
  layers_.push_back(Layer{name, nullptr, nullptr});
  return layers_.size() - 1;
}

Art* Document::NewArt(int16_t type) {
  art_.emplace_back();
  Art* art = &art_.back();
  art->type = type;
  live_.insert(art);
  return art;
}

void Document::LinkLast(Art* art, Art* parent, std::size_t layer) {
  art->parent = parent;
  art->layer = layer;
  // These are references to the container's or the layer's own end pointers, so the assignments
  // below change them in place.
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
  if (reference == nullptr || live_.count(reference) == 0) return nullptr;
  return static_cast<Art*>(const_cast<void*>(reference));
}

const Layer* Document::ResolveLayer(const void* reference) const {
  // The layers sit in a deque, where push_back leaves existing elements in place, so a layer's
  // address stays usable as a reference while layers are added.
  for (const Layer& layer : layers_) {
    if (&layer == reference) return &layer;
  }
  return nullptr;
}

std::size_t Document::path_count() const {
  std::size_t count = 0;
  for (const Art& art : art_) count += art.type == kPathArt;
  return count;
}

std::size_t Document::segment_count() const {
  std::size_t count = 0;
  for (const Art& art : art_) count += art.segments.size();
  return count;
}

std::vector<const Art*> Document::ArtMadeSince(std::size_t count) const {
  std::vector<const Art*> made;
  for (std::size_t i = count; i < art_.size(); ++i) made.push_back(&art_[i]);
  return made;
}

std::vector<Art*> Document::AllArt() const {
  std::vector<Art*> order;
  std::vector<Art*> stack;
  for (const Layer& layer : layers_) {
    for (Art* top = layer.first; top != nullptr; top = top->next) {
      stack.push_back(top);
      while (!stack.empty()) {
        Art* art = stack.back();
        stack.pop_back();
        order.push_back(art);
        std::vector<Art*> children;
        for (Art* child = art->firstChild; child != nullptr; child = child->next) children.push_back(child);
        // Children go onto the stack last to first, so the first child is popped next and its
        // whole subtree is listed before its sibling.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
      }
    }
  }
  return order;
}

}  // namespace hostsim
