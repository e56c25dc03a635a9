// Interruptions held back by blocking the signals: a blocked signal stays pending, and
// TakeInterruption collects it with sigtimedwait so that unblocking does not deliver it.
#include "hostsim/cli/export_signals.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>

namespace hostsim {

struct DeferredInterruptions::Saved {
  sigset_t previousMask;
};

namespace {

sigset_t Interruptions() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

DeferredInterruptions::DeferredInterruptions() : saved_(new Saved) {
  const sigset_t set = Interruptions();
  pthread_sigmask(SIG_BLOCK, &set, &saved_->previousMask);
}

DeferredInterruptions::~DeferredInterruptions() {
  // What arrived and was not taken is taken now: the caller chose to go on regardless.
  TakeInterruption();
  pthread_sigmask(SIG_SETMASK, &saved_->previousMask, nullptr);
  delete saved_;
}

int DeferredInterruptions::TakeInterruption() {
  const sigset_t set = Interruptions();
  const timespec now = {0, 0};
  int status = 0;
  // SIGTERM outranks SIGINT when both came; each pending signal is collected once.
  for (int signal = sigtimedwait(&set, nullptr, &now); signal > 0; signal = sigtimedwait(&set, nullptr, &now)) {
    if (signal == SIGTERM) status = kExitTerminated;
    if (signal == SIGINT && status == 0) status = kExitInterrupted;
  }
  return status;
}

}  // namespace hostsim
