// The frame that every handler calling the host runs in: the suite table is acquired when the
// frame opens and released when it closes, on every way out, an exception included.
//
// A handler may run inside another handler's frame (the action playback runs the filter's two
// handlers). Such a nested frame acquires the table again and releases exactly what it
// acquired, leaving the outer frame's slots filled, so that every message sees as many
// releases as acquisitions.
#ifndef SHELL_SUITE_FRAME_H
#define SHELL_SUITE_FRAME_H

#include "shell/suite_table.h"

class SuiteFrame {
 public:
  explicit SuiteFrame(const BasicSuite* basic);
  ~SuiteFrame();
  SuiteFrame(const SuiteFrame&) = delete;
  SuiteFrame& operator=(const SuiteFrame&) = delete;

  // The acquisition's code: 0 when every suite is there to be called.
  Err result() const { return result_; }

 private:
  const BasicSuite* basic_;
  bool nested_;
  bool acquiredRow_[kSuiteCount] = {};
  const void* outerSlot_[kSuiteCount] = {};
  Err result_ = kNoErr;
};

#endif
