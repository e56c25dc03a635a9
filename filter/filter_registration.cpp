// The filter "Tutorial" and its menu item.
#include "shell/plugin.h"

Err RegisterFilter(HostMessage*) { return kNoErr; }
