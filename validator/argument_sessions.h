// The runs of the module whose host calls the argument checks read: Startup alone, an export
// of a drawing with curves, the filter's dialog and drawing while the host records, and two
// clicks of the line tool. Each run has a host of its own (one at a time in a process).
#ifndef VALIDATOR_ARGUMENT_SESSIONS_H
#define VALIDATOR_ARGUMENT_SESSIONS_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/core/host.h"

namespace validator {

enum class SessionKind { kStartup, kExport, kFilter, kTool };

// What the filter's run was given and what it was to draw.
constexpr int32_t kSessionCorners = 20;
constexpr int32_t kSessionSize = 144;
constexpr RealPoint kSessionViewCentre = {300.25f, 400.5f};
constexpr RealPoint kSessionClicks[] = {{120.5f, 240.25f}, {-33.75f, 18.5f}};

struct Session {
  SessionKind kind = SessionKind::kStartup;
  uint64_t seed = 1;
  std::unique_ptr<hostsim::Host> host;
  // Why the run could not be made; the checks on it are skipped then.
  std::string unusable;
  // Each message's calls, from the message on (the log is cleared before each).
  std::vector<hostsim::HostCall> startupCalls;
  std::vector<hostsim::HostCall> messageCalls;  // the export, the filter's two messages, the clicks
  Handle parameters = nullptr;  // the record the filter's dialog made
  std::vector<float> draws;                 // the host's random numbers for the drawing, in order
};

Session RunSession(SessionKind kind, const std::string& modulePath, uint64_t seed);

// The arguments of a call as the log wrote them, one text each (strings keep their quotes).
std::vector<std::string> ArgumentsOf(const hostsim::HostCall& call);

}  // namespace validator

#endif
