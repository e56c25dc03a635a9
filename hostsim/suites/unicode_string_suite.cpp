// "AI Unicode String Suite": counted strings made from 8-bit text.
#include <cstring>

#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

// Creates the string on the heap and enters it in the host's books, which the other entries
// consult before they trust a reference. The caller holds it until Destroy.
UStringRef Make(std::string text) {
  auto* string = new UnicodeText{std::move(text)};
  // The size is read from the new object, because the parameter has been moved from by now.
  Host::Current().state().unicode_strings.Add(string, string->text.size());
  return reinterpret_cast<UStringRef>(string);
}

Err HOST_API Initialize(UStringRef* string, const char* text, int32_t byteLength, int32_t encoding) {
  EntryCall call(SERVED_ENTRY(UnicodeStringSuite, initialize), Args(string, text, byteLength, encoding));
  if (call.failed()) return call.Return(call.fault_code());
  // Encoding 0 is the platform's 8-bit code page; a negative length means zero-ended.
  if (string == nullptr || text == nullptr || encoding != 0) return call.Return(kHostBadParameterErr);
  const std::size_t length = byteLength < 0 ? std::strlen(text) : static_cast<std::size_t>(byteLength);
  *string = Make(std::string(text, length));
  return call.Return(kNoErr);
}

Err HOST_API Destroy(UStringRef string) {
  EntryCall call(SERVED_ENTRY(UnicodeStringSuite, destroy), Args(string));
  if (call.failed()) return call.Return(call.fault_code());
  if (!Host::Current().state().unicode_strings.Remove(string)) return call.Return(kHostBadParameterErr);
  delete reinterpret_cast<UnicodeText*>(string);
  return call.Return(kNoErr);
}

Err HOST_API Copy(UStringRef* destination, UStringRef source) {
  EntryCall call(SERVED_ENTRY(UnicodeStringSuite, copy), Args(destination, source));
  if (call.failed()) return call.Return(call.fault_code());
  if (destination == nullptr || !Host::Current().state().unicode_strings.Holds(source)) {
    return call.Return(kHostBadParameterErr);
  }
  *destination = Make(reinterpret_cast<UnicodeText*>(source)->text);
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr UnicodeStringSuite ServedTable() {
  UnicodeStringSuite table{};
  table.initialize = CodeEntry<Initialize>;
  table.destroy = CodeEntry<Destroy>;
  table.copy = CodeEntry<Copy>;
  return table;
}

}  // namespace

// The text behind a string the module made; null when it is not a live string.
const std::string* UnicodeTextOf(const void* string) {
  // The books are asked before the pointer is followed, so a stale one is not read. The text
  // returned still belongs to the string and goes when that is destroyed.
  if (!Host::Current().state().unicode_strings.Holds(string)) return nullptr;
  return &static_cast<const UnicodeText*>(string)->text;
}

const UnicodeStringSuite kUnicodeStringSuite = ServedTable();

}  // namespace hostsim
