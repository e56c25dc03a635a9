// What stands at a path, looked at without following a symbolic link: for the fixed files in
// C:\GrifonetAi, which the host, the module and the companion only ever read or write as
// regular files.
#ifndef PLOTFILE_FILE_ENTRY_H
#define PLOTFILE_FILE_ENTRY_H

#include <string>

namespace plotfile {

enum class FileEntry { kNothing, kRegularFile, kDirectory, kLink, kFifo, kDevice, kSocket, kUnknown };

// The entry itself: a symbolic link (on Windows any reparse point) is a kLink, whatever it
// points at. kNothing when nothing is there; kUnknown when the system cannot say.
FileEntry EntryAt(const std::string& path);

// "a symbolic link", "a directory", "a FIFO", ...
const char* EntryWords(FileEntry entry);

// Whether another process holds the regular file at `path` so that a writer would be turned
// away: POSIX, a lock that an exclusive flock cannot pass; Windows, an open that shares no
// writing. False when nothing holds it or it cannot be told.
bool HeldByAnotherProcess(const std::string& path);

// Whether another process that reads the regular file at `path` as the companion does would
// get in now: POSIX, a shared flock that is granted; Windows, an open for reading that shares
// everything. False when the file is held against readers, missing or not a regular file.
bool ReadableByAnotherProcess(const std::string& path);

}  // namespace plotfile

#endif
