// Files that a person names are read only when they are regular files within the limit: a
// directory, a device, a FIFO or a file that is too large is refused before it is read, with a
// message that says what the path is. The opener under them, which the plot reader shares,
// follows a symbolic link or refuses it as asked; whole files read with it never wait on a FIFO
// nor read a device without end.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "hostsim/system/input_file.h"
#include "plotfile/regular_file.h"

namespace {

namespace fs = std::filesystem;

class InputFileTest : public testing::Test {
 protected:
  void SetUp() override {
    static std::random_device random;
    folder_ = fs::temp_directory_path() / ("grifonet-input-" + std::to_string(random()) + "-" + std::to_string(random()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const std::string& content) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // Reads the path and gives the error, "" when it was read.
  std::string Refusal(const std::string& path, std::uint64_t limit, std::string* bytes = nullptr) {
    std::string read = "left over";
    std::string error;
    const bool ok = hostsim::ReadInputFile(path, limit, &read, &error);
    if (bytes != nullptr) *bytes = read;
    if (!ok) {
      EXPECT_TRUE(read.empty()) << "a refused file leaves no bytes";
    }
    return ok ? "" : error;
  }

  fs::path folder_;
};

TEST_F(InputFileTest, ARegularFileWithinTheLimitIsReadWholeToTheLastByte) {
  std::string content(200000, 'x');
  content += std::string("\0end", 4);
  std::string bytes;
  EXPECT_EQ(Refusal(Write("drawing.json", content), content.size(), &bytes), "");
  EXPECT_EQ(bytes, content);
  EXPECT_EQ(Refusal(Write("empty.json", ""), 0, &bytes), "");
  EXPECT_EQ(bytes, "");
}

TEST_F(InputFileTest, AFileOverTheLimitIsRefusedWithItsSizeAndTheLimit) {
  const std::string error = Refusal(Write("big.svg", std::string(3 << 20, 'x')), 2 << 20);
  EXPECT_EQ(error, "big.svg: the file is 3 MB, more than the 2 MB that are read") << error;
  EXPECT_NE(Refusal(Write("one-too-many.svg", "12345"), 4).find("5 bytes, more than the 4 bytes"), std::string::npos);
}

TEST_F(InputFileTest, AFolderAMissingFileAndWhatIsNoFileAreRefusedWithWhatTheyAre) {
  EXPECT_NE(Refusal(folder_.string(), 1 << 20).find("is a directory, not a file to read"), std::string::npos);
  EXPECT_NE(Refusal((folder_ / "missing.json").string(), 1 << 20).find("missing.json: cannot open "),
            std::string::npos);
#ifdef _WIN32
  EXPECT_NE(Refusal("NUL", 1 << 20).find("is a device or a pipe"), std::string::npos);
#else
  EXPECT_NE(Refusal("/dev/zero", 1ull << 40).find("/dev/zero is a character device"), std::string::npos);
  EXPECT_NE(Refusal("/dev/urandom", 1ull << 40).find("is a character device"), std::string::npos);
  // A FIFO with no writer: opening it must not wait for one.
  const std::string fifo = (folder_ / "drawing.svg").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_NE(Refusal(fifo, 1 << 20).find("drawing.svg is a FIFO, not a file to read"), std::string::npos);
#endif
}

TEST_F(InputFileTest, WholeFilesAreReadByteForByteAndWhatIsNoRegularFileGivesNothing) {
  const std::string content = std::string("line\r\nnext\n\0end", 15);
  EXPECT_EQ(plotfile::ReadWholeTextFile(Write("report.txt", content)), content);
  EXPECT_EQ(plotfile::ReadWholeTextFile(Write("empty.txt", "")), "");
  EXPECT_EQ(plotfile::ReadWholeTextFile((folder_ / "missing.txt").string()), "");
  EXPECT_EQ(plotfile::ReadWholeTextFile(folder_.string()), "");
#ifdef _WIN32
  EXPECT_EQ(plotfile::ReadWholeTextFile("NUL"), "");
#else
  // A device that never ends and a FIFO that no one writes: nothing, at once.
  EXPECT_EQ(plotfile::ReadWholeTextFile("/dev/zero"), "");
  const std::string fifo = (folder_ / "report.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(plotfile::ReadWholeTextFile(fifo), "");
#endif
}

#ifndef _WIN32
TEST_F(InputFileTest, ALinkIsFollowedOrRefusedAsTheCallerAsks) {
  const std::string target = Write("drawing.json", "{}");
  const fs::path link = folder_ / "link.json";
  fs::create_symlink(target, link);
  struct Case {
    plotfile::Links links;
    plotfile::OpenRefusal refusal;
    const char* why;
    std::uint64_t size;
  };
  const Case cases[] = {
      {plotfile::Links::kFollowed, plotfile::OpenRefusal::kNone, "", 2},
      {plotfile::Links::kRefused, plotfile::OpenRefusal::kNotRegularFile, "a symbolic link, which is not followed", 0},
  };
  for (const Case& c : cases) {
    plotfile::RegularFile file = plotfile::OpenRegularFile(link.string(), c.links);
    EXPECT_EQ(file.refusal, c.refusal);
    EXPECT_EQ(file.why, c.why);
    EXPECT_EQ(file.size, c.size);
    EXPECT_EQ(file.stream != nullptr, c.refusal == plotfile::OpenRefusal::kNone);
    if (file.stream != nullptr) std::fclose(file.stream);
  }
  std::string bytes;
  EXPECT_EQ(Refusal(link.string(), 1 << 20, &bytes), "") << "a drawing is read through a link";
  EXPECT_EQ(bytes, "{}");
}
#endif

TEST(ByteCountTest, SmallCountsInBytesLargerOnesInMegabytes) {
  EXPECT_EQ(hostsim::DescribeByteCount(0), "0 bytes");
  EXPECT_EQ(hostsim::DescribeByteCount(1048575), "1048575 bytes");
  EXPECT_EQ(hostsim::DescribeByteCount(256ull << 20), "256 MB");
  EXPECT_EQ(hostsim::DescribeByteCount(600ull << 20 | 1), "600.0 MB");
}

}  // namespace
