// Where the host calls the module's code (the entry point, and the callbacks the module hands
// to the host), no exception may pass: the host is C and cannot unwind. Each such function is
// noexcept and catches everything, and what it caught becomes the code the host is given.
#ifndef SHELL_HOST_BOUNDARY_H
#define SHELL_HOST_BOUNDARY_H

#include <new>

#include "host/errors.h"
#include "sdk/ai_error.h"

// The code for the exception being handled: the host's own for ai::Error, '!MEM' for no
// memory, '!exc' for anything else. Call it only from inside a catch block.
inline Err CodeOfCaughtException() noexcept {
  try {
    throw;
  } catch (const ai::Error& error) {
    return error.code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  } catch (...) {
    return kUnexpectedExceptionErr;
  }
}

#endif
