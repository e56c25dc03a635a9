/*
 * Describes the host's action suite as a table of function pointers, where an entry's position
 * decides which host routine a call reaches. Registration creates a parameter description, adds
 * keys to it, passes it to addActionEvent and then disposes of it. Recording does the same with a
 * value block: create, set integers, recordEvent, dispose. Playback only reads integers, from the
 * block that came with the message.
 */
#ifndef HOST_ACTION_MANAGER_SUITE_H
#define HOST_ACTION_MANAGER_SUITE_H

#include "host/suite.h"

#define kActionManagerSuiteName "AI Action Manager Suite"
#define kActionManagerSuiteVersion 3

#define kCornersKey HOST_FOURCC('c', 'r', 'n', 'r')
#define kSizeKey HOST_FOURCC('s', 'i', 'z', 'e')
#define kLongType HOST_FOURCC('l', 'o', 'n', 'g')

typedef struct ActionManagerSuite {
  /* 0: registers an action event with its parameter description */
  Err(HOST_API* addActionEvent)(const char* name, const char* title, int32_t version, int32_t flags,
                                void* reserved, PluginRef self, void* userData,
                                ParamDescRef description);
  /* Placeholders hold the places of entries that have no declared signature. Entry 0 plus these
     twelve puts newParamDesc at 13; a different length would shift every later entry. */
  void* reserved1_12[12]; /* 1-12 */
  Err(HOST_API* newParamDesc)(ParamDescRef* description);       /* 13 */
  Err(HOST_API* disposeParamDesc)(ParamDescRef description);    /* 14 */
  void* reserved15_17[3]; /* 15-17 */
  /* 18: adds a key with its label and type */
  Err(HOST_API* addParamKey)(ParamDescRef description, FourCC key, const char* label, FourCC type,
                             Bool32 flag);
  void* reserved19_23[5]; /* 19-23 */
  Err(HOST_API* recordEvent)(const char* name, int32_t mode, ValueBlockRef values); /* 24 */
  void* reserved25; /* 25 */
  /* The return value is the answer itself, not an error code, so it is compared with 0 and not
     with kNoErr. */
  Bool32(HOST_API* isRecording)(void); /* 26: direct */
  void* reserved27_30[4]; /* 27-30 */
  Err(HOST_API* newValueBlock)(ValueBlockRef* block);        /* 31 */
  Err(HOST_API* disposeValueBlock)(ValueBlockRef block);     /* 32 */
  void* reserved33_36[4]; /* 33-36 */
  Err(HOST_API* getInteger)(ValueBlockRef block, FourCC key, int32_t* value); /* 37 */
  Err(HOST_API* setInteger)(ValueBlockRef block, FourCC key, int32_t value);  /* 38 */
} ActionManagerSuite;
HOST_ASSERT_ENTRY(ActionManagerSuite, newParamDesc, 13);
HOST_ASSERT_ENTRY(ActionManagerSuite, disposeParamDesc, 14);
HOST_ASSERT_ENTRY(ActionManagerSuite, addParamKey, 18);
HOST_ASSERT_ENTRY(ActionManagerSuite, recordEvent, 24);
HOST_ASSERT_ENTRY(ActionManagerSuite, isRecording, 26);
HOST_ASSERT_ENTRY(ActionManagerSuite, newValueBlock, 31);
HOST_ASSERT_ENTRY(ActionManagerSuite, disposeValueBlock, 32);
HOST_ASSERT_ENTRY(ActionManagerSuite, getInteger, 37);
HOST_ASSERT_ENTRY(ActionManagerSuite, setInteger, 38);

#endif
