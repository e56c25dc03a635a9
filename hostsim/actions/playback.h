// Playback of recorded events: for each, "Action Manager"/"Do Action" to the module that
// registered its action, with the recorded values in a value block of the host's and the
// event's dialog flag.
#ifndef HOSTSIM_ACTIONS_PLAYBACK_H
#define HOSTSIM_ACTIONS_PLAYBACK_H

#include <string>

#include "hostsim/actions/action_host.h"
#include "hostsim/core/host.h"

namespace hostsim {

// False with a message when no module registered the event's action; the result of the
// message otherwise. The value block and the memory handles the message made are given back
// when the message is done.
bool PlayEvent(Host& host, const RecordedEvent& event, Err* result, std::string* error);

}  // namespace hostsim

#endif
