// "AI Filter"/"AI Go": draws the random polygon.
#include "shell/plugin.h"

Err HandleFilterGo(FilterMessage*) { return kNoErr; }
