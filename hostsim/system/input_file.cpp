/*
 * Reads a whole file through the plotfile opener and turns its refusals into messages that begin
 * with the file's name. The size known at opening is held against the limit before reading, and
 * the running total is held against it again during reading, because a file can grow in between.
 * Messages about the limit take their sizes from DescribeByteCount.
 */
#include "hostsim/system/input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hostsim/binfmt/file_bytes.h"
#include "plotfile/regular_file.h"

namespace hostsim {

bool ReadInputFile(const std::string& path, std::uint64_t limit, std::string* bytes, std::string* error) {
  bytes->clear();
  const std::string name = FileNameOf(path);
  plotfile::RegularFile file = plotfile::OpenRegularFile(path, plotfile::Links::kFollowed);
  switch (file.refusal) {
    case plotfile::OpenRefusal::kNone:
      break;
    case plotfile::OpenRefusal::kCannotOpen:
      *error = name + ": cannot open " + path + ": " + file.why;
      return false;
    case plotfile::OpenRefusal::kCannotLookAt:
      *error = name + ": cannot read " + path + ": " + file.why;
      return false;
    case plotfile::OpenRefusal::kNotRegularFile:
      *error = name + ": " + path + " is " + file.why + ", not a file to read";
      return false;
  }
  // With kNone the stream is this function's to close, on this early return as well as after the
  // loop.
  if (file.size > limit) {
    std::fclose(file.stream);
    *error = name + ": the file is " + DescribeByteCount(file.size) + ", more than the " + DescribeByteCount(limit) +
             " that are read";
    return false;
  }
  bytes->reserve(static_cast<std::size_t>(file.size));
  char buffer[1 << 16];
  bool whole = true;
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.stream);
    // Tested before the append, so `bytes` does not pass the limit: with a limit of 100000 a first
    // chunk of 65536 is kept, and a second full one, making 131072, is refused.
    if (bytes->size() + got > limit) {
      *error = name + ": the file grew past the " + DescribeByteCount(limit) + " that are read";
      whole = false;
      break;
    }
    bytes->append(buffer, got);
    // A short count means the end or an error, and ferror tells which.
    if (got < sizeof buffer) {
      if (std::ferror(file.stream) != 0) {
        *error = name + ": cannot read " + path + ": " + std::strerror(errno);
        whole = false;
      }
      break;
    }
  }
  std::fclose(file.stream);
  if (!whole) bytes->clear();
  return whole;
}

std::string DescribeByteCount(std::uint64_t bytes) {
  constexpr std::uint64_t kMegabyte = 1024 * 1024;
  char text[64];
  // 1048575 gives "1048575 bytes", 268435456 gives "256 MB" and 1048577 gives "1.0 MB".
  if (bytes < kMegabyte) {
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  } else if (bytes % kMegabyte == 0) {
    std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(bytes / kMegabyte));
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / static_cast<double>(kMegabyte));
  }
  return text;
}

}  // namespace hostsim
