// The host's action file: what it keeps of recorded events, and its reader's answers to files
// written by hand, wrongly, or damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/action_manager_suite.h"
#include "hostsim/system/random_engine.h"
#include "hostsim/actions/action_file.h"

namespace {

// Two keys of the kind an action carries; the host gives no key a meaning of its own.
constexpr FourCC kCornersKey = HOST_FOURCC('c', 'r', 'n', 'r');
// The four letters spell the key's name in the text form: the hand-written files below give this
// one as "size" and the one above as "crnr".
constexpr FourCC kSizeKey = HOST_FOURCC('s', 'i', 'z', 'e');

using hostsim::ActionValue;
using hostsim::RecordedEvent;

// Each entry brings a case the round trip must keep: one action recorded twice and told apart by
// its dialog flag, the smallest and the largest 32-bit value, a key that is not four printable
// characters, and an event without values. The smallest value is written as -2147483647 - 1
// because the minus sign is applied after the literal, and 2147483648 alone does not fit a 32-bit
// int.
const std::vector<RecordedEvent> kEvents = {
    {"AISDK_Tutorial", 1, false, {{kCornersKey, kLongType, 9}, {kSizeKey, kLongType, 144}}},
    {"AISDK_Tutorial", 1, true, {{kCornersKey, kLongType, -2147483647 - 1}, {kSizeKey, kLongType, 2147483647}}},
    {"Other", 0, false, {{0x00000001u, kLongType, 5}}},
    {"Empty", 7, false, {}},
};

// Compares field by field and position by position, so the same events in another order count as
// different.
bool Same(const std::vector<RecordedEvent>& a, const std::vector<RecordedEvent>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The sizes are compared together with the other fields, before the loop below uses j to index
    // both lists of values.
    if (a[i].action != b[i].action || a[i].mode != b[i].mode || a[i].dialog != b[i].dialog ||
        a[i].values.size() != b[i].values.size()) {
      return false;
    }
    for (std::size_t j = 0; j < a[i].values.size(); ++j) {
      const ActionValue& x = a[i].values[j];
      const ActionValue& y = b[i].values[j];
      if (x.key != y.key || x.type != y.type || x.integer != y.integer) return false;
    }
  }
  return true;
}

// The text itself is looked at before it is read back, since a writer and a reader that shared a
// mistake would still agree with each other.
TEST(ActionFile, KeepsEveryEventWithItsValuesInOrder) {
  const std::string text = hostsim::ActionText(kEvents);
  EXPECT_NE(text.find("\"key\": \"crnr\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"type\": \"long\""), std::string::npos) << text;
  // The bytes of key 1 are 0, 0, 0 and 1, which are no printable characters, so it stands in the
  // text as a bare number without quotes.
  EXPECT_NE(text.find("\"key\": 1"), std::string::npos) << "a key that is no text is kept as its number";
  std::vector<RecordedEvent> read;
  std::string error;
  ASSERT_TRUE(hostsim::ParseActionText(text, "events.json", &read, &error)) << error;
  EXPECT_TRUE(Same(read, kEvents));
}

TEST(ActionFile, SavesAndLoadsAFile) {
  const std::string path = testing::TempDir() + "action_file_test.json";
  std::string error;
  ASSERT_TRUE(hostsim::SaveActionFile(path, kEvents, &error)) << error;
  std::vector<RecordedEvent> read;
  ASSERT_TRUE(hostsim::LoadActionFile(path, &read, &error)) << error;
  EXPECT_TRUE(Same(read, kEvents));
  // With the file gone the same path must fail at opening, and the message must hold the whole
  // path as it was given.
  std::remove(path.c_str());
  EXPECT_FALSE(hostsim::LoadActionFile(path, &read, &error));
  EXPECT_NE(error.find("cannot open " + path), std::string::npos) << error;
}

// The text leaves out mode, dialog and type, which must come back as 0, false and long. Its keys
// stand in the opposite order to those in kEvents, so the checks by index also show that the
// reader keeps the order of the file.
TEST(ActionFile, ReadsAFileWrittenByHandWithTheDefaults) {
  const std::string text = R"({"format": "grifonet-actions", "version": 1, "events": [
      {"action": "AISDK_Tutorial", "values": [{"key": "size", "value": 300}, {"key": "crnr", "value": 12}]}]})";
  std::vector<RecordedEvent> read;
  std::string error;
  ASSERT_TRUE(hostsim::ParseActionText(text, "hand.json", &read, &error)) << error;
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].mode, 0);
  EXPECT_FALSE(read[0].dialog);
  ASSERT_EQ(read[0].values.size(), 2u);
  EXPECT_EQ(read[0].values[0].key, kSizeKey);
  EXPECT_EQ(read[0].values[0].type, kLongType);
  EXPECT_EQ(read[0].values[1].integer, 12);
}

// One refused text. The field what becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores; message is a fragment that may stand anywhere in the error.
struct BadFile {
  const char* what;
  const char* text;
  const char* message;
};

class BadFileTest : public testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, IsRefusedNamingTheFileAndThePlace) {
  // The output starts out filled, so that a reader which clears it or adds to it before refusing
  // the text is caught by the last check.
  std::vector<RecordedEvent> read = kEvents;
  std::string error;
  EXPECT_FALSE(hostsim::ParseActionText(GetParam().text, "bad.json", &read, &error));
  // Searching backwards from position 0 can match at the very start alone, so the error has to
  // begin with the file's name.
  EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
  EXPECT_TRUE(Same(read, kEvents)) << "what was there stays";
}

// A macro and not a constant, because the compiler joins neighbouring string literals and cannot
// join a variable to them. It holds no braces: each text opens and closes its own object around
// it.
#define HEAD R"("format": "grifonet-actions", "version": 1)"

