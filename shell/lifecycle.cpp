// The module's life: Startup allocates the state and registers everything; Unload and Reload
// hand the state's address to the host and back; Shutdown frees it.
#include "shell/suite_frame.h"

PlugInState* gPlugInState = nullptr;

namespace {

using RegistrationStep = Err (*)(HostMessage* message);

// Run in this order; the first failing step skips the rest and nothing done is undone.
const RegistrationStep kRegistrationSteps[] = {
    InstallMenuItems,
    RegisterFilter,
    RegisterLineTool,
    RegisterAction,
};

}  // namespace

Err HandleStartup(HostMessage* message) {
  SuiteFrame frame(message->basicSuite);
  Err result = frame.result();
  if (result == kNoErr) {
    result = message->basicSuite->allocateBlock(sizeof(PlugInState),
                                                reinterpret_cast<void**>(&gPlugInState));
    // A host that reports success without a block would have every step write through null.
    if (result == kNoErr && gPlugInState == nullptr) result = kOutOfMemoryErr;
    if (result == kNoErr) message->globalsSlot = gPlugInState;
  }
  for (RegistrationStep step : kRegistrationSteps) {
    if (result != kNoErr) break;
    result = step(message);
  }
  return result;
}

Err HandleShutdown(HostMessage* message) {
  if (gPlugInState != nullptr) {
    message->basicSuite->freeBlock(gPlugInState);
    gPlugInState = nullptr;
    message->globalsSlot = nullptr;
  }
  return kNoErr;
}

Err HandleUnload(HostMessage* message) {
  message->globalsSlot = gPlugInState;
  return kNoErr;
}

Err HandleReload(HostMessage* message) {
  gPlugInState = static_cast<PlugInState*>(message->globalsSlot);
  return kNoErr;
}
