// The SVG import when memory runs out: every allocation of an import is made to fail in turn,
// and each time the import either finishes (drawn or refused) or throws std::bad_alloc with
// the document untouched. Nothing else escapes, and nothing aborts (a bad_alloc across
// libxml2's C frames, or thrown while a refusal's message is built, would).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "hostsim/document/document.h"
#include "hostsim/svg/svg_import.h"

namespace {

// Allocations left before one fails; negative: none fails.
long allocationsLeft = -1;

}  // namespace

void* operator new(std::size_t size) {
  if (allocationsLeft >= 0 && allocationsLeft-- == 0) throw std::bad_alloc();
  void* block = std::malloc(size != 0 ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

// A drawing that takes the import's roads: a style sheet, a clip path, a use, a warning. Its
// clip crosses no outline: lib2geom's booleans leak what they had made when an allocation
// fails inside them.
const char kDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 100 100\">"
    "<style>.k { clip-path: url(#c) } .h { visibility: hidden }</style>"
    "<clipPath id=\"c\"><circle cx=\"50\" cy=\"50\" r=\"30\"/></clipPath>"
    "<defs><path id=\"p\" d=\"M0 0 C 10 0 20 10 20 20 A 5 5 0 0 1 30 30 Z\"/></defs>"
    "<g class=\"k\"><rect x=\"40\" y=\"40\" width=\"20\" height=\"20\"/><rect width=\"5\" height=\"5\"/>"
    "<use xlink:href=\"#missing\"/><path class=\"h\" d=\"M0 0 L1 1\"/></g><use xlink:href=\"#p\" x=\"40\"/></svg>";

// The same, refused at its last element: the refusal's message is built.
const char kRefused[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><path d=\"M0 0 L1 1\"/>"
    "<rect id=\"last\" width=\"3furlongs\" height=\"1\"/></svg>";

void SweepAllocations(const std::string& text, bool drawn) {
  for (long failing = 0;; ++failing) {
    hostsim::Document document;
    document.AppendToLayer(0, kPathArt)->name = "already there";
    std::string error;
    std::vector<std::string> warnings;
    bool ok = false;
    bool ran = false;
    allocationsLeft = failing;
    try {
      ok = hostsim::ImportSvgText(text, "memory.svg", &document, &error, &warnings);
      ran = allocationsLeft >= 0;  // the failing allocation never came: the import ran whole
    } catch (const std::bad_alloc&) {
      allocationsLeft = -1;
      ASSERT_EQ(document.art_count(), 1u) << "allocation " << failing;
      EXPECT_EQ(document.layer(0).first->name, "already there");
      continue;
    } catch (...) {
      allocationsLeft = -1;
      FAIL() << "allocation " << failing << ": an exception other than std::bad_alloc";
    }
    allocationsLeft = -1;
    if (!ok) {
      EXPECT_FALSE(error.empty()) << "allocation " << failing;
    }
    if (ran) {
      EXPECT_EQ(ok, drawn) << error;
      EXPECT_GT(failing, 10) << "allocations were made to fail before the end";
      return;
    }
  }
}

TEST(SvgMemoryTest, EveryFailingAllocationIsABadAllocOrAFinishedImport) {
  SweepAllocations(kDrawing, true);
  SweepAllocations(kRefused, false);
}

}  // namespace
