// The Windows shell call by which the module starts the companion program.
// Windows: the system's own. Elsewhere: a stand-in of the same name and results, with just
// the few Windows types its declaration needs.
#ifndef PLATFORM_WINDOWS_SHELL_H
#define PLATFORM_WINDOWS_SHELL_H

#ifdef _WIN32

#include <windows.h>
#include <shellapi.h>

#else

struct HWND__;
struct HINSTANCE__;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef const char* LPCSTR;
typedef int INT;

#define SW_SHOW 5

// Starts the program `file` in the folder `directory` (a Windows path on drive C, mapped as
// common/drive_c.h says; null or "" for the current folder) and returns at once, without
// waiting for the program. `file` is a name in that folder or a path on drive C; its trailing
// blanks and dots are dropped as Windows drops them. The program runs detached, in its own
// session, with the folder as its working directory, the blank-separated words of
// `parameters` as its arguments (none when null) and no standard streams, as a program that
// the shell starts has none. Only the default verb (null, "" or "open") is known; the owner
// window and the show command are accepted and unused. Unlike the Windows shell, the stand-in
// looks for the program in the folder only, not along the search path, and the program is
// the calling process's child: each call collects the programs started before that have ended.
//
// Returns, as Windows does, a value above 32 when the program was started, otherwise:
// 0 out of resources, 2 file not found, 3 path not found, 5 access denied (not an executable
// file), 8 out of memory, 11 not a program it can run, 31 an unknown verb.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, INT showCommand);

#endif

#endif
