#ifndef HOST_TOOL_SUITE_H
#define HOST_TOOL_SUITE_H

#include "host/suite.h"

#define kToolSuiteName "AI Tool Suite"
#define kToolSuiteVersion 10

typedef struct ToolSuite {
  /* 0: adds a tool to the toolbox; *tool receives it */
  Err(HOST_API* addTool)(PluginRef self, const char* name, const ToolRecord* record,
                         int32_t options, ToolRef* tool);
} ToolSuite;

#endif
