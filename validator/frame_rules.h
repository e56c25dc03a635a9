// The rules every handler's frame shares: before its work a handler acquires the 18 suites of
// its table, one basic-suite call each, and after it releases them. One statement of those
// rows and their reasons for every scenario that sweeps a framed message.
#ifndef VALIDATOR_FRAME_RULES_H
#define VALIDATOR_FRAME_RULES_H

#include <vector>

#include "validator/scenario.h"

namespace validator {

// The suites a frame acquires: the basic suite's first calls of a message, one per row.
constexpr int kFrameSuiteRows = 18;

// Why a failed acquisition gives the host's code, for most messages.
extern const char kFrameAcquires[];

// A failed acquisition among the first `frames` frames of the message gives the host's code
// (`why` says what the message then leaves undone); a failed release is not examined.
std::vector<ExpectRule> FrameRules(const char* why = kFrameAcquires, int frames = 1);

// The frame's rules, then the message's own.
std::vector<ExpectRule> FrameRulesThen(const std::vector<ExpectRule>& own);

// The rules of `first`, then those of `second`: the first rule that matches a call decides.
std::vector<ExpectRule> Join(std::vector<ExpectRule> first, const std::vector<ExpectRule>& second);

}  // namespace validator

#endif
