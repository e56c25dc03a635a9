// The nine (caller, selector) pairs the module answers.
#ifndef SHELL_DISPATCH_H
#define SHELL_DISPATCH_H

#include "shell/plugin.h"

// Runs the handler of the pair, comparing whole strings exactly; any other pair is answered
// with 0 and touches nothing.
Err Dispatch(const char* caller, const char* selector, void* message);

#endif
