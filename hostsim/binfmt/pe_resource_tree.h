// The resource tree of a PE image (type, then name, then language directories), flattened.
#ifndef HOSTSIM_BINFMT_PE_RESOURCE_TREE_H
#define HOSTSIM_BINFMT_PE_RESOURCE_TREE_H

#include <string>
#include <vector>

#include "common/byte_span.h"
#include "hostsim/binfmt/pe_image.h"
#include "common/resource.h"

namespace hostsim {

// Reads the tree whose root directory is at `directory.rva`. Every directory may be reached
// once only, which stops loops and shared subtrees.
bool ReadPeResourceTree(ByteSpan file, const std::vector<PeSection>& sections,
                        PeDataDirectory directory, std::vector<Resource>* resources,
                        std::string* error);

}  // namespace hostsim

#endif
