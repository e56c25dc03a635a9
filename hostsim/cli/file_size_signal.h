// The signal a process gets when it writes past its file-size limit (the shell's ulimit -f).
#ifndef HOSTSIM_CLI_FILE_SIZE_SIGNAL_H
#define HOSTSIM_CLI_FILE_SIZE_SIGNAL_H

namespace hostsim {

// Ignores that signal, so that a write past the limit fails (EFBIG) instead of ending the
// program halfway through a file: the export then ends as on a full disk, reported, with the
// plot file emptied. Once, at the start of main; nothing on Windows, which has no such limit.
void IgnoreFileSizeSignal();

}  // namespace hostsim

#endif
