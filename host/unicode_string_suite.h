#ifndef HOST_UNICODE_STRING_SUITE_H
#define HOST_UNICODE_STRING_SUITE_H

#include "host/suite.h"

#define kUnicodeStringSuiteName "AI Unicode String Suite"
#define kUnicodeStringSuiteVersion 6

typedef struct UnicodeStringSuite {
  /* 0: *string receives a new string of byteLength bytes of text, the caller's until destroy;
     encoding 0 is the platform's code page (the only one the substitute host takes) */
  Err(HOST_API* initialize)(UStringRef* string, const char* text, int32_t byteLength,
                            int32_t encoding);
  void* reserved1_2[2]; /* 1-2 */
  /* 3: gives back a string of initialize or copy; any other fails */
  Err(HOST_API* destroy)(UStringRef string);
  void* reserved4_5[2]; /* 4-5 */
  /* 6: *destination receives a new string with the source's text, the caller's until destroy */
  Err(HOST_API* copy)(UStringRef* destination, UStringRef source);
} UnicodeStringSuite;
HOST_ASSERT_ENTRY(UnicodeStringSuite, destroy, 3);
HOST_ASSERT_ENTRY(UnicodeStringSuite, copy, 6);

#endif
