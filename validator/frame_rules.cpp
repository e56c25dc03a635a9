#include "validator/frame_rules.h"

namespace validator {

const char kFrameAcquires[] = "a suite of the frame cannot be acquired: the message does none of its work";

std::vector<ExpectRule> FrameRules(const char* why, int frames) {
  return {
      Rule(SERVED_ENTRY(BasicSuite, acquireSuite), Injected(), why).Calls(1, kFrameSuiteRows * frames),
      Rule(SERVED_ENTRY(BasicSuite, releaseSuite), Unchanged(), "a release error is not examined"),
  };
}

std::vector<ExpectRule> FrameRulesThen(const std::vector<ExpectRule>& own) { return Join(FrameRules(), own); }

std::vector<ExpectRule> Join(std::vector<ExpectRule> first, const std::vector<ExpectRule>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace validator
