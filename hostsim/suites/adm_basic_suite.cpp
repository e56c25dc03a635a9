// "ADM Basic Suite": the host's About box, kept for the CLI to show and the tests to read.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/menus.h"
#include "hostsim/gui/about_box_window.h"
#include "hostsim/gui/windows_shown.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

void HOST_API ShowAboutBox(const char* title, const char* text) {
  EntryCall call(SERVED_ENTRY(AdmBasicSuite, aboutBox), Args(title, text));
  if (!call.failed()) {
    Host::Current().menus().about_boxes().push_back(
        AboutBox{title != nullptr ? title : "", text != nullptr ? text : ""});
    if (WindowsShown()) ShowAboutBoxWindow(title != nullptr ? title : "", text != nullptr ? text : "");
  }
  call.ReturnNothing();
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr AdmBasicSuite ServedTable() {
  AdmBasicSuite table{};
  table.aboutBox = DirectEntry<ShowAboutBox>;
  return table;
}

}  // namespace

const AdmBasicSuite kAdmBasicSuite = ServedTable();

}  // namespace hostsim
