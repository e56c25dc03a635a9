#ifndef HOST_TOOL_SUITE_H
#define HOST_TOOL_SUITE_H

#include "host/suite.h"

#define kToolSuiteName "AI Tool Suite"
#define kToolSuiteVersion 10

typedef struct ToolSuite {
  /* 0: adds a tool to the toolbox; *tool receives the host's tool, kept for the module's whole
     life. self must be the message's plugInRef, and record->icon one the icon suite gave. */
  Err(HOST_API* addTool)(PluginRef self, const char* name, const ToolRecord* record,
                         int32_t options, ToolRef* tool);
} ToolSuite;

#endif
