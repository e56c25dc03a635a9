#pragma once
// An open for writing that no other process shares: while the stream is open, other
// processes can neither read nor write the file, and a file that another process holds is
// left untouched and not opened.
//
// Windows: a sharing-mode open that denies other readers and writers.
// Elsewhere: the mapped local file (common/drive_c.h) under an exclusive flock, taken before
// the file is emptied; readers that honour the lock (the companion program takes a shared
// one) wait until the stream is closed.

#include <cstdio>

// Opens windowsPath for writing, created if missing and emptied only once it is held.
// Gives 0 and the stream, or an errno value and a null stream: EACCES when another process
// holds the file, ENOENT when the folder is missing or the path cannot be mapped, EINVAL for
// a null argument or a mode other than "w".
int OpenFileExclusive(std::FILE** file, const char* windowsPath, const char* mode);
