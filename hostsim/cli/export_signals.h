// Interruptions held back while the module writes the plot file. A Ctrl-C (SIGINT) or a
// SIGTERM that arrives while the module's export runs would otherwise end the process with the
// plot file cut off in the middle of a command, which the companion would cut as it stands.
// The export takes seconds even for huge drawings, so the interruption waits until the module
// has returned and the file is whole; the command then ends with the interruption's status.
#ifndef HOSTSIM_CLI_EXPORT_SIGNALS_H
#define HOSTSIM_CLI_EXPORT_SIGNALS_H

namespace hostsim {

// Exit statuses of a command that was interrupted, as a shell reports a program ended by the
// signal: 128 + SIGINT, 128 + SIGTERM.
constexpr int kExitInterrupted = 130;
constexpr int kExitTerminated = 143;

// While an object lives, SIGINT and SIGTERM (on Windows: Ctrl-C and Ctrl-Break) are held
// back instead of ending the process.
class DeferredInterruptions {
 public:
  DeferredInterruptions();
  ~DeferredInterruptions();
  DeferredInterruptions(const DeferredInterruptions&) = delete;
  DeferredInterruptions& operator=(const DeferredInterruptions&) = delete;

  // The exit status of the interruption that arrived while held back (kExitInterrupted or
  // kExitTerminated), 0 when none did. Takes it: a later call gives 0.
  int TakeInterruption();

 private:
  struct Saved;
  Saved* saved_;
};

}  // namespace hostsim

#endif
