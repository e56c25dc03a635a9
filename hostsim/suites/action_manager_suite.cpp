// "AI Action Manager Suite": action events with their parameter keys, parameter descriptions
// and value blocks (in the host's books until the module gives them back), and recording.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

// Looked up afresh on each call, so the entries work on the books of whichever host is current.
ActionHost& Actions() { return Host::Current().state().filters.actions; }

// Registers an action under a name not yet taken, with the keys gathered earlier by AddParamKey. A
// refused call leaves the list of actions as it was.
Err HOST_API AddActionEvent(const char* name, const char* title, int32_t version, int32_t flags, void* reserved,
                            PluginRef self, void* userData, ParamDescRef description) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, addActionEvent),
                 Args(name, title, version, flags, reserved, self, userData, description));
  // A call already marked as failed ends here with its fault code, before the arguments are used
  // or the host's books change. The other entries that return an Err begin in the same way.
  if (call.failed()) return call.Return(call.fault_code());
  ActionHost& actions = Actions();
  const ParamDescription* keys = actions.ResolveDescription(description);
  // The owner must be the current host's plug-in, since the reports pick out registrations by that
  // reference.
  if (name == nullptr || title == nullptr || self != Host::Current().plugin_ref() || keys == nullptr) {
    return call.Return(kHostBadParameterErr);
  }
  // Names must be unique because RecordEvent finds an action by name alone.
  if (actions.FindAction(name) != nullptr) return call.Return(kHostBadParameterErr);
  RegisteredAction action;
  action.name = name;
  action.title = title;
  action.version = version;
  action.flags = flags;
  action.reserved = reserved;
  action.owner = self;
  action.userData = userData;
  // The action takes its own copy of the keys, so later changes to the description, or its
  // disposal, do not alter the registered action.
  action.keys = keys->keys;
  actions.registered.push_back(action);
  return call.Return(kNoErr);
}

// Makes an empty description and hands out its address as the reference. The object goes into the
// descriptions map, while the ledger notes that the module still has to give it back.
Err HOST_API NewParamDesc(ParamDescRef* description) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, newParamDesc), Args(description));
  if (call.failed()) return call.Return(call.fault_code());
  if (description == nullptr) return call.Return(kHostBadParameterErr);
  ActionHost& actions = Actions();
  auto made = std::make_unique<ParamDescription>();
  // The address is taken before the move, because the unique_ptr is null afterwards.
  const void* reference = made.get();
  actions.descriptions[reference] = std::move(made);
  actions.descriptionLedger.Add(reference, 0);
  *description = static_cast<ParamDescRef>(const_cast<void*>(reference));
  return call.Return(kNoErr);
}

Err HOST_API DisposeParamDesc(ParamDescRef description) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, disposeParamDesc), Args(description));
  if (call.failed()) return call.Return(call.fault_code());
  ActionHost& actions = Actions();
  // The ledger decides first: a reference it does not hold, such as one already disposed of, is
  // refused and the map stays untouched. Removing from both keeps the two in step.
  if (!actions.descriptionLedger.Remove(description)) return call.Return(kHostBadParameterErr);
  actions.descriptions.erase(description);
  return call.Return(kNoErr);
}

// Appends one key to a description that is still open to the module; keys keep the order in which
// they were added.
Err HOST_API AddParamKey(ParamDescRef description, FourCC key, const char* label, FourCC type, Bool32 flag) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, addParamKey), Args(description, key, label, type, flag));
  if (call.failed()) return call.Return(call.fault_code());
  ParamDescription* found = Actions().ResolveDescription(description);
  if (found == nullptr || label == nullptr) return call.Return(kHostBadParameterErr);
  for (const ParamKey& existing : found->keys) {
    // Only the key code is compared, so the same key with another type or label is refused as
    // well.
    if (existing.key == key) return call.Return(kHostBadParameterErr);
  }
  found->keys.push_back(ParamKey{key, label, type, flag});
  return call.Return(kNoErr);
}

