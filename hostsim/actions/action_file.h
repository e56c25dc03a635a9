// The host's own file of recorded actions: JSON, written when a person records and read when
// the events are played back, in this or another run.
//
// {"format": "grifonet-actions", "version": 1,
//  "events": [{"action": "AISDK_Tutorial", "mode": 1, "dialog": false,
//              "values": [{"key": "crnr", "type": "long", "value": 9},
//                         {"key": "size", "type": "long", "value": 144}]}]}
//
// A key or type is four characters, or its 32-bit number when it has characters that cannot
// be written so; "dialog" true shows the event's dialog on playback. Integers ("long") are the
// only values.
#ifndef HOSTSIM_ACTIONS_ACTION_FILE_H
#define HOSTSIM_ACTIONS_ACTION_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/actions/action_host.h"

namespace hostsim {

// The largest action file read, 64 MB, and the most events it may hold, 250,000: as this host
// writes them an event takes some 230 bytes, and every event played may draw a path of up to
// 100 segments into the document.
constexpr std::uint64_t kActionFileLimit = 64ull * 1024 * 1024;
constexpr std::size_t kMostActionEvents = 250000;

// False with a message naming the file and the place of the fault. The file must be a regular
// file of at most kActionFileLimit bytes.
bool ParseActionText(const std::string& text, const std::string& source, std::vector<RecordedEvent>* events,
                     std::string* error);
bool LoadActionFile(const std::string& path, std::vector<RecordedEvent>* events, std::string* error);

std::string ActionText(const std::vector<RecordedEvent>& events);
bool SaveActionFile(const std::string& path, const std::vector<RecordedEvent>& events, std::string* error);

// 'crnr' for four printable characters, else the number.
std::string FourCharText(FourCC code);

}  // namespace hostsim

#endif
