/*
 * Recognises a gzip stream by its first two bytes and inflates it through zlib in blocks of up to
 * 64 KiB. Gunzip gathers the output in a local string and swaps it into the caller's only on
 * success, so a failure leaves `text` as it was. The limit covers the output of all members
 * together.
 */
#include "hostsim/svg/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "hostsim/system/input_file.h"

namespace hostsim {
namespace svg {

namespace {

struct InflateEnd {
  void operator()(z_stream* stream) const { inflateEnd(stream); }
};

}  // namespace

bool IsGzip(const std::string& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

bool Gunzip(const std::string& bytes, std::size_t limit, std::string* text, std::string* error) {
  z_stream stream{};
  // 16 + the largest window: a gzip wrapper only.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    *error = "no memory to inflate the gzipped drawing";
    return false;
  }
  // Made only once the init has succeeded, so that inflateEnd runs on every return below.
  std::unique_ptr<z_stream, InflateEnd> ending(&stream);
  std::string out;
  std::size_t consumed = 0;
  char buffer[1 << 16];
  int status = Z_OK;
  while (true) {
    if (stream.avail_in == 0 && consumed < bytes.size()) {
      // avail_in is a uInt, which may be narrower than size_t, so longer input is fed in several
      // pieces.
      const std::size_t piece = std::min<std::size_t>(bytes.size() - consumed, UINT_MAX);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + consumed));
      stream.avail_in = static_cast<uInt>(piece);
      consumed += piece;
    }
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = sizeof buffer - stream.avail_out;
    // Checked before the append, so `out` never grows past the limit: with a limit of 100000, a
    // first full block of 65536 bytes is kept and a second, making 131072, is refused.
    if (out.size() + produced > limit) {
      *error = "the gzipped drawing inflates to more than the " + DescribeByteCount(limit) + " a drawing may have";
      return false;
    }
    out.append(buffer, produced);
    if (status == Z_STREAM_END) {
      // Another gzip member may follow, as gzip itself writes when files are appended.
      if (stream.avail_in == 0 && consumed == bytes.size()) break;
      if (inflateReset(&stream) != Z_OK) break;
      continue;
    }
    // Z_BUF_ERROR means only that no progress was possible; it is final once all the input is
    // spent.
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && consumed == bytes.size()) {
      *error = "the gzipped drawing is cut off";
      return false;
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      *error = std::string("the gzipped drawing is damaged: ") + (stream.msg != nullptr ? stream.msg : "inflate failed");
      return false;
    }
  }
  text->swap(out);
  return true;
}

}  // namespace svg
}  // namespace hostsim
