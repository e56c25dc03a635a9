// Messages out of order: every message before Startup and after Shutdown, twice in a row,
// Reload without Unload, a menu item the module never made, filter and action messages
// without usable parameters, and pairs the module does not answer; then sequences of
// messages drawn from the seed. Nothing may crash, each message gives its documented
// result, every suite is released after each message, and after a last Shutdown nothing is
// left but what the messages' order strands with the host.
#ifndef VALIDATOR_OUT_OF_ORDER_H
#define VALIDATOR_OUT_OF_ORDER_H

#include <cstdint>
#include <string>

#include "validator/case_log.h"

namespace validator {

struct OrderSettings {
  std::string modulePath;
  bool quick = true;
  std::string onlyCase;
};

// The named cases in an order drawn from the seed, then the seeded sequences.
void RunOutOfOrder(const OrderSettings& settings, uint64_t seed, CaseLog& log);

}  // namespace validator

#endif
