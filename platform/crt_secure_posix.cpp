/*
 * Formats into a fixed buffer; a failure gives -1 and, where there is room, an empty string.
 */
#include "platform/crt_secure.h"

#include <cerrno>

int vsprintf_s(char* buffer, std::size_t size, const char* format, std::va_list args) {
  if (buffer == nullptr || size == 0) {
    errno = EINVAL;
    return -1;
  }
  if (format == nullptr) {
    buffer[0] = '\0';
    errno = EINVAL;
    return -1;
  }
  int length = std::vsnprintf(buffer, size, format, args);
  if (length < 0) {
    buffer[0] = '\0';
    return -1;
  }
  // length leaves out the terminator: with size 8, 7 fits and 8 does not.
  if (static_cast<std::size_t>(length) >= size) {
    buffer[0] = '\0';
    errno = ERANGE;
    return -1;
  }
  return length;
}
