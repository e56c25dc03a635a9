// "ADM Item Suite": the items of the dialogs inside a modal call. Number fields keep their
// value and bounds; buttons keep the module's notification procedure; settings this host has
// no use for are kept on the item as they came.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

DialogItem* ItemOf(ItemRef item) { return Host::Current().state().filters.dialogs.ResolveItem(item); }

void HOST_API SetNotifyProc(ItemRef item, ItemNotifyProc proc) {
  EntryCall call(SERVED_ENTRY(AdmItemSuite, setNotifyProc), Args(item, reinterpret_cast<const void*>(proc)));
  DialogItem* found = ItemOf(item);
  if (!call.failed() && found != nullptr) found->notifyProc = proc;
  call.ReturnNothing();
}

void HOST_API DefaultNotify(ItemRef item, NotifierRef notifier) {
  EntryCall call(SERVED_ENTRY(AdmItemSuite, defaultNotify), Args(item, notifier));
  DialogItem* found = ItemOf(item);
  // Only a notification that is under way for this item can be handled.
  if (!call.failed() && found != nullptr && DialogHost::HoldsNotifier(*found->dialog, notifier)) {
    DefaultItemHandling(*found->dialog, *found);
  }
  call.ReturnNothing();
}

DialogRef HOST_API GetDialog(ItemRef item) {
  EntryCall call(SERVED_ENTRY(AdmItemSuite, getDialog), Args(item));
  if (call.failed() && call.null_value()) return call.Return<DialogRef>(nullptr);
  DialogItem* found = ItemOf(item);
  return call.Return(reinterpret_cast<DialogRef>(found != nullptr ? found->dialog : nullptr));
}

// The field's unit and text selection: kept on the item, by entry index, with their value.
template <typename Arguments>
void KeepSetting(const EntryId& entry, ItemRef item, int32_t value, const Arguments& args) {
  EntryCall call(entry, args);
  DialogItem* found = ItemOf(item);
  if (!call.failed() && found != nullptr) found->otherSettings.emplace_back(entry.index, value);
  call.ReturnNothing();
}

void HOST_API ShowUnits(ItemRef item, Bool32 show) {
  KeepSetting(SERVED_ENTRY(AdmItemSuite, showUnits), item, show, Args(item, show));
}
void HOST_API SelectAll(ItemRef item) { KeepSetting(SERVED_ENTRY(AdmItemSuite, selectAll), item, 0, Args(item)); }
void HOST_API SetUnits(ItemRef item, int32_t units) {
  KeepSetting(SERVED_ENTRY(AdmItemSuite, setUnits), item, units, Args(item, units));
}

void HOST_API SetIntValue(ItemRef item, int32_t value) {
  EntryCall call(SERVED_ENTRY(AdmItemSuite, setIntValue), Args(item, value));
  DialogItem* found = ItemOf(item);
  // What the program sets stands as it is; bounds apply to what a person types.
  if (!call.failed() && found != nullptr) found->value = value;
  call.ReturnNothing();
}

int32_t HOST_API GetIntValue(ItemRef item) {
  EntryCall call(SERVED_ENTRY(AdmItemSuite, getIntValue), Args(item));
  if (call.failed() && call.null_value()) return call.Return(int32_t{0});
  DialogItem* found = ItemOf(item);
  return call.Return(found != nullptr ? found->value : int32_t{0});
}

void HOST_API SetMinIntValue(ItemRef item, int32_t value) {
  EntryCall call(SERVED_ENTRY(AdmItemSuite, setMinIntValue), Args(item, value));
  DialogItem* found = ItemOf(item);
  if (!call.failed() && found != nullptr) found->minimum = value;
  call.ReturnNothing();
}

void HOST_API SetMaxIntValue(ItemRef item, int32_t value) {
  EntryCall call(SERVED_ENTRY(AdmItemSuite, setMaxIntValue), Args(item, value));
  DialogItem* found = ItemOf(item);
  if (!call.failed() && found != nullptr) found->maximum = value;
  call.ReturnNothing();
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr AdmItemSuite ServedTable() {
  AdmItemSuite table{};
  table.setNotifyProc = DirectEntry<SetNotifyProc>;
  table.defaultNotify = DirectEntry<DefaultNotify>;
  table.getDialog = DirectEntry<GetDialog>;
  table.showUnits = DirectEntry<ShowUnits>;
  table.selectAll = DirectEntry<SelectAll>;
  table.setUnits = DirectEntry<SetUnits>;
  table.setIntValue = DirectEntry<SetIntValue>;
  table.getIntValue = DirectEntry<GetIntValue>;
  table.setMinIntValue = DirectEntry<SetMinIntValue>;
  table.setMaxIntValue = DirectEntry<SetMaxIntValue>;
  return table;
}

}  // namespace

const AdmItemSuite kAdmItemSuite = ServedTable();

}  // namespace hostsim
