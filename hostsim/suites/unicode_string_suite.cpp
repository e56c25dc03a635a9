// "AI Unicode String Suite": counted strings made from 8-bit text.
#include <cstring>

#include "hostsim/core/entry_call.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

const char kSuite[] = kUnicodeStringSuiteName;

UStringRef Make(std::string text) {
  auto* string = new UnicodeText{std::move(text)};
  Host::Current().state().unicode_strings.Add(string, string->text.size());
  return reinterpret_cast<UStringRef>(string);
}

Err HOST_API Initialize(UStringRef* string, const char* text, int32_t byteLength, int32_t encoding) {
  EntryCall call(kSuite, 0, "initialize", Args(string, text, byteLength, encoding));
  if (call.failed()) return call.Return(call.fault_code());
  // Encoding 0 is the platform's 8-bit code page; a negative length means zero-ended.
  if (string == nullptr || text == nullptr || encoding != 0) return call.Return(kHostBadParameterErr);
  const std::size_t length = byteLength < 0 ? std::strlen(text) : static_cast<std::size_t>(byteLength);
  *string = Make(std::string(text, length));
  return call.Return(kNoErr);
}

Err HOST_API Destroy(UStringRef string) {
  EntryCall call(kSuite, 3, "destroy", Args(string));
  if (call.failed()) return call.Return(call.fault_code());
  if (!Host::Current().state().unicode_strings.Remove(string)) return call.Return(kHostBadParameterErr);
  delete reinterpret_cast<UnicodeText*>(string);
  return call.Return(kNoErr);
}

Err HOST_API Copy(UStringRef* destination, UStringRef source) {
  EntryCall call(kSuite, 6, "copy", Args(destination, source));
  if (call.failed()) return call.Return(call.fault_code());
  if (destination == nullptr || !Host::Current().state().unicode_strings.Holds(source)) {
    return call.Return(kHostBadParameterErr);
  }
  *destination = Make(reinterpret_cast<UnicodeText*>(source)->text);
  return call.Return(kNoErr);
}

}  // namespace

// The text behind a string the module made; null when it is not a live string.
const std::string* UnicodeTextOf(const void* string) {
  if (!Host::Current().state().unicode_strings.Holds(string)) return nullptr;
  return &static_cast<const UnicodeText*>(string)->text;
}

const UnicodeStringSuite kUnicodeStringSuite = {
    CodeEntry<Initialize>, {}, CodeEntry<Destroy>, {}, CodeEntry<Copy>,
};

}  // namespace hostsim
