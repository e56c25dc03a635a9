// The C++ run-time's record of the exceptions in flight, for the Windows module alone.
//
// The run-time keeps that record per thread, in thread-local storage that it takes from the
// system (a TLS slot) the first time an exception is thrown, and never gives back when the
// module is unloaded: every load of the module's code in which an exception was thrown would
// lose one of the process's 1088 slots, until the run-time aborted the host for want of one.
// Exceptions are only ever in flight inside one message, on the thread the host calls the
// module on, and none outlives the message (every way back to the host catches them all), so
// one record for the module serves as well, and takes nothing from the system. The names and
// the layout are the C++ ABI's (__cxa_eh_globals); the run-time's throw and catch find the
// record through these two functions, which the module's own definitions replace.
//
// Linked into the module only, never into the programs that link its code for their tests.
namespace grifonet_exceptions {

struct ExceptionsInFlight {
  void* caughtExceptions;           // the innermost exception being handled, chained
  unsigned int uncaughtExceptions;  // thrown and not yet caught
};

ExceptionsInFlight gExceptionsInFlight;  // zero before the first message: no initialiser

}  // namespace grifonet_exceptions

extern "C" grifonet_exceptions::ExceptionsInFlight* __cxa_get_globals() noexcept {
  return &grifonet_exceptions::gExceptionsInFlight;
}

extern "C" grifonet_exceptions::ExceptionsInFlight* __cxa_get_globals_fast() noexcept {
  return &grifonet_exceptions::gExceptionsInFlight;
}
