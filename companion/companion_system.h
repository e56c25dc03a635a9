// The system calls of the stand-in companion program, one set per platform.
#ifndef COMPANION_COMPANION_SYSTEM_H
#define COMPANION_COMPANION_SYSTEM_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace companion {

// Nanoseconds since 1970-01-01 UTC, the scale of file modification times.
using FileTimeNs = std::int64_t;

// When this process was created: before the call that started it returned, so before the
// export that follows that call touches the plot file. Falls back to the present time when
// the system does not say.
FileTimeNs ProcessStartTime();

// The file's modification time, to the nanosecond where the file system keeps it; false when
// the file does not exist or cannot be looked at. Looking takes no lock and opens nothing
// that a writer could trip over.
bool ModificationTime(const std::string& path, FileTimeNs& time);

enum class OpenOutcome { kOpened, kMissing, kHeldByWriter, kFailed };

// Opens the file for reading unless a writer holds it, and keeps other writers out until the
// stream is closed. POSIX: a shared flock that the writer's exclusive one excludes. Windows:
// an open that shares reading only, which fails with a sharing violation while a writer
// holds the file. Only a regular file is opened: a symbolic link (Windows: any reparse
// point) is not followed, and a FIFO, a device or a directory is refused without waiting for
// a writer. On kFailed, `problem` says why.
OpenOutcome OpenWithoutWriter(const std::string& path, std::FILE*& stream, std::string& problem);

// Creates a new file for writing; false, with `problem`, when anything at all already stands
// at the path (a link is neither followed nor replaced).
bool CreateNewFile(const std::string& path, std::FILE*& stream, std::string& problem);

// Puts `source` in the place of `target` in one step, so that a reader sees either the old
// target or the whole new one.
bool MoveIntoPlace(const std::string& source, const std::string& target);

unsigned long ProcessId();

void SleepMilliseconds(int milliseconds);

}  // namespace companion

#endif
