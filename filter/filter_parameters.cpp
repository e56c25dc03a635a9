// "AI Filter"/"AI Get Parameters": the parameters record and the modal dialog.
#include "shell/plugin.h"

Err HandleFilterParameters(FilterMessage*) { return kNoErr; }
