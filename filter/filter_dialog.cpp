// The dialog's two procedures, called by the host from inside the modal call of
// HandleFilterParameters, in its frame: the fields are filled from the record when the dialog
// is built, and read back into it when OK is used.
#include "filter/filter.h"
#include "shell/plugin.h"

namespace {

// What the fields' other settings are handed to the host with; the host gives them meaning.
constexpr int32_t kCornersEntry88Value = 0;
constexpr int32_t kSizeEntry88Value = 1;
constexpr int32_t kEntry37Value = 1;

// The record behind the dialog's user value; null when the host gives none.
FilterParameters* RecordOf(DialogRef dialog) {
  FilterParameters** handle = static_cast<FilterParameters**>(admDialogSuite->getUserData(dialog));
  return handle != nullptr ? *handle : nullptr;
}

void SetUpField(ItemRef field, int32_t entry88Value, int32_t minimum, int32_t maximum, int32_t value) {
  admItemSuite->entry88(field, entry88Value);
  admItemSuite->setMinIntValue(field, minimum);
  admItemSuite->setMaxIntValue(field, maximum);
  admItemSuite->setIntValue(field, value);
}

}  // namespace

Err HOST_API InitFilterDialog(DialogRef dialog) {
  // Without a record the fields start from the defaults; OK then has nothing to fill.
  const FilterParameters* record = RecordOf(dialog);
  const FilterParameters shown = record != nullptr ? *record : kDefaultParameters;

  ItemRef cornersField = admDialogSuite->getItem(dialog, kCornersItem);
  ItemRef sizeField = admDialogSuite->getItem(dialog, kSizeItem);
  SetUpField(cornersField, kCornersEntry88Value, kMinimumParameters.corners, kMaximumParameters.corners,
             shown.corners);
  SetUpField(sizeField, kSizeEntry88Value, kMinimumParameters.size, kMaximumParameters.size, shown.size);
  admItemSuite->entry37(cornersField, kEntry37Value);
  admItemSuite->entry37(sizeField, kEntry37Value);
  admItemSuite->entry83(cornersField);
  admItemSuite->entry83(sizeField);

  ItemRef okButton = admDialogSuite->getItem(dialog, kOkItem);
  admItemSuite->setNotifyProc(okButton, OnFilterDialogOk);
  return kNoErr;
}

void HOST_API OnFilterDialogOk(ItemRef item, NotifierRef notifier) {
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
