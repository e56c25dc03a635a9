// The action "AISDK_Tutorial": registration and playback.
#include "shell/plugin.h"

Err RegisterAction(HostMessage*) { return kNoErr; }

Err HandleDoAction(ActionMessage*) { return kNoErr; }
