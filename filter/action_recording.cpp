// The recording of a filter run: while the host records actions, one event of the action with
// the run's two values.
#include "filter/filter.h"
#include "shell/plugin.h"

namespace {

constexpr int32_t kRecordMode = 1;

}  // namespace

Err RecordFilterAction(const FilterParameters* parameters) {
  if (actionManagerSuite == nullptr) return kNoErr;
  if (actionManagerSuite->isRecording() == 0) return kNoErr;

  ValueBlockRef values = nullptr;
  const Err result = actionManagerSuite->newValueBlock(&values);
  if (result != kNoErr) return result;
  if (values == nullptr) return kNoErr;

  // Setting, recording and disposing report nothing the run could act on.
  for (const ActionParameter& parameter : kActionParameters) {
    actionManagerSuite->setInteger(values, parameter.key, parameters->*parameter.field);
  }
  actionManagerSuite->recordEvent(kActionName, kRecordMode, values);
  actionManagerSuite->disposeValueBlock(values);
  return kNoErr;
}
