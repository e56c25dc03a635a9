// The 18 suites that every framed handler acquires, and the routines that fill and empty
// their slots.
#ifndef SHELL_SUITE_TABLE_H
#define SHELL_SUITE_TABLE_H

#include "shell/plugin.h"

struct SuiteEntry {
  const char* name;
  int32_t version;
  const void** slot;
};

constexpr int kSuiteCount = 18;
extern const SuiteEntry SuiteTable[kSuiteCount];

// Acquires every row in table order, never stopping early; returns the first row's error.
Err AcquireSuiteTable(const BasicSuite* basic);
// Releases every filled slot in table order and empties it; a slot whose release failed keeps
// its pointer. Returns the first error; callers ignore it.
Err ReleaseSuiteTable(const BasicSuite* basic);

#endif
