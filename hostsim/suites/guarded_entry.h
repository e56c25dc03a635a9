// The guard around every entry this host serves. The entries are C functions that the module
// calls, but their bodies are C++ that allocates (the call's record, the document's
// containers, the strings of menus and dialogs), and no exception may unwind out of one into
// the module: a Windows module has a C++ run-time of its own, which cannot catch what this
// program's run-time throws, and across a C interface unwinding is undefined anywhere. So the
// suite tables hold no entry body itself, only its guard:
//
//   CodeEntry<Body>    for an entry that answers with an error code: std::bad_alloc gives
//                      '!MEM' (no memory), any other exception '!exc' (an unexpected C++
//                      exception reached an entry point);
//   DirectEntry<Body>  for an entry that returns its value directly, or nothing: it gives its
//                      failure value, null, zero or false, or simply returns.
//
// Either is a noexcept function of the body's own signature that runs the body and catches
// everything. The catch allocates nothing: it counts the exception in the call log (the
// call's record, when it has one, says that it threw), which cannot fail.
#ifndef HOSTSIM_SUITES_GUARDED_ENTRY_H
#define HOSTSIM_SUITES_GUARDED_ENTRY_H

#include <new>
#include <type_traits>

#include "host/errors.h"
#include "host/types.h"

namespace hostsim {

// Counts an exception that an entry's guard caught in the running host's call log; nothing
// when no host is running.
void NoteCaughtException(bool outOfMemory) noexcept;

template <auto Body, typename Function = decltype(Body)>
struct EntryGuard;

template <auto Body, typename Result, typename... Params>
struct EntryGuard<Body, Result (*)(Params...)> {
  static Result HOST_API AnswerWithCode(Params... params) noexcept {
    // Err and a direct int32_t are the same type: only this check keeps a direct entry that
    // returns a pointer, a float or nothing from being guarded as a code by mistake.
    static_assert(std::is_same_v<Result, Err>, "an entry that answers with a code returns Err");
    try {
      return Body(params...);
    } catch (const std::bad_alloc&) {
      NoteCaughtException(true);
      return kOutOfMemoryErr;
    } catch (...) {
      NoteCaughtException(false);
      return kUnexpectedExceptionErr;
    }
  }

  static Result HOST_API AnswerDirectly(Params... params) noexcept {
    try {
      return Body(params...);
    } catch (const std::bad_alloc&) {
      NoteCaughtException(true);
    } catch (...) {
      NoteCaughtException(false);
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
  }
};

template <auto Body>
inline constexpr auto CodeEntry = &EntryGuard<Body>::AnswerWithCode;
template <auto Body>
inline constexpr auto DirectEntry = &EntryGuard<Body>::AnswerDirectly;

}  // namespace hostsim

#endif
