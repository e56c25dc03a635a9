/* The message records that come with PluginMain: a common head, then a tail per caller. */
#ifndef HOST_MESSAGES_H
#define HOST_MESSAGES_H

#include "host/records.h"

struct BasicSuite;

typedef struct HostMessage {
  uint32_t hostWord;                    /* the host's; copied, never read */
  PluginRef plugInRef;                  /* handed back when registering */
  void* globalsSlot;                    /* kept by the host across unload and reload */
  const struct BasicSuite* basicSuite;  /* the one suite that comes unasked */
} HostMessage;
HOST_ASSERT_SIZE(HostMessage, 16);
HOST_ASSERT_OFFSET(HostMessage, plugInRef, 4);
HOST_ASSERT_OFFSET(HostMessage, globalsSlot, 8);
HOST_ASSERT_OFFSET(HostMessage, basicSuite, 12);

/* "AI Menu" / "AI Go" */
typedef struct MenuMessage {
  HostMessage head;
  MenuItemRef menuItemRef;  /* the item the user chose */
} MenuMessage;
HOST_ASSERT_SIZE(MenuMessage, 20);
HOST_ASSERT_OFFSET(MenuMessage, menuItemRef, 16);

/* "AI Filter" / "AI Get Parameters" and "AI Go" */
typedef struct FilterMessage {
  HostMessage head;
  FilterRef filter;                     /* never read */
  FilterParameters** parametersHandle;  /* may be empty before "AI Get Parameters" */
} FilterMessage;
HOST_ASSERT_SIZE(FilterMessage, 24);
HOST_ASSERT_OFFSET(FilterMessage, parametersHandle, 20);

/* "AI Tool" / "AI Mouse Down" */
typedef struct ToolMessage {
  HostMessage head;
  ToolRef tool;  /* never read */
  Real cursorX;
  Real cursorY;
} ToolMessage;
HOST_ASSERT_SIZE(ToolMessage, 28);
HOST_ASSERT_OFFSET(ToolMessage, cursorX, 20);
HOST_ASSERT_OFFSET(ToolMessage, cursorY, 24);

/* "Action Manager" / "Do Action" */
typedef struct ActionMessage {
  HostMessage head;
  void* reference;  /* never read */
  Bool32 dialogWanted;
  ValueBlockRef recordedParameters;
} ActionMessage;
HOST_ASSERT_SIZE(ActionMessage, 28);
HOST_ASSERT_OFFSET(ActionMessage, dialogWanted, 20);
HOST_ASSERT_OFFSET(ActionMessage, recordedParameters, 24);

/* The entry point every module of this interface exports. */
typedef Err(HOST_API* PluginMainProc)(const char* caller, const char* selector, void* message);

#endif
