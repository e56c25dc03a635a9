/*
 * Plays one event by lending the module a temporary block of its values for a single message, then
 * clearing up whatever the module answered.
 */
#include "hostsim/actions/playback.h"

#include "hostsim/core/host_state.h"

namespace hostsim {

bool PlayEvent(Host& host, const RecordedEvent& event, Err* result, std::string* error) {
  FilterHostState& state = host.state().filters;
  const RegisteredAction* action = state.actions.FindAction(event.action);
  if (action == nullptr || action->owner != host.plugin_ref()) {
    *error = "the module registered no action \"" + event.action + "\"";
    return false;
  }
  ValueBlock* values = state.actions.NewHostBlock(event.values);
  // Taken before the message goes out, so that FreeMadeSince spares the handles that existed
  // earlier, such as the filters' kept parameters.
  const std::size_t mark = state.memory.mark();

  ActionMessage message;
  message.head = host.NewHead();
  message.reference = const_cast<RegisteredAction*>(action);
  message.dialogWanted = event.dialog ? 1 : 0;
  message.recordedParameters = reinterpret_cast<ValueBlockRef>(values);
  *result = host.Send("Action Manager", "Do Action", &message.head);

  state.actions.DisposeHostBlock(values);
  state.memory.FreeMadeSince(mark);
  return true;
}

}  // namespace hostsim
