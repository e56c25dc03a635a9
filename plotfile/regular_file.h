// Opening a file to read it only when it is a regular file: a directory, a device, a FIFO or a
// socket is refused with what it is, a FIFO without waiting for a writer; a symbolic link
// (Windows: any reparse point) is refused too where the caller asks. The plot file's reader,
// the host's input files and the validator's reading of files it made all open files so.
#ifndef PLOTFILE_REGULAR_FILE_H
#define PLOTFILE_REGULAR_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace plotfile {

enum class Links { kFollowed, kRefused };

enum class OpenRefusal {
  kNone,
  kCannotOpen,      // the system's open failed; `why` is its message
  kCannotLookAt,    // opened, but what it is cannot be told; `why` is the system's message
  kNotRegularFile,  // `why` says what stands there: "a directory", "a FIFO", "a symbolic link, which
                    // is not followed"...
};

struct RegularFile {
  // Open for binary reading when refusal is kNone, and the caller's to close; null otherwise.
  std::FILE* stream = nullptr;
  std::uint64_t size = 0;  // the file's size when it was opened
  OpenRefusal refusal = OpenRefusal::kNone;
  std::string why;
};

RegularFile OpenRegularFile(const std::string& path, Links links);

// The whole content of the regular file at `path` (a link followed), byte for byte; "" when
// nothing can be read there.
std::string ReadWholeTextFile(const std::string& path);

}  // namespace plotfile

#endif
