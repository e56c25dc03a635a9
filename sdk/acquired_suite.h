// One suite acquired through the message's basic suite for the length of a scope, for the
// helper classes that take what they need for themselves, outside the suite table.
#ifndef SDK_ACQUIRED_SUITE_H
#define SDK_ACQUIRED_SUITE_H

#include "host/basic_suite.h"

template <typename Suite>
class AcquiredSuite {
 public:
  AcquiredSuite(const BasicSuite* basic, const char* name, int32_t version)
      : basic_(basic), name_(name), version_(version) {
    const void* table = nullptr;
    result_ = basic_->acquireSuite(name_, version_, &table);
    if (result_ == 0) suite_ = static_cast<const Suite*>(table);
  }
  ~AcquiredSuite() {
    if (result_ == 0) basic_->releaseSuite(name_, version_);
  }
  AcquiredSuite(const AcquiredSuite&) = delete;
  AcquiredSuite& operator=(const AcquiredSuite&) = delete;

  Err result() const { return result_; }
  const Suite* operator->() const { return suite_; }

 private:
  const BasicSuite* basic_;
  const char* name_;
  int32_t version_;
  const Suite* suite_ = nullptr;
  Err result_ = 0;
};

#endif
