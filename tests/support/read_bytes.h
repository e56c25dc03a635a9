// A file a test reads whole.
#ifndef TESTS_SUPPORT_READ_BYTES_H
#define TESTS_SUPPORT_READ_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The file's bytes; a failure of the test, saying why, and no bytes when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);

}  // namespace testsupport

#endif
