// Error codes that the substitute host itself returns. Lower case after the '!' keeps them
// apart from the module's own codes.
#ifndef HOSTSIM_CORE_HOST_ERRORS_H
#define HOSTSIM_CORE_HOST_ERRORS_H

#include <string>

#include "host/types.h"

namespace hostsim {

constexpr Err kHostNotFoundErr = HOST_FOURCC('!', 'f', 'n', 'd');        // no such suite or object
constexpr Err kHostNotImplementedErr = HOST_FOURCC('!', 'i', 'm', 'p');  // entry not served yet
constexpr Err kHostBadParameterErr = HOST_FOURCC('!', 'p', 'a', 'r');    // an argument is invalid
constexpr Err kHostNoMemoryErr = HOST_FOURCC('!', 'm', 'e', 'm');        // the host is out of memory
constexpr Err kHostInjectedErr = HOST_FOURCC('F', 'A', 'I', 'L');        // default injected fault

// "'!plt' (0x21706C74)" for a four-character code, the number otherwise.
std::string DescribeCode(Err code);

}  // namespace hostsim

#endif
