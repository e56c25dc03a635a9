/*
 * Reads a file through the host's own reader; a failure is recorded without ending the test, which
 * continues with the returned bytes.
 */
#include "tests/support/read_bytes.h"

#include <gtest/gtest.h>

#include "hostsim/binfmt/file_bytes.h"

namespace testsupport {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(hostsim::ReadFileBytes(path, &bytes, &error)) << error;
  return bytes;
}

}  // namespace testsupport
