// The argument checks of the messages: the export's flattening and walk, the filter's dialog,
// polygon and recording, the line tool's query and points.
#include "hostsim/actions/action_host.h"
#include "hostsim/dialog/dialog_host.h"
#include "hostsim/document/document.h"
#include "validator/argument_expect.h"
#include "validator/interface_facts.h"

namespace validator {

using hostsim::ActionValue;
using hostsim::Art;
using hostsim::FieldState;
using hostsim::HostCall;
using hostsim::RecordedEvent;
using hostsim::ShownDialog;

namespace arguments {

// ---- The export ----

void CheckFlatness(Session& session, Problems* problems) {
  // Arguments are counted from 0: the flatness is number 5 of the call and the longest run number
  // 4. The expected value is given as text, so the float is widened to double and written by
  // Shown.
  ExpectEveryArgument(problems, session.messageCalls, SERVED_ENTRY(PathConstructionSuite, curvesToPoints),
                      "the flatness", 5, Shown(static_cast<double>(facts::kFlatness)));
}

void CheckLongestRun(Session& session, Problems* problems) {
  ExpectEveryArgument(problems, session.messageCalls, SERVED_ENTRY(PathConstructionSuite, curvesToPoints),
                      "the longest run", 4, Shown(static_cast<double>(facts::kLongestRun)));
}

void CheckFirstArt(Session& session, Problems* problems) {
  ExpectEveryArgument(problems, session.messageCalls, SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), "the layer", 0,
                      "null");
}

// ---- The filter ----

void CheckDialogCall(Session& session, Problems* problems) {
  // The count is settled first because everything below reads the one call; with none there would
  // be no front() to read.
  const std::vector<const HostCall*> modal = CallsOf(session.messageCalls, SERVED_ENTRY(AdmDialogSuite, modal));
  if (modal.size() != 1) {
    problems->push_back(std::to_string(modal.size()) + " modal dialogs for one \"AI Get Parameters\", not 1");
    return;
  }
  const HostCall& call = *modal.front();
  Expect(problems, "the dialog's name", Quoted(facts::kDialogName), Argument(call, 1));
  Expect(problems, "the dialog's resource", std::to_string(facts::kDialogId), Argument(call, 2));
  // The style is argument 3 and the user value argument 5; argument 4 is not compared, nor is
  // argument 0.
  Expect(problems, "the dialog's style", std::to_string(facts::kDialogStyle), Argument(call, 3));
  // The handle differs from run to run, so the expected text comes from this session's own
  // parameters and not from a fixed fact.
  Expect(problems, "the dialog's user value (the parameters handle)",
         PointerText(reinterpret_cast<std::intptr_t>(session.parameters)), Argument(call, 5));
  Expect(problems, "the dialog's options", std::to_string(facts::kDialogOptions), Argument(call, 6));
}

// The item behind each pointer the dialog's getItem calls gave.
static std::string ItemName(Session& session, const std::string& pointer) {
  // The item suite's calls carry only a pointer, so the number is found by going back to the
  // getItem call that returned it: its argument 1 is the item's id. If several calls returned the
  // same pointer, the first one names it.
  for (const HostCall* call : CallsOf(session.messageCalls, SERVED_ENTRY(AdmDialogSuite, getItem))) {
    if (PointerText(call->result) == pointer) return "item " + Argument(*call, 1);
  }
  // This text can never equal an expected "item N", so a call on an unknown pointer shows up as a
  // difference and is not dropped.
  return "an item no getItem gave (" + pointer + ")";
}

// The entries of the item suite that set a field up, by index: the index is what the
// interface fixes; the name is for the report.
static std::string ItemEntry(int entry) {
  // An empty text means that the entry is not one of those compared, and ItemSettings uses it as
  // its filter. A new entry needs a case here as well as a line in the expected list.
  switch (entry) {
    case 37: return "showUnits(37)";
    case 83: return "selectAll(83)";
    case 88: return "setUnits(88)";
    case 94: return "setIntValue(94)";
    case 100: return "setMinIntValue(100)";
    case 104: return "setMaxIntValue(104)";
    default: return "";
  }
}

// "item 4 setUnits(88) 0" for each call of the entries that set an item up.
static std::vector<std::string> ItemSettings(Session& session) {
  std::vector<std::string> settings;
  for (const HostCall& call : session.messageCalls) {
    // The suite is tested first because an index means something only within its own suite; entry
    // 37 of another suite is a different function.
    if (call.suite != kAdmItemSuiteName || ItemEntry(call.entry).empty()) continue;
    std::string setting = ItemName(session, Argument(call, 0)) + " " + ItemEntry(call.entry);
    // selectAll has no value to show, so an empty argument adds nothing and the text ends without
    // a blank, as the expected list has it.
    const std::string value = Argument(call, 1);
    if (!value.empty()) setting += " " + value;
    settings.push_back(setting);
  }
  return settings;
}

// Compares the sequence of settings and not just the set of them. Each field gets its units,
// smallest value, largest value and first value in that order, corners before size; showing the
// units and selecting the text come after, for both fields.
void CheckDialogItems(Session& session, Problems* problems) {
  const std::string corners = "item " + std::to_string(facts::kCornersItem);
  const std::string size = "item " + std::to_string(facts::kSizeItem);
  const std::vector<std::string> expected = {
      corners + " setUnits(88) 0", corners + " setMinIntValue(100) " + std::to_string(facts::kCornersMinimum),
      corners + " setMaxIntValue(104) " + std::to_string(facts::kCornersMaximum),
      corners + " setIntValue(94) " + std::to_string(facts::kDefaultCorners), size + " setUnits(88) 1",
      size + " setMinIntValue(100) " + std::to_string(facts::kSizeMinimum),
      size + " setMaxIntValue(104) " + std::to_string(facts::kSizeMaximum),
      size + " setIntValue(94) " + std::to_string(facts::kDefaultSize), corners + " showUnits(37) 1",
      size + " showUnits(37) 1", corners + " selectAll(83)", size + " selectAll(83)"};
  const std::vector<std::string> seen = ItemSettings(session);
  // Goes to the end of the longer list, so a missing call and an extra one are both reported
  // against "none". The comparison is by position: one call left out early shifts the rest, and
  // every later setting that no longer matches is reported too.
  for (std::size_t i = 0; i < expected.size() || i < seen.size(); ++i) {
    Expect(problems, "the dialog's setting " + std::to_string(i + 1), i < expected.size() ? expected[i] : std::string("none"),
           i < seen.size() ? seen[i] : std::string("none"));
  }
  const std::vector<const HostCall*> notify = CallsOf(session.messageCalls, SERVED_ENTRY(AdmItemSuite, setNotifyProc));
  // The count is tested before front() is read, so an empty list ends the condition there and is
  // reported.
  if (notify.size() != 1 || ItemName(session, Argument(*notify.front(), 0)) != "item " + std::to_string(facts::kOkItem)) {
    problems->push_back("the OK procedure is not installed once, on item 1");
  }
}

// Looks at the fields as the host showed them, where CheckDialogItems looks at the calls that set
// them. Only the first dialog shown is read; the number of dialogs is the concern of
// CheckDialogCall.
void CheckDialogBounds(Session& session, Problems* problems) {
  const std::vector<ShownDialog>& shown = session.host->shown_dialogs();
  if (shown.empty()) {
    problems->push_back("no dialog was shown");
    return;
  }
  struct Field {
    int32_t id;
    const char* name;
    int32_t minimum, maximum, value;
  };
  const Field fields[] = {{facts::kCornersItem, "corners", facts::kCornersMinimum, facts::kCornersMaximum, facts::kDefaultCorners},
                          {facts::kSizeItem, "size", facts::kSizeMinimum, facts::kSizeMaximum, facts::kDefaultSize}};
  for (const Field& field : fields) {
    // Stays null when no shown field has the id, which is reported before any of its values are
    // read; the other field is still checked.
    const FieldState* state = nullptr;
    for (const FieldState& each : shown.front().fieldsShown) {
      if (each.id == field.id) state = &each;
    }
    if (state == nullptr) {
      problems->push_back(std::string("the dialog shows no ") + field.name + " field");
      continue;
    }
    const std::string what = std::string("the ") + field.name + " field's ";
    ExpectNumber(problems, what + "smallest value", field.minimum, state->minimum);
    ExpectNumber(problems, what + "largest value", field.maximum, state->maximum);
    ExpectNumber(problems, what + "first value (the default)", field.value, state->value);
  }
}

// Shared by the filter and the line tool, which must both ask for the same type and placement with
// a null reference. Every call is compared, but only their absence is reported here; the callers'
// other checks count the art that results.
static void CheckNewArt(const std::vector<HostCall>& calls, Problems* problems) {
  const std::string expected = std::to_string(facts::kNewArtType) + ", " + std::to_string(facts::kNewArtPlacement) + ", null";
  const std::vector<const HostCall*> made = CallsOf(calls, SERVED_ENTRY(ArtSuite, newArt));
  if (made.empty()) problems->push_back("no new art was made");
  for (const HostCall* call : made) {
    Expect(problems, "the type, placement and reference of the new art", expected,
           Argument(*call, 0) + ", " + Argument(*call, 1) + ", " + Argument(*call, 2));
  }
}

void CheckFilterNewPath(Session& session, Problems* problems) {
  CheckNewArt(session.messageCalls, problems);
  ExpectEveryArgument(problems, session.messageCalls, SERVED_ENTRY(DocumentViewSuite, getViewCenter), "the view", 0,
                      "null");
}

// What the drawing must be from the host's numbers: corner i at the centre plus (u - 0.5)
// times the size on each axis, the horizontal number drawn first.
static std::vector<RealPoint> ExpectedCorners(const Session& session, int32_t corners, int32_t size) {
  std::vector<RealPoint> points;
  // Each corner uses two draws, numbers 2i and 2i + 1, and a corner without both is left out. With
  // 9 draws for 5 corners, the last would need draw number 9, counted from 0, so 4 points come
  // back.
  for (int32_t i = 0; i < corners && static_cast<std::size_t>(2 * i + 1) < session.draws.size(); ++i) {
    // A draw of 0.75 with a size of 100 gives 0.25 and then 25, so the corner lies 25 to the
    // positive side of the centre. The difference and the sum are taken in double and rounded to
    // float, the product in float; merging the steps could change the last bits and so the text
    // compared.
    const float dx = static_cast<float>(static_cast<double>(session.draws[2 * i]) - 0.5);
    const float dy = static_cast<float>(static_cast<double>(session.draws[2 * i + 1]) - 0.5);
    const float px = dx * static_cast<float>(size), py = dy * static_cast<float>(size);
    points.push_back(RealPoint{static_cast<float>(static_cast<double>(px) + kSessionViewCentre.x),
                               static_cast<float>(static_cast<double>(py) + kSessionViewCentre.y)});
  }
  return points;
}

static std::string PointText(const RealPoint& point) { return "(" + Shown(double{point.x}) + ", " + Shown(double{point.y}) + ")"; }

void CheckPolygon(Session& session, Problems* problems) {
  // The corners and the size come from the session's parameters and not from the defaults, so the
  // drawing is judged by the values the filter was left with.
  const facts::FilterRecord record = *facts::RecordIn(session.parameters);
  const std::vector<Art*> art = session.host->document().AllArt();
  if (art.size() != 1 || art.front()->type != kPathArt) {
    problems->push_back(std::to_string(art.size()) + " art objects after one run of the filter, not one path");
    return;
  }
  const Art& path = *art.front();
  if (!path.closed) problems->push_back("the polygon is not closed");
  const std::vector<RealPoint> expected = ExpectedCorners(session, record.corners, record.size);
  ExpectNumber(problems, "the polygon's segments", static_cast<long long>(expected.size()),
               static_cast<long long>(path.segments.size()));
  // Stops at the shorter of the two lists; a difference in length has already been reported by the
  // count above.
  for (std::size_t i = 0; i < expected.size() && i < path.segments.size(); ++i) {
    const SegmentRecord& segment = path.segments[i];
    const std::string which = "corner " + std::to_string(i + 1);
    Expect(problems, which, PointText(expected[i]), PointText(segment.anchor));
    // The handles are compared with the anchor the module wrote, not with the expected corner, so
    // a misplaced corner whose handles moved with it is reported once.
    Expect(problems, which + "'s handles", PointText(segment.anchor) + " " + PointText(segment.anchor),
           PointText(segment.in) + " " + PointText(segment.out));
    ExpectNumber(problems, which + "'s corner flag", 1, segment.corner);
  }
  const std::vector<const HostCall*> draws = CallsOf(session.messageCalls, SERVED_ENTRY(RandomSuite, nextFloat));
  // ExpectedCorners gives fewer points when draws run short, so the number of draws is compared
  // with the record itself: 5 corners need 10.
  ExpectNumber(problems, "the random numbers drawn", 2LL * record.corners, static_cast<long long>(draws.size()));
  const std::vector<const HostCall*> products = CallsOf(session.messageCalls, SERVED_ENTRY(RealMathSuite, multiply));
  // The second factor has to be the size in every product, so a call with the factors the other
  // way round is reported even though its result is the same.
  for (std::size_t i = 0; i < products.size(); ++i) {
    Expect(problems, "the second factor of product " + std::to_string(i + 1) + " (the size)", Shown(double{static_cast<float>(record.size)}),
           Argument(*products[i], 1));
  }
  const std::vector<const HostCall*> set = CallsOf(session.messageCalls, SERVED_ENTRY(PathSuite, setPathSegments));
  // The path is written one segment at a time from the start: the first call must show "0, 1", the
  // second "1, 1" and so on.
  for (std::size_t i = 0; i < set.size(); ++i) {
    Expect(problems, "the index and count of segment call " + std::to_string(i + 1), std::to_string(i) + ", 1",
           Argument(*set[i], 1) + ", " + Argument(*set[i], 2));
  }
  ExpectEveryArgument(problems, session.messageCalls, SERVED_ENTRY(PathSuite, setPathClosed), "the closed flag", 1, "1");
}

void CheckRecordMode(Session& session, Problems* problems) {
  const facts::FilterRecord record = *facts::RecordIn(session.parameters);
  const std::vector<RecordedEvent>& recorded = session.host->actions().recorded;
  if (recorded.size() != 1) {
    problems->push_back(std::to_string(recorded.size()) + " events recorded for one run while recording, not 1");
    return;
  }
  const RecordedEvent& event = recorded.front();
  ExpectText(problems, "the recorded action", facts::kActionName, event.action);
  ExpectNumber(problems, "the record mode", facts::kRecordMode, event.mode);
  // Writes each value as its four-character key and its number, the key's highest byte first:
  // 0x61626364 becomes 'abcd'. Both sides go through it, so a swapped order or a wrong key shows
  // as a difference in the text.
  auto text = [](const std::vector<ActionValue>& values) {
    std::string joined;
    for (const ActionValue& value : values) {
      const char code[5] = {static_cast<char>(value.key >> 24), static_cast<char>(value.key >> 16),
                            static_cast<char>(value.key >> 8), static_cast<char>(value.key), 0};
      joined += (joined.empty() ? "'" : ", '") + std::string(code) + "' " + std::to_string(value.integer);
    }
    return joined;
  };
  Expect(problems, "the recorded values, in the order set",
         text({ActionValue{facts::kCornersParameter, facts::kIntegerType, record.corners},
               ActionValue{facts::kSizeParameter, facts::kIntegerType, record.size}}),
         text(event.values));
}

// ---- The line tool ----

void CheckArtQuery(Session& session, Problems* problems) {
  // A wrong number of queries is reported, yet the first is still examined; only an empty list
  // ends the check.
  const std::vector<ArtQuery>& queries = session.host->last_art_queries();
  ExpectNumber(problems, "the number of queries", 1, static_cast<long long>(queries.size()));
  if (queries.empty()) return;
  ExpectNumber(problems, "the query's art type", facts::kQueryArtType, queries.front().artType);
  ExpectNumber(problems, "the query's mask", facts::kSelectedMask, queries.front().mask);
  ExpectNumber(problems, "the query's value", facts::kSelectedValue, queries.front().value);
}

// Only a click that finds no selected path makes one, and marking it lets the later clicks find
// it. So a whole session must show exactly one marking, however many clicks it has.
void CheckNewSelectedPath(Session& session, Problems* problems) {
  CheckNewArt(session.messageCalls, problems);
  const std::vector<const HostCall*> marked = CallsOf(session.messageCalls, SERVED_ENTRY(ArtSuite, setArtUserAttr));
  ExpectNumber(problems, "the paths marked selected", 1, static_cast<long long>(marked.size()));
  for (const HostCall* call : marked) {
    Expect(problems, "the mask and value marking the new path", std::to_string(facts::kSelectedMask) + ", " +
           std::to_string(facts::kSelectedValue), Argument(*call, 1) + ", " + Argument(*call, 2));
  }
}

void CheckClickedPoints(Session& session, Problems* problems) {
  const std::vector<Art*> art = session.host->document().AllArt();
  const std::size_t clicks = sizeof kSessionClicks / sizeof kSessionClicks[0];
  if (art.size() != 1) {
    problems->push_back(std::to_string(art.size()) + " art objects after " + std::to_string(clicks) + " clicks, not 1 path");
    return;
  }
  const Art& path = *art.front();
  ExpectNumber(problems, "the path's segments", static_cast<long long>(clicks), static_cast<long long>(path.segments.size()));
  for (std::size_t i = 0; i < clicks && i < path.segments.size(); ++i) {
    const SegmentRecord& segment = path.segments[i];
    const std::string which = "point " + std::to_string(i + 1);
    // The click is expected three times over, since a corner point has its anchor and both handles
    // in the same place.
    Expect(problems, which + ", its anchor and handles",
           PointText(kSessionClicks[i]) + " " + PointText(kSessionClicks[i]) + " " + PointText(kSessionClicks[i]),
           PointText(segment.anchor) + " " + PointText(segment.in) + " " + PointText(segment.out));
    ExpectNumber(problems, which + "'s corner flag", 1, segment.corner);
  }
  const std::vector<const HostCall*> set = CallsOf(session.messageCalls, SERVED_ENTRY(PathSuite, setPathSegments));
  // Each click appends at the number of segments already there, so the third click must show "2,
  // 1". A wrong index here tells a misplaced write from a wrong coordinate.
  for (std::size_t i = 0; i < set.size(); ++i) {
    Expect(problems, "the index and count of click " + std::to_string(i + 1), std::to_string(i) + ", 1",
           Argument(*set[i], 1) + ", " + Argument(*set[i], 2));
  }
}

}  // namespace arguments
}  // namespace validator
