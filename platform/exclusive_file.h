// An open for writing that no other process shares: while the stream is open, other
// processes can neither read nor write the file, and a file that another process holds is
// left untouched and not opened. Only a plain file is opened: a link in the file's place is
// neither followed nor written through, and a FIFO or device there is refused without waiting
// on it or writing into it.
//
// Windows: a sharing-mode open that denies other readers and writers, of the name itself
// (a symbolic link or junction there is refused, not followed).
// Elsewhere: the mapped local file (common/drive_c.h) under an exclusive flock, taken before
// the file is emptied; readers that honour the lock (the companion program takes a shared
// one) wait until the stream is closed.
#ifndef PLATFORM_EXCLUSIVE_FILE_H
#define PLATFORM_EXCLUSIVE_FILE_H

#include <cstdio>

// Opens windowsPath for writing, created if missing and emptied only once it is held.
// Gives 0 and the stream, or an errno value and a null stream: EACCES when another process
// holds the file or it is not a plain file, ELOOP for a link in its place, ENOENT when the
// folder is missing or the path cannot be mapped, EINVAL for a null argument or a mode other
// than "w".
int OpenFileExclusive(std::FILE** file, const char* windowsPath, const char* mode);

// Closes a stream that OpenFileExclusive gave. With keepContent the file keeps what was
// written, unless a write or the close itself fails; without it, and in that case, the file
// is left empty. The file stays held until then, so that no other process ever reads a part
// of the content as if it were all of it. Gives 0 when the file was closed as asked;
// otherwise an errno value: EIO when the content could not be written whole (the file is then
// empty), or what kept the file from being emptied.
int CloseFileExclusive(std::FILE* file, bool keepContent);

#endif
