// The filter and its action, shared by their handlers: the fixed names, the parameters record
// and the three constant ones (defaults and the dialog's bounds), the dialog's items, the
// action's parameters, and the routines the handlers hand to the host or call among themselves.
#ifndef FILTER_FILTER_H
#define FILTER_FILTER_H

#include "host/action_manager_suite.h"
#include "host/records.h"

// The filter's two numbers. The record is the filter's own: it lives in an 8-byte memory
// handle that "AI Get Parameters" makes when the message brings none, and the host keeps the
// handle between runs and hands it back in the message's parametersHandle, reading nothing of it.
struct FilterParameters {
  int32_t corners;
  int32_t size;
};
HOST_ASSERT_SIZE(FilterParameters, 8);
HOST_ASSERT_OFFSET(FilterParameters, corners, 0);
HOST_ASSERT_OFFSET(FilterParameters, size, 4);

// The record behind a parameters handle; null when there is no handle or no block behind it.
inline FilterParameters* RecordIn(Handle handle) {
  return handle != nullptr ? static_cast<FilterParameters*>(*handle) : nullptr;
}

extern const char kFilterName[];       // "Tutorial"
extern const char kFilterCategory[];   // " SDK"
extern const char kFilterTitle[];      // " Tutorial..."
extern const char kFilterDialogName[]; // "Tutorial Filter", also the action's title
extern const char kActionName[];       // "AISDK_Tutorial"

extern const FilterParameters kDefaultParameters;  // {7, 72}
extern const FilterParameters kMinimumParameters;  // {1, 72}
extern const FilterParameters kMaximumParameters;  // {100, 7200}

// Dialog 16000 and the numbers of the items the procedures ask the host for.
constexpr int32_t kFilterDialogId = 16000;
constexpr int32_t kOkItem = 1;
constexpr int32_t kCornersItem = 4;
constexpr int32_t kSizeItem = 6;

// The action's keys, one per field of the record, both of type 'long'.
constexpr FourCC kCornersKey = HOST_FOURCC('c', 'r', 'n', 'r');
constexpr FourCC kSizeKey = HOST_FOURCC('s', 'i', 'z', 'e');

// One parameter of the action: its key and type, its label, and the record field it carries.
struct ActionParameter {
  FourCC key;
  const char* label;
  FourCC type;
  int32_t FilterParameters::*field;
};

constexpr int kActionParameterCount = 2;
// 'crnr' then 'size', in this order everywhere: registration, recording and playback.
extern const ActionParameter kActionParameters[kActionParameterCount];

// The action's values of a filter run, while the host is recording: one event, 'crnr' set
// first. Runs inside the caller's frame and acquires nothing.
Err RecordFilterAction(const FilterParameters* parameters);

// Handed to the host's modal-dialog call, and installed on the OK button.
Err HOST_API InitFilterDialog(DialogRef dialog) noexcept;
void HOST_API OnFilterDialogOk(ItemRef item, NotifierRef notifier) noexcept;

#endif
