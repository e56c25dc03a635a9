/* Error codes the module returns besides the host's own, which pass back unchanged. */
#ifndef HOST_ERRORS_H
#define HOST_ERRORS_H

#include "host/types.h"

#define kNoErr ((Err)0)
#define kOutOfMemoryErr ((Err)0x214D454D)      /* '!MEM' no memory (host or heap) */
#define kDialogCancelledErr ((Err)0x53544F50)  /* 'STOP' filter dialog closed without OK */
#define kIconMissingErr ((Err)0x2169636F)      /* '!ico' the tool icon has type 7 */
#define kPlotFileErr ((Err)0x21706C74)         /* '!plt' plot file not opened or not fully written */
#define kCompanionErr ((Err)0x21636D70)        /* '!cmp' companion program could not be started */
#define kNoParametersErr ((Err)0x2170726D)     /* '!prm' no usable filter parameters */
#define kUnexpectedExceptionErr ((Err)0x21657863) /* '!exc' a C++ exception reached PluginMain */

HOST_STATIC_ASSERT(kOutOfMemoryErr == (Err)HOST_FOURCC('!', 'M', 'E', 'M'), "!MEM");
HOST_STATIC_ASSERT(kDialogCancelledErr == (Err)HOST_FOURCC('S', 'T', 'O', 'P'), "STOP");
HOST_STATIC_ASSERT(kIconMissingErr == (Err)HOST_FOURCC('!', 'i', 'c', 'o'), "!ico");
HOST_STATIC_ASSERT(kPlotFileErr == (Err)HOST_FOURCC('!', 'p', 'l', 't'), "!plt");
HOST_STATIC_ASSERT(kCompanionErr == (Err)HOST_FOURCC('!', 'c', 'm', 'p'), "!cmp");
HOST_STATIC_ASSERT(kNoParametersErr == (Err)HOST_FOURCC('!', 'p', 'r', 'm'), "!prm");
HOST_STATIC_ASSERT(kUnexpectedExceptionErr == (Err)HOST_FOURCC('!', 'e', 'x', 'c'), "!exc");

#endif
