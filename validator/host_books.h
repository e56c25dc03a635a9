// The host's books at one moment: suites acquired and not released, and the objects of each
// kind that the module was handed and has not given back.
#ifndef VALIDATOR_HOST_BOOKS_H
#define VALIDATOR_HOST_BOOKS_H

#include <array>
#include <string>

#include "hostsim/core/host.h"
#include "validator/entry_table.h"

namespace validator {

constexpr int kBookKinds = 7;  // every value of Books, kNone included

struct BookCounts {
  std::array<long, kBookKinds> open{};

  long& operator[](Books books) { return open[static_cast<std::size_t>(books)]; }
  long operator[](Books books) const { return open[static_cast<std::size_t>(books)]; }
};

BookCounts CountBooks(hostsim::Host& host);

// "suites", "basic-suite blocks", ...
const char* BooksName(Books books);

// "2 basic-suite blocks, 1 Unicode string"; "nothing" when every count is 0.
std::string DescribeCounts(const BookCounts& counts);

}  // namespace validator

#endif
