// Waiting on a folder: a change wakes the wait, the clock ends it otherwise, and a folder that
// is missing or goes away makes it a plain sleep instead of a hang or a spin.
#include "plotfile/folder_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

class FolderWatchTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    folder_ = fs::temp_directory_path() / ("grifonet-watch-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directory(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

// Long enough that a wait ended by it, not by the change, is plain to see.
constexpr int kLongWait = 20000;

TEST_F(FolderWatchTest, AFileWrittenIntoTheFolderWakesTheWait) {
  plotfile::FolderWatch watch(folder_.string());
  ASSERT_TRUE(watch.watching());
  EXPECT_FALSE(watch.Wait(10)) << "nothing changed yet";
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ofstream(folder_ / "report.txt") << "done\n";
  });
  const auto began = std::chrono::steady_clock::now();
  const bool woken = watch.Wait(kLongWait);
  const auto waited = std::chrono::steady_clock::now() - began;
  writer.join();
  EXPECT_TRUE(woken);
  EXPECT_LT(waited, std::chrono::milliseconds(kLongWait / 2));
}

TEST_F(FolderWatchTest, AMissingOrVanishedFolderLeavesABoundedSleep) {
  plotfile::FolderWatch missing((folder_ / "absent").string());
  EXPECT_FALSE(missing.watching());
  EXPECT_FALSE(missing.Wait(5));

  plotfile::FolderWatch watch(folder_.string());
  ASSERT_TRUE(watch.watching());
  fs::remove_all(folder_);
  // The folder's end may wake one wait; after it the waits end by the clock.
  watch.Wait(200);
  for (int i = 0; i < 3; ++i) {
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(watch.Wait(20));
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(15));
  }
}

TEST(FolderOf, GivesThePathsFolder) {
  EXPECT_EQ(plotfile::FolderOf("/drive_c/GrifonetAi/VarselAi.plt"), "/drive_c/GrifonetAi");
  EXPECT_EQ(plotfile::FolderOf("VarselAi.plt"), ".");
  EXPECT_EQ(plotfile::FolderOf("/VarselAi.plt"), "/");
}

}  // namespace
