// The line tool: registration and the mouse click.
#include "shell/plugin.h"

Err RegisterLineTool(HostMessage*) { return kNoErr; }

Err HandleToolMouseDown(ToolMessage*) { return kNoErr; }
