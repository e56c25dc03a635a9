// "ADM Dialog Suite": modal dialogs built from the module's own dialog templates, answered by
// whoever the host was given (a script, a person at a terminal), with the module's procedures
// called back as a real dialog would call them.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_state.h"
#include "hostsim/dialog/dialog_resource.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

// What the modal call gives when the dialog could not be shown: no item ended it.
constexpr int32_t kNotShown = 0;

DialogHost& Dialogs() { return Host::Current().state().filters.dialogs; }

// Builds, fills and answers the dialog; the record says how it went.
int32_t RunModal(PluginRef self, int32_t dialogId, DialogInitProc init, void* userData,
                 ShownDialog* record) {
  Host& host = Host::Current();
  if (self != host.plugin_ref()) {
    record->error = "the modal call names no plug-in of this host";
    return kNotShown;
  }
  DialogTemplate dialogTemplate;
  if (!LoadDialogTemplate(host.module_path(), dialogId, &dialogTemplate, &record->error)) return kNotShown;

  Dialog dialog;
  dialog.name = record->name;
  dialog.resourceId = dialogId;
  dialog.userData = userData;
  BuildDialog(dialogTemplate, &dialog);
  record->caption = dialog.caption;

  DialogHost& dialogs = Dialogs();
  dialogs.open.push_back(&dialog);
  Err initResult = kNoErr;
  if (init != nullptr) {
    ++record->initCalls;
    initResult = init(reinterpret_cast<DialogRef>(&dialog));
  }
  record->fieldsShown = FieldStates(dialog);
  if (initResult != kNoErr) {
    record->error = "the dialog's init procedure gave " + std::to_string(initResult);
  } else if (dialogs.answerer == nullptr) {
    record->error = "no one is there to answer dialog \"" + dialog.caption + "\"";
  } else {
    record->shown = true;
    // Held here too, in case the answerer is replaced while it answers.
    const std::shared_ptr<DialogAnswerer> answerer = dialogs.answerer;
    if (!answerer->Answer(dialog, &record->error)) record->shown = false;
  }
  dialogs.open.pop_back();
  record->fieldsLeft = FieldStates(dialog);
  record->messages = dialog.messages;
  if (!record->shown) return kNotShown;
  // A dialog the answerer left open is closed as with Cancel.
  return dialog.ended ? dialog.endedWith : kCancelButtonId;
}

int32_t HOST_API Modal(PluginRef self, const char* name, int32_t dialogId, int32_t style, DialogInitProc init,
                       void* userData, int32_t options) {
  EntryCall call(SERVED_ENTRY(AdmDialogSuite, modal),
                 Args(self, name, dialogId, style, reinterpret_cast<const void*>(init), userData, options));
  if (call.failed() && call.null_value()) return call.Return(kNotShown);
  ShownDialog record;
  record.name = name != nullptr ? name : "";
  record.resourceId = dialogId;
  record.result = RunModal(self, dialogId, init, userData, &record);
  const int32_t result = record.result;
  Dialogs().shown.push_back(std::move(record));
  return call.Return(result);
}

void* HOST_API GetUserData(DialogRef dialog) {
  EntryCall call(SERVED_ENTRY(AdmDialogSuite, getUserData), Args(dialog));
  if (call.failed() && call.null_value()) return call.Return<void*>(nullptr);
  Dialog* found = Dialogs().Resolve(dialog);
  return call.Return<void*>(found != nullptr ? found->userData : nullptr);
}

ItemRef HOST_API GetItem(DialogRef dialog, int32_t itemId) {
  EntryCall call(SERVED_ENTRY(AdmDialogSuite, getItem), Args(dialog, itemId));
  if (call.failed() && call.null_value()) return call.Return<ItemRef>(nullptr);
  Dialog* found = Dialogs().Resolve(dialog);
  DialogItem* item = found != nullptr ? FindItem(*found, itemId) : nullptr;
  return call.Return(reinterpret_cast<ItemRef>(item));
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr AdmDialogSuite ServedTable() {
  AdmDialogSuite table{};
  table.modal = DirectEntry<Modal>;
  table.getUserData = DirectEntry<GetUserData>;
  table.getItem = DirectEntry<GetItem>;
  return table;
}

}  // namespace

const AdmDialogSuite kAdmDialogSuite = ServedTable();

}  // namespace hostsim
