// The host's ledger of what it handed out, against a plain ordered map as the model: after
// every step of a long random run of entries, re-entries and crossings-off (of objects open,
// already given back and never handed out), both agree on what is open, at what size, in what
// order, and on the counts. The objects lie close together, so that many share a home slot
// and the crossing-off must move the entries after them back.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <vector>

#include "hostsim/core/ledger.h"

namespace {

TEST(Ledger, AgreesWithAnOrderedMapThroughARandomRun) {
  // Spread 16 bytes apart as the allocator's blocks are, and packed one byte apart.
  for (const std::size_t stride : {std::size_t{16}, std::size_t{1}}) {
    SCOPED_TRACE(stride);
    std::vector<char> memory(600 * stride);
    hostsim::Ledger ledger("block");
    std::map<const void*, std::size_t> model;
    std::size_t made = 0;
    std::size_t givenBack = 0;
    std::size_t peak = 0;
    std::mt19937 random(24);
    for (int step = 0; step < 20000; ++step) {
      const void* object = &memory[(random() % 600) * stride];
      // Mostly entries early on, so that the table grows; then more crossings-off.
      if (random() % 100 < (step < 8000 ? 70u : 40u)) {
        const std::size_t size = random() % 1000;
        ledger.Add(object, size);
        ledger.NotePeak();
        model[object] = size;
        ++made;
        if (model.size() > peak) peak = model.size();
      } else {
        const bool wasOpen = model.erase(object) != 0;
        givenBack += wasOpen;
        ASSERT_EQ(ledger.Remove(object), wasOpen) << "step " << step;
      }
      if (step % 97 == 0) {
        ASSERT_EQ(ledger.outstanding(), model.size());
        ASSERT_EQ(ledger.open(), std::vector<hostsim::Ledger::OpenObject>(model.begin(), model.end()));
      }
    }
    ASSERT_EQ(ledger.outstanding(), model.size());
    EXPECT_EQ(ledger.open(), std::vector<hostsim::Ledger::OpenObject>(model.begin(), model.end()));
    for (std::size_t i = 0; i < 600; ++i) {
      const void* object = &memory[i * stride];
      const auto found = model.find(object);
      EXPECT_EQ(ledger.Holds(object), found != model.end());
      EXPECT_EQ(ledger.SizeOf(object), found == model.end() ? 0 : found->second);
    }
    EXPECT_EQ(ledger.made(), made);
    EXPECT_EQ(ledger.given_back(), givenBack);
    EXPECT_EQ(ledger.peak(), peak);
    // All crossed off again: nothing left open, and nothing can be crossed off twice.
    for (const auto& open : model) EXPECT_TRUE(ledger.Remove(open.first));
    EXPECT_EQ(ledger.outstanding(), 0u);
    EXPECT_TRUE(ledger.open().empty());
    EXPECT_FALSE(ledger.Remove(&memory[0]));
  }
}

TEST(Ledger, AnEmptyLedgerHoldsNothing) {
  hostsim::Ledger ledger("string");
  char object = 0;
  EXPECT_FALSE(ledger.Holds(&object));
  EXPECT_EQ(ledger.SizeOf(&object), 0u);
  EXPECT_FALSE(ledger.Remove(&object));
  EXPECT_FALSE(ledger.Remove(nullptr));
  EXPECT_EQ(ledger.given_back(), 0u);
  EXPECT_TRUE(ledger.open().empty());
}

}  // namespace
