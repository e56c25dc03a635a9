#include "shell/suite_frame.h"

namespace {
int gOpenFrames = 0;
}  // namespace

SuiteFrame::SuiteFrame(const BasicSuite* basic) : basic_(basic), nested_(gOpenFrames > 0) {
  ++gOpenFrames;
  if (!nested_) {
    result_ = AcquireSuiteTable(basic_);
    return;
  }
  // Nested: acquire each row once more, keeping the outer frame's pointer where the host
  // refuses, so that the outer frame can go on calling through it.
  for (int row = 0; row < kSuiteCount; ++row) {
    const SuiteEntry& entry = SuiteTable[row];
    outerSlot_[row] = *entry.slot;
    Err code = basic_->acquireSuite(entry.name, entry.version, entry.slot);
    if (code == kNoErr) {
      acquiredRow_[row] = true;
    } else {
      *entry.slot = outerSlot_[row];
      if (result_ == kNoErr) result_ = code;
    }
  }
}

SuiteFrame::~SuiteFrame() {
  if (!nested_) {
    ReleaseSuiteTable(basic_);
  } else {
    for (int row = 0; row < kSuiteCount; ++row) {
      if (!acquiredRow_[row]) continue;
      const SuiteEntry& entry = SuiteTable[row];
      basic_->releaseSuite(entry.name, entry.version);
      *entry.slot = outerSlot_[row];
    }
  }
  --gOpenFrames;
}
