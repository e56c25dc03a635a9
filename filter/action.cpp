// The action "AISDK_Tutorial": its registration at Startup, and "Action Manager"/"Do Action",
// which runs the filter again with recorded values, through the dialog when asked.
#include "filter/filter.h"
#include "shell/suite_frame.h"

namespace {

// What the registration is handed to the host with; the host gives the values meaning.
constexpr int32_t kActionVersion = 1;
constexpr int32_t kActionFlags = 0;
constexpr Bool32 kParameterFlag = 1;

// The filter message that the playback sends to the filter's own handlers: the Do Action
// message's head, and a new record.
Err NewPlaybackMessage(const ActionMessage* action, FilterMessage* filter) {
  filter->head = action->head;
  filter->filter = nullptr;
  filter->parametersHandle = nullptr;
  const Err result = mdMemorySuite->newHandle(sizeof(FilterParameters), &filter->parametersHandle);
  if (result != kNoErr) return result;
  if (RecordIn(filter->parametersHandle) == nullptr) return kOutOfMemoryErr;
  return kNoErr;
}

// The recorded values into the record, 'crnr' first; the first key that cannot be read ends it.
Err ReadRecordedValues(ValueBlockRef values, FilterParameters* record) {
  for (const ActionParameter& parameter : kActionParameters) {
    const Err result = actionManagerSuite->getInteger(values, parameter.key, &(record->*parameter.field));
    if (result != kNoErr) return result;
  }
  return kNoErr;
}

}  // namespace

Err RegisterAction(HostMessage* message) {
  if (actionManagerSuite == nullptr) return kNoErr;
  ParamDescRef description = nullptr;
  const PluginRef self = message->plugInRef;
  actionManagerSuite->newParamDesc(&description);
  // Without a description nothing is registered.
  if (description == nullptr) return kNoErr;

  // Nor without a plug-in to own the action; the description made for it goes back all the
  // same, or the host would keep it for good.
  Err result = kNoErr;
  if (self != nullptr) {
    for (const ActionParameter& parameter : kActionParameters) {
      actionManagerSuite->addParamKey(description, parameter.key, parameter.label, parameter.type, kParameterFlag);
    }
    result = actionManagerSuite->addActionEvent(kActionName, kFilterDialogName, kActionVersion, kActionFlags,
                                                nullptr, self, nullptr, description);
  }
  actionManagerSuite->disposeParamDesc(description);
  return result;
}

Err HandleDoAction(ActionMessage* message) {
  SuiteFrame frame(message->head.basicSuite);
  Err result = frame.result();
  FilterMessage playback = {};
  if (result == kNoErr) result = NewPlaybackMessage(message, &playback);
  if (result == kNoErr) result = ReadRecordedValues(message->recordedParameters, RecordIn(playback.parametersHandle));
  if (result == kNoErr && message->dialogWanted != 0) result = HandleFilterParameters(&playback);
  if (result == kNoErr) result = HandleFilterGo(&playback);
  return result;
}