// The arguments are checked even when nothing is being recorded, so a bad block or an unregistered
// name gives its error in either case. A null name or unknown block is reported before an
// unregistered action.
Err HOST_API RecordEvent(const char* name, int32_t mode, ValueBlockRef values) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, recordEvent), Args(name, mode, values));
  if (call.failed()) return call.Return(call.fault_code());
  ActionHost& actions = Actions();
  const ValueBlock* block = actions.ResolveBlock(values);
  if (name == nullptr || block == nullptr) return call.Return(kHostBadParameterErr);
  if (actions.FindAction(name) == nullptr) return call.Return(kHostNotFoundErr);
  // Outside a recording the host has nowhere to put the event.
  if (!actions.recording) return call.Return(kNoErr);
  // The event copies the block's values, so the module may change or dispose of the block straight
  // afterwards.
  actions.recorded.push_back(RecordedEvent{name, mode, false, block->values});
  return call.Return(kNoErr);
}

Bool32 HOST_API IsRecording() {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, isRecording), Args());
  // There is no error code to return here, so a failed call answers 0 only when null_value() also
  // holds; otherwise the real state is given.
  if (call.failed() && call.null_value()) return call.Return(Bool32{0});
  return call.Return(Bool32{Actions().recording ? 1 : 0});
}

// Works as NewParamDesc does, with the blocks map holding the object and blockLedger tracking what
// the module must return.
Err HOST_API NewValueBlock(ValueBlockRef* block) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, newValueBlock), Args(block));
  if (call.failed()) return call.Return(call.fault_code());
  if (block == nullptr) return call.Return(kHostBadParameterErr);
  ActionHost& actions = Actions();
  auto made = std::make_unique<ValueBlock>();
  const void* reference = made.get();
  actions.blocks[reference] = std::move(made);
  actions.blockLedger.Add(reference, 0);
  *block = static_cast<ValueBlockRef>(const_cast<void*>(reference));
  return call.Return(kNoErr);
}

Err HOST_API DisposeValueBlock(ValueBlockRef block) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, disposeValueBlock), Args(block));
  if (call.failed()) return call.Return(call.fault_code());
  ActionHost& actions = Actions();
  // Only blocks the module made are its to dispose of; a playback's block is the host's.
  if (!actions.blockLedger.Remove(block)) return call.Return(kHostBadParameterErr);
  // Runs only after the ledger has accepted the reference, so a second disposal of the same block
  // never gets this far.
  actions.blocks.erase(block);
  return call.Return(kNoErr);
}

// Tells three failures apart by order: an unknown block or null result pointer is a bad parameter,
// an absent key is not found, and a key holding another type is again a bad parameter. On failure
// *value is left alone.
Err HOST_API GetInteger(ValueBlockRef block, FourCC key, int32_t* value) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, getInteger), Args(block, key, value));
  if (call.failed()) return call.Return(call.fault_code());
  const ValueBlock* found = Actions().ResolveBlock(block);
  if (found == nullptr || value == nullptr) return call.Return(kHostBadParameterErr);
  const ActionValue* stored = found->Find(key);
  if (stored == nullptr) return call.Return(kHostNotFoundErr);
  if (stored->type != kIntegerValueType) return call.Return(kHostBadParameterErr);
  *value = stored->integer;
  return call.Return(kNoErr);
}

// The block must resolve, but the key need not be there beforehand and no type is checked here.
Err HOST_API SetInteger(ValueBlockRef block, FourCC key, int32_t value) {
  EntryCall call(SERVED_ENTRY(ActionManagerSuite, setInteger), Args(block, key, value));
  if (call.failed()) return call.Return(call.fault_code());
  ValueBlock* found = Actions().ResolveBlock(block);
  if (found == nullptr) return call.Return(kHostBadParameterErr);
  found->SetInteger(key, value);
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr ActionManagerSuite ServedTable() {
  // The empty braces set all entries to null, so only the ones assigned below can be called.
  ActionManagerSuite table{};
  table.addActionEvent = CodeEntry<AddActionEvent>;
  table.newParamDesc = CodeEntry<NewParamDesc>;
  table.disposeParamDesc = CodeEntry<DisposeParamDesc>;
  table.addParamKey = CodeEntry<AddParamKey>;
  table.recordEvent = CodeEntry<RecordEvent>;
  // This entry returns a Bool32 and not an Err, so it goes through DirectEntry, while the entries
  // that return error codes use CodeEntry.
  table.isRecording = DirectEntry<IsRecording>;
  table.newValueBlock = CodeEntry<NewValueBlock>;
  table.disposeValueBlock = CodeEntry<DisposeValueBlock>;
  table.getInteger = CodeEntry<GetInteger>;
  table.setInteger = CodeEntry<SetInteger>;
  return table;
}

}  // namespace

const ActionManagerSuite kActionManagerSuite = ServedTable();

}  // namespace hostsim