// Where a limit is tested, the number is the first one beyond it: 4294967296 is one more than an
// unsigned 32-bit key can hold, and 2147483648 one more than a signed 32-bit value. The last
// argument names each case after its what field.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    testing::Values(
        BadFile{"NotJson", "{\"events\": [", "not valid JSON"},
        BadFile{"NoFormat", R"({"version": 1, "events": []})", "format: not an action file"},
        BadFile{"ADocumentInstead", R"({"format": "grifonet-document", "version": 1})", "not an action file"},
        BadFile{"LaterVersion", R"({"format": "grifonet-actions", "version": 2, "events": []})",
                "version: unsupported version"},
        BadFile{"NoEvents", "{" HEAD "}", "events: expected a list of events"},
        BadFile{"EventWithoutAction", "{" HEAD R"(, "events": [{"mode": 1}]})", "events[0]: expected an event"},
        BadFile{"ModeNotANumber", "{" HEAD R"(, "events": [{"action": "a", "mode": "one"}]})",
                "events[0].mode: expected a 32-bit whole number"},
        BadFile{"DialogNotABoolean", "{" HEAD R"(, "events": [{"action": "a", "dialog": 1}]})",
                "events[0].dialog: expected true or false"},
        BadFile{"ValuesNotAList", "{" HEAD R"(, "events": [{"action": "a", "values": {}}]})",
                "events[0].values: expected a list"},
        BadFile{"KeyTooLong", "{" HEAD R"(, "events": [{"action": "a", "values": [{"key": "crnrx", "value": 1}]}]})",
                "events[0].values[0].key: expected four printable characters"},
        BadFile{"KeyNegative", "{" HEAD R"(, "events": [{"action": "a", "values": [{"key": -1, "value": 1}]}]})",
                "expected four characters or a 32-bit number"},
        BadFile{"KeyTooLarge",
                "{" HEAD R"(, "events": [{"action": "a", "values": [{"key": 4294967296, "value": 1}]}]})",
                "expected four characters or a 32-bit number"},
        BadFile{"ValueTooLarge",
                "{" HEAD R"(, "events": [{"action": "a", "values": [{"key": "crnr", "value": 2147483648}]}]})",
                "events[0].values[0].value: expected a 32-bit whole number"},
        BadFile{"ValueNotWhole", "{" HEAD R"(, "events": [{"action": "a", "values": [{"key": "crnr", "value": 1.5}]}]})",
                "expected a 32-bit whole number"},
        BadFile{"TypeNotKept",
                "{" HEAD R"(, "events": [{"action": "a", "values": [{"key": "crnr", "type": "doub", "value": 1}]}]})",
                "this host keeps only \"long\" values"},
        BadFile{"KeyTwice",
                "{" HEAD R"(, "events": [{"action": "a", "values": [{"key": "crnr", "value": 1}, {"key": "crnr", "value": 2}]}]})",
                "events[0].values[1].key: the key \"crnr\" is given twice"},
        BadFile{"ValueWithoutKey", "{" HEAD R"(, "events": [{"action": "a", "values": [{"value": 1}]}]})",
                "events[0].values[0]: expected {"}),
    [](const testing::TestParamInfo<BadFile>& param) { return std::string(param.param.what); });

// Cut and damaged copies of a good file: every one is answered, none brings the reader down.
TEST(ActionFile, SurvivesCutsAndRandomDamage) {
  const std::string whole = hostsim::ActionText(kEvents);
  std::size_t refused = 0;
  // Takes each proper beginning of the text, from the empty one to the one that lacks just the
  // last character.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    std::vector<RecordedEvent> read;
    std::string error;
    if (!hostsim::ParseActionText(whole.substr(0, size), "cut.json", &read, &error)) ++refused;
  }
  // Not all cuts have to be refused: one that loses nothing but white space at the end would leave
  // a complete document.
  EXPECT_GT(refused, whole.size() / 2);

  // Characters that mean something in JSON, the letters of true, false and null, and those of the
  // keys, so that the damage reaches structure, numbers and words and not just the inside of
  // strings.
  const char alphabet[] = "{}[]\":,0123456789-.eE truefalsnul\\crnrsize";
  hostsim::RandomEngine next(99);
  for (int round = 0; round < 2000; ++round) {
    std::string text = whole;
    // The bound is drawn again before each pass. The first pass always runs, as 0 is less than 1 +
    // 0; the second runs when the draw is at least 1, and a sixth never does, since 5 is not less
    // than 1 + 4. A round thus changes one to five places.
    for (int i = 0; i < 1 + static_cast<int>(next() % 5); ++i) {
      // The array's size counts the closing zero byte, and the 1 taken off keeps that byte out of
      // the draw.
      text[next() % text.size()] = alphabet[next() % (sizeof alphabet - 1)];
    }
    std::vector<RecordedEvent> read;
    std::string error;
    // Some damage leaves a valid file, for instance one digit put in place of another, so
    // acceptance is no failure; a refusal must come with a message.
    if (!hostsim::ParseActionText(text, "damaged.json", &read, &error)) {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ActionFile, DeeplyNestedInputIsAnswered) {
  // The brackets balance, which makes this well-formed JSON: the refusal has to come from the
  // limit on depth and not from the syntax. The object and the list of events are two levels
  // already, before the 5000 inside them.
  const std::string text = "{" HEAD ", \"events\": [" + std::string(5000, '[') + std::string(5000, ']') + "]}";
  std::vector<RecordedEvent> read;
  std::string error;
  EXPECT_FALSE(hostsim::ParseActionText(text, "deep.json", &read, &error));
  EXPECT_NE(error.find("deep.json: nested more than 64 deep"), std::string::npos) << error;
}

}  // namespace
