#ifndef HOST_ACTION_MANAGER_SUITE_H
#define HOST_ACTION_MANAGER_SUITE_H

#include "host/suite.h"

#define kActionManagerSuiteName "AI Action Manager Suite"
#define kActionManagerSuiteVersion 3

/* The type of a key whose value is a 32-bit signed integer. */
#define kLongType HOST_FOURCC('l', 'o', 'n', 'g')

typedef struct ActionManagerSuite {
  /* 0: registers an action event with the keys of its parameter description, which the host
     copies: the description stays the caller's, to dispose of. self must be the message's
     plugInRef; a name already registered fails. The host then sends "Do Action" for its events. */
  Err(HOST_API* addActionEvent)(const char* name, const char* title, int32_t version, int32_t flags,
                                void* reserved, PluginRef self, void* userData,
                                ParamDescRef description);
  void* reserved1_12[12]; /* 1-12 */
  /* 13: *description receives a new, empty description, the caller's until disposeParamDesc */
  Err(HOST_API* newParamDesc)(ParamDescRef* description);
  /* 14: disposes of a description of newParamDesc; any other fails */
  Err(HOST_API* disposeParamDesc)(ParamDescRef description);
  void* reserved15_17[3]; /* 15-17 */
  /* 18: adds a key with its label and type; a key already in the description fails */
  Err(HOST_API* addParamKey)(ParamDescRef description, FourCC key, const char* label, FourCC type,
                             Bool32 flag);
  void* reserved19_23[5]; /* 19-23 */
  /* 24: while the host records, one event of a registered action with a copy of the block's
     values; otherwise nothing. The block stays the caller's. An unregistered name fails. */
  Err(HOST_API* recordEvent)(const char* name, int32_t mode, ValueBlockRef values);
  void* reserved25; /* 25 */
  Bool32(HOST_API* isRecording)(void); /* 26: direct, non-zero while the host records actions */
  void* reserved27_30[4]; /* 27-30 */
  /* 31: *block receives a new, empty value block, the caller's until disposeValueBlock */
  Err(HOST_API* newValueBlock)(ValueBlockRef* block);
  /* 32: disposes of a block of newValueBlock; the host's own (a playback's) fail and stay */
  Err(HOST_API* disposeValueBlock)(ValueBlockRef block);
  void* reserved33_36[4]; /* 33-36 */
  /* 37: *value receives the key's integer; a key the block lacks fails ('!fnd' here), and so
     does one of another type ('!par'), *value left as it was */
  Err(HOST_API* getInteger)(ValueBlockRef block, FourCC key, int32_t* value);
  /* 38: sets the key's integer, replacing any value it had */
  Err(HOST_API* setInteger)(ValueBlockRef block, FourCC key, int32_t value);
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
