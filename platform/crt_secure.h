// The C run-time's bounded call that the module uses: vsprintf_s.
// Windows: the run-time's own. Elsewhere: a stand-in with the same name and results.
#ifndef PLATFORM_CRT_SECURE_H
#define PLATFORM_CRT_SECURE_H

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#ifdef _WIN32

// mingw-w64 declares the bounded calls only while MINGW_HAS_SECURE_API is on; <_mingw.h>
// turns it on unless the build turned it off.
#if defined(__MINGW32__) && !MINGW_HAS_SECURE_API
#error "vsprintf_s needs MINGW_HAS_SECURE_API (do not define it to 0)"
#endif

#else

// Formats into buffer, never past size bytes, and gives the length written. When the text
// and its terminating zero do not fit, or an argument is null or size is 0, it gives -1 and
// leaves buffer as an empty string (when there is one), as the Windows run-time does once
// its invalid-parameter handler returns.
int vsprintf_s(char* buffer, std::size_t size, const char* format, std::va_list args)
    __attribute__((format(printf, 3, 0)));

#endif

#endif
