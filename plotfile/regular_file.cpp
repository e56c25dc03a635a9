/*
 * Reads a regular file into one string, in pieces of up to 64 KiB.
 */
#include "plotfile/regular_file.h"

namespace plotfile {

std::string ReadWholeTextFile(const std::string& path) {
  RegularFile file = OpenRegularFile(path, Links::kFollowed);
  if (file.stream == nullptr) return "";
  std::string text;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.stream)) > 0) text.append(buffer, got);
  // Asked before fclose ends the stream; a failed read returns nothing, not a partial text.
  const bool failed = std::ferror(file.stream) != 0;
  std::fclose(file.stream);
  return failed ? "" : text;
}

}  // namespace plotfile
