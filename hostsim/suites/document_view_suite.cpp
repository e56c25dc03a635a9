// "AI Document View Suite": the one view of the document, and its centre.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/document/document.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Err HOST_API GetViewCenter(ViewRef view, RealPoint* center) {
  EntryCall call(SERVED_ENTRY(DocumentViewSuite, getViewCenter), Args(view, center));
  if (call.failed()) return call.Return(call.fault_code());
  // The document has a single view, reached as the current one (no view named).
  if (view != nullptr || center == nullptr) return call.Return(kHostBadParameterErr);
  *center = Host::Current().document().view_center();
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr DocumentViewSuite ServedTable() {
  DocumentViewSuite table{};
  table.getViewCenter = CodeEntry<GetViewCenter>;
  return table;
}

}  // namespace

const DocumentViewSuite kDocumentViewSuite = ServedTable();

}  // namespace hostsim
