// The host's document: layers of art in a tree. Paths hold segments and a closed flag;
// groups (type 1) and compound paths (type 3) hold children; art of any other type holds
// nothing the export reads.
#ifndef HOSTSIM_DOCUMENT_DOCUMENT_H
#define HOSTSIM_DOCUMENT_DOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/records.h"

namespace hostsim {

// The small fields last, packed together: a drawing may hold millions of these.
struct Art {
  std::string name;                     // for people: the element it came from
  std::vector<SegmentRecord> segments;  // paths only
  Art* parent = nullptr;
  Art* firstChild = nullptr;
  Art* lastChild = nullptr;
  Art* next = nullptr;
  std::size_t layer = 0;
  int32_t userAttr = 0;                 // bit 0: selected
  int16_t type = kPathArt;
  bool closed = false;
};

struct Layer {
  std::string name;
  Art* first = nullptr;
  Art* last = nullptr;
};

class Document {
 public:
  Document();

  std::size_t AddLayer(const std::string& name);
  void rename_layer(std::size_t index, const std::string& name) { layers_[index].name = name; }
  std::size_t layer_count() const { return layers_.size(); }
  const Layer& layer(std::size_t index) const { return layers_[index]; }
  std::size_t current_layer() const { return current_layer_; }
  void set_current_layer(std::size_t index) { current_layer_ = index; }

  // New art at the end of a layer, or as the last child of a container.
  Art* AppendToLayer(std::size_t layer, int16_t type);
  Art* AppendChild(Art* parent, int16_t type);

  // Art placed by the host's rules for a placement code: above everything in the current
  // layer, or relative to prep when one is given.
  Art* PlaceNewArt(int16_t type, int16_t placement, Art* prep);

  // The art behind a reference the module passed back; null when it is not art of this
  // document.
  Art* Resolve(const void* reference) const;
  const Layer* ResolveLayer(const void* reference) const;
  const void* LayerReference(std::size_t index) const { return &layers_[index]; }

  RealPoint view_center() const { return view_center_; }
  void set_view_center(RealPoint center) { view_center_ = center; }
  RealPoint canvas_size() const { return canvas_size_; }
  void set_canvas_size(RealPoint size) { canvas_size_ = size; }

  // Art is never taken away: the art made after the first `count` is the art made since
  // art_count() was `count`, in the order it was made.
  std::size_t art_count() const { return art_count_; }
  std::vector<const Art*> ArtMadeSince(std::size_t count) const;
  std::size_t path_count() const;
  std::size_t segment_count() const;
  // Every art object of every layer, depth first.
  std::vector<Art*> AllArt() const;

 private:
  Art* NewArt(int16_t type);
  void LinkLast(Art* art, Art* parent, std::size_t layer);

  // Art lives in blocks that never move, each twice as large as the one before it (up to a
  // limit), so that a reference stays valid while art is added; a reference is checked
  // against the blocks' address ranges, kept in address order, without ever being read.
  struct ArtBlock {
    std::unique_ptr<Art[]> art;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };
  struct BlockRange {
    std::uintptr_t begin, end;  // of the block's art, in bytes
    std::size_t block;
  };
  const ArtBlock* BlockHolding(const void* reference) const;

  std::deque<Layer> layers_;
  std::vector<ArtBlock> blocks_;
  std::vector<BlockRange> ranges_;  // in address order
  std::size_t art_count_ = 0;
  // The walk asks about the same art several times in a row, and about art of the same block
  // (a block's range never changes once it is made; an empty range holds nothing).
  mutable const void* last_resolved_ = nullptr;
  mutable BlockRange last_range_{0, 0, 0};
  std::size_t current_layer_ = 0;
  RealPoint view_center_{306.0f, 396.0f};
  RealPoint canvas_size_{612.0f, 792.0f};
};

}  // namespace hostsim

#endif
