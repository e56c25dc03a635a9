/* The message records that come with PluginMain: a common head, then a tail per caller. A
   record is the host's and lives for the one call of PluginMain; the module keeps nothing of it
   but what the fields below say. */
#ifndef HOST_MESSAGES_H
#define HOST_MESSAGES_H

#include "host/records.h"

struct BasicSuite;

typedef struct HostMessage {
  uint32_t hostWord;    /* the host's; copied, never read */
  PluginRef plugInRef;  /* the module as the host knows it, handed back when registering */
  /* The module's own: it writes its state's address here at Startup and Unload and reads it
     back at Reload; the host keeps the value across unload and reload, never reading behind it. */
  void* globalsSlot;
  /* The one suite that comes unasked, valid for the message. */
  const struct BasicSuite* basicSuite;
} HostMessage;
HOST_ASSERT_SIZE(HostMessage, 16);
HOST_ASSERT_OFFSET(HostMessage, plugInRef, 4);
HOST_ASSERT_OFFSET(HostMessage, globalsSlot, 8);
HOST_ASSERT_OFFSET(HostMessage, basicSuite, 12);

/* "AI Menu" / "AI Go" */
typedef struct MenuMessage {
  HostMessage head;
  MenuItemRef menuItemRef;  /* the item the user chose: one the host made for this module */
} MenuMessage;
HOST_ASSERT_SIZE(MenuMessage, 20);
HOST_ASSERT_OFFSET(MenuMessage, menuItemRef, 16);

/* "AI Filter" / "AI Get Parameters" and "AI Go" */
typedef struct FilterMessage {
  HostMessage head;
  FilterRef filter;  /* never read */
  /* The filter's own record, in a memory handle of "AI MdMemory Suite": the bytes behind it are
     the filter's, and the host never reads them. In: the handle the host kept from the
     filter's last run, or null. Out: the handle the filter leaves here, which the host keeps
     for the next run and frees itself; the filter never frees one. */
  Handle parametersHandle;
} FilterMessage;
HOST_ASSERT_SIZE(FilterMessage, 24);
HOST_ASSERT_OFFSET(FilterMessage, parametersHandle, 20);

/* "AI Tool" / "AI Mouse Down" */
typedef struct ToolMessage {
  HostMessage head;
  ToolRef tool;  /* never read */
  Real cursorX;  /* the click, in document points */
  Real cursorY;
} ToolMessage;
HOST_ASSERT_SIZE(ToolMessage, 28);
HOST_ASSERT_OFFSET(ToolMessage, cursorX, 20);
HOST_ASSERT_OFFSET(ToolMessage, cursorY, 24);

/* "Action Manager" / "Do Action" */
typedef struct ActionMessage {
  HostMessage head;
  void* reference;  /* never read */
  Bool32 dialogWanted;  /* non-zero: the filter's dialog is shown before the run */
  /* The event's values: the host's block, valid for the message; the module reads it and
     never disposes of it. */
  ValueBlockRef recordedParameters;
} ActionMessage;
HOST_ASSERT_SIZE(ActionMessage, 28);
HOST_ASSERT_OFFSET(ActionMessage, dialogWanted, 20);
HOST_ASSERT_OFFSET(ActionMessage, recordedParameters, 24);

/* The entry point every module of this interface exports. The host calls it on its own thread,
   one message at a time; caller and selector are zero-ended texts, valid for the call. It gives
   0 for success, also for a pair it does not answer, else an error code, and lets no exception
   out. */
typedef Err(HOST_API* PluginMainProc)(const char* caller, const char* selector, void* message);

#endif
