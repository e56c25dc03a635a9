// Gzipped drawings (.svgz): inflated with zlib, within a limit on the inflated bytes so that
// a small file that inflates without end (a gzip bomb) is refused, not read. Linux build
// only (gzip_posix.cpp).
#ifndef HOSTSIM_SVG_GZIP_H
#define HOSTSIM_SVG_GZIP_H

#include <cstddef>
#include <string>

namespace hostsim {
namespace svg {

// Whether the bytes begin as a gzip stream does.
bool IsGzip(const std::string& bytes);

// Inflates the gzip stream (or several, one after the other) into `text`; false with what is
// wrong (a damaged or cut-off stream, or more than `limit` inflated bytes).
bool Gunzip(const std::string& bytes, std::size_t limit, std::string* text, std::string* error);

}  // namespace svg
}  // namespace hostsim

#endif
