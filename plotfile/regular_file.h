// Opening the plot file to check it: only a regular file, never through a symbolic link, and
// without waiting on a FIFO.
#ifndef PLOTFILE_REGULAR_FILE_H
#define PLOTFILE_REGULAR_FILE_H

#include <cstdio>
#include <string>

namespace hostsim {

// A stream for binary reading, or null with `why` saying what is there instead ("a symbolic
// link, which is not followed", "a FIFO", the system's message).
std::FILE* OpenRegularFileForReading(const std::string& path, std::string* why);

}  // namespace hostsim

#endif
