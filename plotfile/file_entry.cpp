/*
 * Turns the kind of entry found at a path into words that fit inside a message.
 */
#include "plotfile/file_entry.h"

namespace plotfile {

const char* EntryWords(FileEntry entry) {
  switch (entry) {
    case FileEntry::kNothing:
      return "nothing";
    case FileEntry::kRegularFile:
      return "a regular file";
    case FileEntry::kDirectory:
      return "a directory";
    case FileEntry::kLink:
      return "a symbolic link";
    case FileEntry::kFifo:
      return "a FIFO";
    case FileEntry::kDevice:
      return "a device";
    case FileEntry::kSocket:
      return "a socket";
    // Leaves the switch for the shared return below, which also catches a value that is no
    // enumerator.
    case FileEntry::kUnknown:
      break;
  }
  return "something this system cannot name";
}

}  // namespace plotfile
