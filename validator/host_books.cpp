#include "validator/host_books.h"
#include "hostsim/actions/action_host.h"


namespace validator {

using hostsim::Host;

namespace {

const char* const kBookNames[kBookKinds] = {
    "other objects", "suites", "basic-suite blocks", "SP blocks", "Unicode strings", "parameter descriptions",
    "value blocks",
};

}  // namespace

BookCounts CountBooks(Host& books) {
  BookCounts counts;
  counts[Books::kSuites] = books.total_acquisitions() - books.total_releases();
  counts[Books::kBasicBlocks] = static_cast<long>(books.basic_blocks().outstanding());
  counts[Books::kSpBlocks] = static_cast<long>(books.sp_blocks().outstanding());
  counts[Books::kUnicodeStrings] = static_cast<long>(books.open_unicode_strings());
  counts[Books::kParamDescriptions] = static_cast<long>(books.actions().descriptionLedger.outstanding());
  counts[Books::kValueBlocks] = static_cast<long>(books.actions().blockLedger.outstanding());
  return counts;
}

const char* BooksName(Books books) { return kBookNames[static_cast<std::size_t>(books)]; }

std::string DescribeCounts(const BookCounts& counts) {
  std::string text;
  for (int kind = 0; kind < kBookKinds; ++kind) {
    const long count = counts.open[static_cast<std::size_t>(kind)];
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + kBookNames[kind];
  }
  return text.empty() ? "nothing" : text;
}

}  // namespace validator
