/*
 * Table for making, copying and destroying the host's opaque strings, each call reporting success
 * or failure through Err.
 */
#ifndef HOST_UNICODE_STRING_SUITE_H
#define HOST_UNICODE_STRING_SUITE_H

#include "host/suite.h"

#define kUnicodeStringSuiteName "AI Unicode String Suite"
#define kUnicodeStringSuiteVersion 6

typedef struct UnicodeStringSuite {
  /* 0: a string from 8-bit text; encoding 0 is the platform's code page */
  Err(HOST_API* initialize)(UStringRef* string, const char* text, int32_t byteLength,
                            int32_t encoding);
  void* reserved1_2[2]; /* 1-2 */
  Err(HOST_API* destroy)(UStringRef string); /* 3 */
  void* reserved4_5[2]; /* 4-5 */
  /* The destination comes first, as in initialize, and is the address of a reference, while source
     is the reference itself. */
  Err(HOST_API* copy)(UStringRef* destination, UStringRef source); /* 6 */
} UnicodeStringSuite;
HOST_ASSERT_ENTRY(UnicodeStringSuite, destroy, 3);
HOST_ASSERT_ENTRY(UnicodeStringSuite, copy, 6);

#endif
