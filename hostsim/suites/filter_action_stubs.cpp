// The filter, its dialog and the action facility: not served yet. Each call is recorded and answered with kHostNotImplementedErr,
// or with null or zero where the entry gives its value directly.
#include "hostsim/entry_call.h"
#include "hostsim/host_errors.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

// For entries that return an error code. Suite and entry number are template arguments, so each
// stub below is one line and still records which entry was called. The arguments are not recorded,
// and output pointers stay unwritten, so a caller must look at the code first.
template <const char* Suite, int Entry>
Err NotServed() {
  EntryCall call(Suite, Entry, "not served", "");
  return call.Return(kHostNotImplementedErr);
}

// For entries that return their value directly and so cannot report an error. Value has to be
// named at each use, because no function argument is there to deduce it from.
template <const char* Suite, int Entry, typename Value>
Value NotServedValue() {
  EntryCall call(Suite, Entry, "not served", "");
  // Value{} is zero for the number types and null for pointers.
  return call.Return(Value{});
}

template <const char* Suite, int Entry>
void NotServedVoid() {
  EntryCall call(Suite, Entry, "not served", "");
  // An entry without a result still closes its call record this way.
  call.ReturnNothing();
}

// A string literal cannot be a template argument, but an array with static storage can. Each suite
// name therefore gets its own array here.
constexpr char kFilter[] = kFilterSuiteName;
constexpr char kRealMath[] = kRealMathSuiteName;
constexpr char kRandom[] = kRandomSuiteName;
constexpr char kDocumentView[] = kDocumentViewSuiteName;
constexpr char kActionManager[] = kActionManagerSuiteName;
constexpr char kAdmDialog[] = kAdmDialogSuiteName;
constexpr char kAdmItem[] = kAdmItemSuiteName;
constexpr char kMdMemory[] = kMdMemorySuiteName;

Err HOST_API AddFilter(PluginRef, const char*, const CategoryTitle*, int32_t, FilterRef*) { return NotServed<kFilter, 0>(); }
Err HOST_API GetFilterMenuItem(FilterRef, MenuItemRef*) { return NotServed<kFilter, 6>(); }
// Gives 0 whatever the factors are, so 2 times 3 is 0 here as well.
Real HOST_API Multiply(Real, Real) { return NotServedValue<kRealMath, 1, Real>(); }
Real HOST_API NextFloat() { return NotServedValue<kRandom, 0, Real>(); }
Err HOST_API GetViewCenter(ViewRef, RealPoint*) { return NotServed<kDocumentView, 1>(); }
Err HOST_API AddActionEvent(const char*, const char*, int32_t, int32_t, void*, PluginRef, void*, ParamDescRef) { return NotServed<kActionManager, 0>(); }
Err HOST_API NewParamDesc(ParamDescRef*) { return NotServed<kActionManager, 13>(); }
Err HOST_API DisposeParamDesc(ParamDescRef) { return NotServed<kActionManager, 14>(); }
Err HOST_API AddParamKey(ParamDescRef, FourCC, const char*, FourCC, Bool32) { return NotServed<kActionManager, 18>(); }
Err HOST_API RecordEvent(const char*, int32_t, ValueBlockRef) { return NotServed<kActionManager, 24>(); }
// Zero reads as not recording.
Bool32 HOST_API IsRecording() { return NotServedValue<kActionManager, 26, Bool32>(); }
Err HOST_API NewValueBlock(ValueBlockRef*) { return NotServed<kActionManager, 31>(); }
Err HOST_API DisposeValueBlock(ValueBlockRef) { return NotServed<kActionManager, 32>(); }
Err HOST_API GetInteger(ValueBlockRef, FourCC, int32_t*) { return NotServed<kActionManager, 37>(); }
Err HOST_API SetInteger(ValueBlockRef, FourCC, int32_t) { return NotServed<kActionManager, 38>(); }
// Zero is also what the dialog suite's own Modal gives for a dialog that could not be shown. The
// init procedure is not called.
int32_t HOST_API Modal(PluginRef, const char*, int32_t, int32_t, DialogInitProc, void*, int32_t) { return NotServedValue<kAdmDialog, 1, int32_t>(); }
void* HOST_API GetUserData(DialogRef) { return NotServedValue<kAdmDialog, 24, void*>(); }
ItemRef HOST_API GetItem(DialogRef, int32_t) { return NotServedValue<kAdmDialog, 78, ItemRef>(); }
// The procedure is not kept, so no notification can come from it.
void HOST_API SetNotifyProc(ItemRef, ItemNotifyProc) { NotServedVoid<kAdmItem, 10>(); }
void HOST_API DefaultNotify(ItemRef, NotifierRef) { NotServedVoid<kAdmItem, 12>(); }
DialogRef HOST_API GetDialog(ItemRef) { return NotServedValue<kAdmItem, 23, DialogRef>(); }
// Named by its entry number, as are 83 and 88; the number must agree with the place in
// kAdmItemSuite below.
void HOST_API Entry37(ItemRef, int32_t) { NotServedVoid<kAdmItem, 37>(); }
void HOST_API Entry83(ItemRef) { NotServedVoid<kAdmItem, 83>(); }
void HOST_API Entry88(ItemRef, int32_t) { NotServedVoid<kAdmItem, 88>(); }
void HOST_API SetIntValue(ItemRef, int32_t) { NotServedVoid<kAdmItem, 94>(); }
int32_t HOST_API GetIntValue(ItemRef) { return NotServedValue<kAdmItem, 95, int32_t>(); }
void HOST_API SetMinIntValue(ItemRef, int32_t) { NotServedVoid<kAdmItem, 100>(); }
void HOST_API SetMaxIntValue(ItemRef, int32_t) { NotServedVoid<kAdmItem, 104>(); }
Err HOST_API NewHandle(int32_t, Handle*) { return NotServed<kMdMemory, 0>(); }

}  // namespace

// In these tables a function's position must fit the number in its stub. Here {} spans entries 1
// to 5, between AddFilter at 0 and GetFilterMenuItem at 6.
const FilterSuite kFilterSuite = {AddFilter, {}, GetFilterMenuItem};
const RealMathSuite kRealMathSuite = {nullptr, Multiply};
const RandomSuite kRandomSuite = {NextFloat};
const DocumentViewSuite kDocumentViewSuite = {nullptr, GetViewCenter};
// Entry 25 is the lone nullptr; the {} members cover the longer gaps, such as 27 to 30 between
// IsRecording and NewValueBlock.
const ActionManagerSuite kActionManagerSuite = {
    AddActionEvent, {}, NewParamDesc, DisposeParamDesc, {}, AddParamKey, {}, RecordEvent, nullptr,
    IsRecording, {}, NewValueBlock, DisposeValueBlock, {}, GetInteger, SetInteger};
const AdmDialogSuite kAdmDialogSuite = {nullptr, Modal, {}, GetUserData, {}, GetItem};
// Reordering a member would make a module's call land in another stub and be recorded under the
// wrong number.
const AdmItemSuite kAdmItemSuite = {
    {}, SetNotifyProc, nullptr, DefaultNotify, {}, GetDialog, {}, Entry37, {}, Entry83, {}, Entry88, {},
    SetIntValue, GetIntValue, {}, SetMinIntValue, {}, SetMaxIntValue};
const MdMemorySuite kMdMemorySuite = {NewHandle};

}  // namespace hostsim
