// How the program's heap is set up for drawings of many small parts. Called once, first thing in
// main, before anything is allocated.
#ifndef HOSTSIM_SYSTEM_ALLOCATOR_TUNING_H
#define HOSTSIM_SYSTEM_ALLOCATOR_TUNING_H

namespace hostsim {

// The import of a drawing frees a tree of millions of small blocks at once (the parsed XML).
// glibc's allocator keeps small freed blocks in "fast bins" unmerged, and merges them all in
// one pass at the next request of a kilobyte or more: a pause over memory no longer in the cache,
// 1.5 % of a 100,000-path export. Without fast bins each block is merged as it is freed, while
// it is still in the cache, and the whole command is faster. Nothing on systems without them.
void TuneAllocatorForLargeDrawings();

}  // namespace hostsim

#endif
