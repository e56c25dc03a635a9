#include "hostsim/system/allocator_tuning.h"

namespace hostsim {

// The Windows heap has no such bins to turn off.
void TuneAllocatorForLargeDrawings() {}

}  // namespace hostsim
