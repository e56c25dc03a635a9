// "AI Filter"/"AI Get Parameters": supplies the parameters record, with the defaults when the
// message carries none, and lets the user edit it in the modal dialog.
#include "filter/filter.h"
#include "shell/suite_frame.h"

namespace {

constexpr int32_t kDialogStyle = 0;
constexpr int32_t kDialogOptions = 0;

// A new 8-byte record in the message's field, with the defaults.
Err NewParametersRecord(FilterMessage* message) {
  Err result = mdMemorySuite->newHandle(sizeof(FilterParameters), &message->parametersHandle);
  if (result != kNoErr) return result;
  // A handle that leads to no block is no memory either.
  FilterParameters* record = RecordIn(message->parametersHandle);
  if (record == nullptr) return kOutOfMemoryErr;
  *record = kDefaultParameters;
  return kNoErr;
}

// Shows the dialog over the record; Cancel (anything but OK) puts the old values back.
Err RunFilterDialog(FilterMessage* message) {
  FilterParameters* record = RecordIn(message->parametersHandle);
  const FilterParameters before = *record;
  const int32_t endedBy = admDialogSuite->modal(message->head.plugInRef, kFilterDialogName,
                                                kFilterDialogId, kDialogStyle, InitFilterDialog,
                                                message->parametersHandle, kDialogOptions);
  if (endedBy == kOkItem) return kNoErr;
  *record = before;
  return kDialogCancelledErr;
}

}  // namespace

Err HandleFilterParameters(FilterMessage* message) {
  SuiteFrame frame(message->head.basicSuite);
  Err result = frame.result();
  if (result == kNoErr && message->parametersHandle == nullptr) result = NewParametersRecord(message);
  // A handle the host kept but whose block is gone cannot be shown or filled.
  if (result == kNoErr && RecordIn(message->parametersHandle) == nullptr) result = kNoParametersErr;
  if (result == kNoErr) result = RunFilterDialog(message);
  return result;
}
