// Interruptions held back by a console control handler that only notes them: Ctrl-C and
// Ctrl-Break then no longer end the process. A closing console window is not held back (the
// system ends the process shortly after the handler returns, whatever it answers).
#include "hostsim/cli/export_signals.h"

#include <windows.h>

#include <atomic>

namespace hostsim {

struct DeferredInterruptions::Saved {};

namespace {

std::atomic<int> gInterruption{0};

BOOL WINAPI NoteInterruption(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  gInterruption = kExitInterrupted;
  return TRUE;
}

}  // namespace

DeferredInterruptions::DeferredInterruptions() : saved_(nullptr) {
  gInterruption = 0;
  SetConsoleCtrlHandler(NoteInterruption, TRUE);
}

DeferredInterruptions::~DeferredInterruptions() { SetConsoleCtrlHandler(NoteInterruption, FALSE); }

int DeferredInterruptions::TakeInterruption() { return gInterruption.exchange(0); }

}  // namespace hostsim
