// The dialog's two procedures, called by the host from inside the modal call of
// HandleFilterParameters, in its frame: the fields are filled from the record when the dialog
// is built, and read back into it when OK is used. No exception leaves either of them.
#include "filter/filter.h"
#include "shell/host_boundary.h"
#include "shell/plugin.h"

namespace {

// The fields' units and their display, as the host is told them.
constexpr int32_t kCountUnits = 0;   // the corners: a plain count
constexpr int32_t kPointUnits = 1;   // the size: document points
constexpr Bool32 kShowUnits = 1;

// The record behind the dialog's user value; null when the host gives none.
FilterParameters* RecordOf(DialogRef dialog) {
  return RecordIn(static_cast<Handle>(admDialogSuite->getUserData(dialog)));
}

void SetUpField(ItemRef field, int32_t units, int32_t minimum, int32_t maximum, int32_t value) {
  admItemSuite->setUnits(field, units);
  admItemSuite->setMinIntValue(field, minimum);
  admItemSuite->setMaxIntValue(field, maximum);
  admItemSuite->setIntValue(field, value);
}

void SetUpDialog(DialogRef dialog) {
  // Without a record the fields start from the defaults; OK then has nothing to fill.
  const FilterParameters* record = RecordOf(dialog);
  const FilterParameters shown = record != nullptr ? *record : kDefaultParameters;

  ItemRef cornersField = admDialogSuite->getItem(dialog, kCornersItem);
  ItemRef sizeField = admDialogSuite->getItem(dialog, kSizeItem);
  SetUpField(cornersField, kCountUnits, kMinimumParameters.corners, kMaximumParameters.corners, shown.corners);
  SetUpField(sizeField, kPointUnits, kMinimumParameters.size, kMaximumParameters.size, shown.size);
  admItemSuite->showUnits(cornersField, kShowUnits);
  admItemSuite->showUnits(sizeField, kShowUnits);
  admItemSuite->selectAll(cornersField);
  admItemSuite->selectAll(sizeField);

  ItemRef okButton = admDialogSuite->getItem(dialog, kOkItem);
  admItemSuite->setNotifyProc(okButton, OnFilterDialogOk);
}

void ReadBackFields(ItemRef item, NotifierRef notifier) {
  DialogRef dialog = admItemSuite->getDialog(item);
  FilterParameters* record = RecordOf(dialog);
  // The host's own handling comes first, before any value is read.
  admItemSuite->defaultNotify(item, notifier);
  // No range test here: the values stand as the fields give them.
  ItemRef cornersField = admDialogSuite->getItem(dialog, kCornersItem);
  const int32_t corners = admItemSuite->getIntValue(cornersField);
  if (record != nullptr) record->corners = corners;
  ItemRef sizeField = admDialogSuite->getItem(dialog, kSizeItem);
  const int32_t size = admItemSuite->getIntValue(sizeField);
  if (record != nullptr) record->size = size;
}

}  // namespace

Err HOST_API InitFilterDialog(DialogRef dialog) noexcept {
  try {
    SetUpDialog(dialog);
    return kNoErr;
  } catch (...) {
    return CodeOfCaughtException();
  }
}

// The host takes nothing back from a notification: what goes wrong ends it, and what was read
// before stays in the record.
void HOST_API OnFilterDialogOk(ItemRef item, NotifierRef notifier) noexcept {
  try {
    ReadBackFields(item, notifier);
  } catch (...) {
  }
}
