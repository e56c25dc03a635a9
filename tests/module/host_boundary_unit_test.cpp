// The functions of the module that the host calls back (the dialog's two procedures and the
// flattener's two memory procedures) let no exception reach the host, whatever a host call
// inside them throws: each gives what the entry point gives for it, where it gives a code.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "export/plot_file.h"
#include "filter/filter.h"
#include "sdk/ai_error.h"
#include "shell/plugin.h"

namespace {

constexpr Err kRefused = HOST_FOURCC('N', 'O', 'P', 'E');

static_assert(noexcept(InitFilterDialog(nullptr)), "the dialog's init procedure lets nothing out");
static_assert(noexcept(OnFilterDialogOk(nullptr, nullptr)), "the OK procedure lets nothing out");
static_assert(noexcept(FlattenAllocate(0)), "the flattener's allocation lets nothing out");
static_assert(noexcept(FlattenFree(nullptr)), "the flattener's free lets nothing out");

// What the host's entries throw in a case, and the code the entry point would give for it.
struct Thrown {
  const char* what;
  void (*raise)();
  Err code;
};

void (*gRaise)() = nullptr;

void* HOST_API ThrowingUserData(DialogRef) {
  gRaise();
  return nullptr;
}
DialogRef HOST_API ThrowingGetDialog(ItemRef) {
  gRaise();
  return nullptr;
}
Err HOST_API ThrowingAllocate(uint32_t, const char*, void**) {
  gRaise();
  return kNoErr;
}
Err HOST_API ThrowingFree(void*) {
  gRaise();
  return kNoErr;
}

class HostBoundaryTest : public testing::TestWithParam<Thrown> {
 protected:
  void SetUp() override {
    gRaise = GetParam().raise;
    dialogs_.getUserData = ThrowingUserData;
    items_.getDialog = ThrowingGetDialog;
    blocks_.allocateBlock = ThrowingAllocate;
    blocks_.freeBlock = ThrowingFree;
    admDialogSuite.table = &dialogs_;
    admItemSuite.table = &items_;
    blocksSuite.table = &blocks_;
  }
  void TearDown() override {
    admDialogSuite.table = nullptr;
    admItemSuite.table = nullptr;
    blocksSuite.table = nullptr;
  }

  AdmDialogSuite dialogs_ = {};
  AdmItemSuite items_ = {};
  BlocksSuite blocks_ = {};
};

TEST_P(HostBoundaryTest, NoExceptionReachesTheHost) {
  EXPECT_EQ(InitFilterDialog(nullptr), GetParam().code);
  OnFilterDialogOk(nullptr, nullptr);  // gives nothing back; returning is all it can do
  EXPECT_EQ(FlattenAllocate(16), nullptr) << "no block is no memory";
  int block = 0;
  EXPECT_EQ(FlattenFree(&block), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, HostBoundaryTest,
    testing::Values(Thrown{"host_error", [] { throw ai::Error(kRefused); }, kRefused},
                    Thrown{"no_memory", [] { throw std::bad_alloc(); }, kOutOfMemoryErr},
                    Thrown{"standard_exception", [] { throw std::runtime_error("x"); }, kUnexpectedExceptionErr},
                    Thrown{"anything_else", [] { throw 42; }, kUnexpectedExceptionErr}),
    [](const testing::TestParamInfo<Thrown>& param) { return std::string(param.param.what); });

}  // namespace
