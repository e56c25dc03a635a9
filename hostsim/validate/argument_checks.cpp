/*
 * Checks what a module passed to its host, call by call and in the records the host kept, against
 * the expected values in `facts`. RunArgumentChecks walks the session kinds, makes one run for a
 * kind that has a selected check, and hands that run to the table's checks for it in turn. A check
 * reads the run's logged calls through CallsOf and Argument, or the host's state, and adds a
 * sentence to its list of problems for a difference, mostly through Expect and its wrappers. The
 * list then goes to the case log.
 */
#include "hostsim/validate/argument_checks.h"

#include <cstring>
#include <sstream>

#include "hostsim/host_state.h"
#include "hostsim/menus.h"
#include "hostsim/validate/argument_sessions.h"
#include "hostsim/validate/interface_facts.h"

namespace hostsim {

namespace {

using Problems = std::vector<std::string>;

// ---- How values are compared and shown ----

std::string Shown(const std::string& text) { return text; }
std::string Shown(long long value) { return std::to_string(value); }
std::string Shown(double value) {
  // The stream's default format gives six significant digits. CheckFlatness and CheckLongestRun
  // compare this text with a logged argument, so the two formats have to agree. PointText uses it
  // too: coordinates 123.45678 and 123.45681 both read 123.457 and count as equal.
  std::ostringstream text;
  text << value;
  return text.str();
}

// "<what>: expected <expected>, seen <seen>" when they differ.
template <typename Value>
void Expect(Problems* problems, const std::string& what, const Value& expected, const Value& seen) {
  if (expected == seen) return;
  problems->push_back(what + ": expected " + Shown(expected) + ", seen " + Shown(seen));
}

// The quotes go on both sides, so they do not affect the comparison, but they make an empty text
// or a trailing blank visible in the message.
void ExpectText(Problems* problems, const std::string& what, const std::string& expected, const std::string& seen) {
  Expect(problems, what, std::string("\"") + expected + "\"", std::string("\"") + seen + "\"");
}

// Taking long long lets callers mix integer types; the template alone needs both sides to have the
// same type.
void ExpectNumber(Problems* problems, const std::string& what, long long expected, long long seen) {
  Expect(problems, what, expected, seen);
}

// Gives the form in which the checks expect text arguments in the log, quotes included. Nothing
// inside the text is escaped.
std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

// A pointer as the call log writes it.
std::string PointerText(long long value) {
  // How a stream writes a pointer depends on the standard library, so this text can only be
  // matched with one written the same way in the same build.
  std::ostringstream text;
  text << reinterpret_cast<const void*>(static_cast<std::intptr_t>(value));
  return text.str();
}

// The pointers lead into `calls` and keep its order; they hold only as long as that vector is
// neither changed nor destroyed. Calls are picked by suite and entry number, not by their logged
// name.
std::vector<const HostCall*> CallsOf(const std::vector<HostCall>& calls, const char* suite, int entry) {
  std::vector<const HostCall*> found;
  for (const HostCall& call : calls) {
    if (call.suite == suite && call.entry == entry) found.push_back(&call);
  }
  return found;
}

// The argument at `index` of a call, "" when it has fewer.
std::string Argument(const HostCall& call, std::size_t index) {
  const std::vector<std::string> arguments = ArgumentsOf(call);
  return index < arguments.size() ? arguments[index] : "";
}

// Messages count from 1, so index 0 reads "call 1".
std::string Nth(std::size_t index) { return "call " + std::to_string(index + 1); }

// Every call of the entry has this argument; none at all is a problem too.
void ExpectEveryArgument(Problems* problems, const std::vector<HostCall>& calls, const char* suite, int entry,
                         const char* role, std::size_t index, const std::string& expected) {
  const std::vector<const HostCall*> found = CallsOf(calls, suite, entry);
  if (found.empty()) problems->push_back(std::string("no call of ") + suite + "#" + std::to_string(entry) + " to look at");
  // Each wrong call adds its own problem: when the second and third of three calls differ, the
  // messages name "call 2" and "call 3".
  for (std::size_t i = 0; i < found.size(); ++i) {
    Expect(problems, std::string(role) + " of " + found[i]->name + ", " + Nth(i), expected, Argument(*found[i], index));
  }
}

// ---- Startup ----

void CheckSuiteTable(Session& session, Problems* problems) {
  const std::vector<HostCall>& calls = session.startupCalls;
  const std::size_t rows = sizeof facts::kSuiteTable / sizeof facts::kSuiteTable[0];
  // With fewer than two calls per row the acquisitions and releases would overlap, and with fewer
  // calls than rows the unsigned index of the releases below would wrap around.
  if (calls.size() < 2 * rows) {
    problems->push_back("Startup made " + std::to_string(calls.size()) + " calls, fewer than the table's acquisitions and releases");
    return;
  }
  for (std::size_t row = 0; row < rows; ++row) {
    const facts::SuiteRow& expected = facts::kSuiteTable[row];
    const std::string wanted = Quoted(expected.name) + ", " + std::to_string(expected.version);
    // The table is matched with both ends of the startup calls, in the same row order each time,
    // so releases are not expected in reverse. With 3 rows and 20 calls, the first row goes with
    // calls 1 and 18 and the last with calls 3 and 20. What happens in between is left to the
    // other startup checks.
    const HostCall& acquired = calls[row];
    const HostCall& released = calls[calls.size() - rows + row];
    // An acquisition is compared by its name and first two arguments, a release by its whole
    // argument text, so an extra argument on a release is a difference.
    Expect(problems, "acquisition " + std::to_string(row + 1) + " of the frame",
           "acquireSuite(" + wanted + ")", acquired.name + "(" + Argument(acquired, 0) + ", " + Argument(acquired, 1) + ")");
    Expect(problems, "release " + std::to_string(row + 1) + " of the frame", "releaseSuite(" + wanted + ")",
           released.name + "(" + released.args + ")");
  }
}

const MenuItem* ItemIn(Host& host, const char* group, const char* text) { return host.menus().FindItem(group, text); }

void CheckExportItem(Session& session, Problems* problems) {
  Host& host = *session.host;
  const MenuItem* item = ItemIn(host, facts::kExportGroup, facts::kExportItem);
  if (item == nullptr) {
    problems->push_back(std::string("no item \"") + facts::kExportItem + "\" in \"" + facts::kExportGroup + "\"");
    return;
  }
  ExpectNumber(problems, "the options of \"To Grifonet...\"", facts::kItemOptions, item->options);
  // The host's item does not tell what was passed for the name and for the returned item, so these
  // two come from the log, where a null is written as the bare word null. The entry can add items
  // to other groups too, so calls are first sorted by their group argument.
  for (const HostCall* call : CallsOf(session.startupCalls, kMenuSuiteName, 0)) {
    if (Argument(*call, 2) != Quoted(facts::kExportGroup)) continue;
    Expect(problems, "the name argument of the \"To Grifonet...\" item", std::string("null"), Argument(*call, 1));
    Expect(problems, "the item argument of the \"To Grifonet...\" item (not wanted back)", std::string("null"),
           Argument(*call, 5));
  }
}

void CheckAboutItem(Session& session, Problems* problems) {
  Host& host = *session.host;
  // The three lookups follow the menu downwards: the item that carries the submenu, the submenu's
  // group, and the item in that group. All three must be found before the comparisons, which read
  // through each pointer.
  const MenuItem* parent = ItemIn(host, facts::kAboutGroupParent, facts::kAboutGroupText);
  const MenuGroup* group = host.menus().FindGroup(facts::kAboutGroup);
  const MenuItem* item = ItemIn(host, facts::kAboutGroup, facts::kAboutItem);
  if (parent == nullptr || group == nullptr || item == nullptr) {
    problems->push_back(std::string("no item \"") + facts::kAboutItem + "\" in a group \"" + facts::kAboutGroup +
                        "\" under \"" + facts::kAboutGroupText + "\" in \"" + facts::kAboutGroupParent + "\"");
    return;
  }
  ExpectNumber(problems, "the options of \"About SDK Plug-ins\"", facts::kItemOptions, parent->options);
  ExpectNumber(problems, "the options of the submenu group", facts::kAboutSubmenuOptions, group->options);
  ExpectNumber(problems, "the options of \"Tutorial...\"", facts::kItemOptions, item->options);
  // Compares addresses: another item with the same text would not do.
  if (group->parentItem != parent) problems->push_back("the submenu group hangs from another item than \"About SDK Plug-ins\"");
}

void CheckTextEncoding(Session& session, Problems* problems) {
  for (const HostCall* call : CallsOf(session.startupCalls, kUnicodeStringSuiteName, 0)) {
    // The logged text carries its two quotes, which do not belong to the byte length: for "abc"
    // the argument has 5 characters and 3 is expected. The guard keeps a missing argument, which
    // comes back empty, from wrapping around below zero.
    const std::string text = Argument(*call, 1);
    const std::size_t length = text.size() >= 2 ? text.size() - 2 : 0;
    Expect(problems, "the encoding of " + text, std::to_string(facts::kTextEncoding), Argument(*call, 3));
    Expect(problems, "the byte length of " + text, std::to_string(length), Argument(*call, 2));
  }
}

void CheckFilterRegistration(Session& session, Problems* problems) {
  const std::deque<HostFilter>& filters = session.host->state().filters.registered;
  // Exactly one registration is wanted. None would leave front() without an element, and a second
  // one is a problem even when it equals the first, so the count alone is reported in both cases.
  if (filters.size() != 1) {
    problems->push_back(std::to_string(filters.size()) + " filters registered, not 1");
    return;
  }
  const HostFilter& filter = filters.front();
  ExpectText(problems, "the filter's name", facts::kFilterName, filter.name);
  ExpectText(problems, "the filter's category", facts::kFilterCategory, filter.category);
  ExpectText(problems, "the filter's title", facts::kFilterTitle, filter.title);
  ExpectNumber(problems, "the filter's options", facts::kFilterOptions, filter.options);
}

// Turning a list into one text lets Expect compare count, order and values at once and show both
// lists: {1, 0, 2} becomes "1, 0, 2", and an empty list becomes an empty text.
std::string Joined(const std::vector<int32_t>& values) {
  std::string text;
  for (int32_t value : values) text += (text.empty() ? "" : ", ") + std::to_string(value);
  return text;
}

void CheckFilterMenuUpdate(Session& session, Problems* problems) {
  const std::deque<HostFilter>& filters = session.host->state().filters.registered;
  // The order of these tests matters: front() needs a filter, and the flag can only be read
  // through a menu item that is not null.
  if (filters.empty() || filters.front().menuItem == nullptr || !filters.front().menuItem->updatedAutomatically) {
    problems->push_back("the filter's menu item was not handed to updateMenuItemAutomatically");
    return;
  }
  const std::vector<int32_t> expected(std::begin(facts::kFilterMenuUpdate), std::end(facts::kFilterMenuUpdate));
  Expect(problems, "the values of the filter menu item's update", Joined(expected), Joined(filters.front().menuItem->updateValues));
}

void CheckIconRequest(Session& session, Problems* problems) {
  const std::deque<HostIcon>& icons = session.host->state().tools.icons;
  // The comparisons below speak of one request, so any other count is reported by itself.
  if (icons.size() != 1) {
    problems->push_back(std::to_string(icons.size()) + " icons asked for, not 1");
    return;
  }
  ExpectNumber(problems, "the icon id asked for", facts::kToolIconId, icons.front().requestedId);
  ExpectNumber(problems, "the options of the icon request", facts::kToolIconOptions, icons.front().options);
  if (icons.front().owner != session.host->plugin_ref()) problems->push_back("the icon was asked for with another plug-in reference");
}

void CheckToolRecord(Session& session, Problems* problems) {
  const ToolHostState& tools = session.host->state().tools;
  if (tools.tools.size() != 1) {
    problems->push_back(std::to_string(tools.tools.size()) + " tools added, not 1");
    return;
  }
  const HostTool& tool = tools.tools.front();
  ExpectText(problems, "the tool's name", facts::kToolName, tool.name);
  ExpectText(problems, "the tool's title", facts::kToolName, tool.title);
  ExpectText(problems, "the tool's tooltip", facts::kToolName, tool.tooltip);
  ExpectNumber(problems, "the tool's options", facts::kToolOptions, tool.options);
  ExpectNumber(problems, "the tool's first tool reference", facts::kToolReference, tool.firstToolRef);
  ExpectNumber(problems, "the tool's second tool reference", facts::kToolReference, tool.secondToolRef);
  // An icon reference is the address of the host's own record, so the tool has to hold the address
  // of the first one. The records are in a deque, whose elements stay where they are when more are
  // added at its ends.
  if (tools.icons.empty() || tool.icon != reinterpret_cast<IconRef>(const_cast<HostIcon*>(&tools.icons.front()))) {
    problems->push_back("the tool's icon is not the one the icon request gave");
  }
}

void CheckActionRegistration(Session& session, Problems* problems) {
  const ActionHost& actions = session.host->state().filters.actions;
  const RegisteredAction* action = actions.FindAction(facts::kActionName);
  if (action == nullptr) {
    problems->push_back(std::string("no action \"") + facts::kActionName + "\" registered");
    return;
  }
  ExpectText(problems, "the action's title", facts::kActionTitle, action->title);
  ExpectNumber(problems, "the action's version", facts::kActionVersion, action->version);
  ExpectNumber(problems, "the action's flags", facts::kActionFlags, action->flags);
  if (action->reserved != nullptr) problems->push_back("the action's reserved argument is not null");
  if (action->userData != nullptr) problems->push_back("the action's user data is not null");
  if (action->owner != session.host->plugin_ref()) problems->push_back("the action names another plug-in");
  struct Key {
    FourCC key;
    const char* label;
  };
  const Key expected[] = {{facts::kCornersParameter, facts::kCornersLabel}, {facts::kSizeParameter, facts::kSizeLabel}};
  // A wrong count is reported without ending the check, so the keys that are there still get
  // compared: with one key, key 1 is checked; with three, the first two are, because `expected`
  // has two rows.
  ExpectNumber(problems, "the number of the action's keys", 2, static_cast<long long>(action->keys.size()));
  for (std::size_t i = 0; i < action->keys.size() && i < 2; ++i) {
    const ParamKey& key = action->keys[i];
    const std::string which = "key " + std::to_string(i + 1);
    // Codes appear in this message as plain numbers: a key of the letters abcd, 0x61626364, reads
    // 1633837924.
    ExpectNumber(problems, which + "'s code", expected[i].key, key.key);
    ExpectText(problems, which + "'s label", expected[i].label, key.label);
    ExpectNumber(problems, which + "'s type", facts::kIntegerType, key.type);
    ExpectNumber(problems, which + "'s flag", facts::kParamKeyFlag, key.flag);
  }
}

// ---- The export ----

void CheckFlatness(Session& session, Problems* problems) {
  // The flatness is argument 5 and the longest run, in the next check, argument 4 of the same
  // entry, counted from 0. The cast selects the stream format of Shown, which writes a half as
  // 0.5, whatever type the constant has.
  ExpectEveryArgument(problems, session.messageCalls, kPathConstructionSuiteName, 0, "the flatness", 5,
                      Shown(static_cast<double>(facts::kFlatness)));
}

void CheckLongestRun(Session& session, Problems* problems) {
  ExpectEveryArgument(problems, session.messageCalls, kPathConstructionSuiteName, 0, "the longest run", 4,
                      Shown(static_cast<double>(facts::kLongestRun)));
}

void CheckFirstArt(Session& session, Problems* problems) {
  // Every call of this entry must pass null for the layer, and at least one call must have been
  // made.
  ExpectEveryArgument(problems, session.messageCalls, kArtSuiteName, 4, "the layer", 0, "null");
}

// ---- The filter ----

void CheckDialogCall(Session& session, Problems* problems) {
  const std::vector<const HostCall*> modal = CallsOf(session.messageCalls, kAdmDialogSuiteName, 1);
  // The arguments are read from a single call, so none or several modal dialogs end the check with
  // their count.
  if (modal.size() != 1) {
    problems->push_back(std::to_string(modal.size()) + " modal dialogs for one \"AI Get Parameters\", not 1");
    return;
  }
  const HostCall& call = *modal.front();
  Expect(problems, "the dialog's name", Quoted(facts::kDialogName), Argument(call, 1));
  Expect(problems, "the dialog's resource", std::to_string(facts::kDialogId), Argument(call, 2));
  // `parameters` is a handle, a pointer to the pointer to the record. The dialog is expected to
  // receive the handle itself, so its value is put into the log's pointer form and is not
  // followed.
  Expect(problems, "the dialog's style", std::to_string(facts::kDialogStyle), Argument(call, 3));
  Expect(problems, "the dialog's user value (the parameters handle)",
         PointerText(reinterpret_cast<std::intptr_t>(session.parameters)), Argument(call, 5));
  Expect(problems, "the dialog's options", std::to_string(facts::kDialogOptions), Argument(call, 6));
}

// The item behind each pointer the dialog's getItem calls gave.
std::string ItemName(Session& session, const std::string& pointer) {
  // The log knows an item only by its address, while the expected settings name it by number. The
  // getItem calls join the two: their result is the address and their argument 1 the number. An
  // address that none of them returned gives a text equal to no expected setting, so it surfaces
  // as a difference.
  for (const HostCall* call : CallsOf(session.messageCalls, kAdmDialogSuiteName, 78)) {
    if (PointerText(call->result) == pointer) return "item " + Argument(*call, 1);
  }
  return "an item no getItem gave (" + pointer + ")";
}

// "item 4 entry 88 with 0" for each call of the entries that set an item up.
std::vector<std::string> ItemSettings(Session& session) {
  std::vector<std::string> settings;
  for (const HostCall& call : session.messageCalls) {
    if (call.suite != kAdmItemSuiteName) continue;
    // Only these entries reach the list, in call order. A setting that CheckDialogItems is to
    // expect must have its entry number here, or it would be reported as missing even though the
    // call was made.
    if (call.entry != 37 && call.entry != 83 && call.entry != 88 && call.entry != 100 && call.entry != 104 &&
        call.entry != 94) {
      continue;
    }
    // A call with no argument after the item gives just the item and the name, as in "item 4
    // entry83"; that is why two of the expected settings have no value.
    std::string setting = ItemName(session, Argument(call, 0)) + " " + call.name;
    const std::string value = Argument(call, 1);
    if (!value.empty()) setting += " " + value;
    settings.push_back(setting);
  }
  return settings;
}

void CheckDialogItems(Session& session, Problems* problems) {
  const std::string corners = "item " + std::to_string(facts::kCornersItem);
  const std::string size = "item " + std::to_string(facts::kSizeItem);
  // The order is part of the expectation: all four settings of the corners field, then the four of
  // the size field, then entry37 on both and entry83 on both, twelve in all.
  const std::vector<std::string> expected = {
      corners + " entry88 0", corners + " setMinIntValue " + std::to_string(facts::kCornersMinimum),
      corners + " setMaxIntValue " + std::to_string(facts::kCornersMaximum),
      corners + " setIntValue " + std::to_string(facts::kDefaultCorners), size + " entry88 1",
      size + " setMinIntValue " + std::to_string(facts::kSizeMinimum),
      size + " setMaxIntValue " + std::to_string(facts::kSizeMaximum),
      size + " setIntValue " + std::to_string(facts::kDefaultSize), corners + " entry37 1", size + " entry37 1",
      corners + " entry83", size + " entry83"};
  const std::vector<std::string> seen = ItemSettings(session);
  // Running to the longer list reports a missing setting as seen "none" and an extra one as
  // expected "none". The lists are compared by position, so one call left out moves the rest:
  // without the third setting, 3 to 11 each differ and 12 is seen as "none".
  for (std::size_t i = 0; i < expected.size() || i < seen.size(); ++i) {
    Expect(problems, "the dialog's setting " + std::to_string(i + 1), i < expected.size() ? expected[i] : std::string("none"),
           i < seen.size() ? seen[i] : std::string("none"));
  }
  const std::vector<const HostCall*> notify = CallsOf(session.messageCalls, kAdmItemSuiteName, 10);
  // The count is tested first, so front() is read only when there is exactly one call.
  if (notify.size() != 1 || ItemName(session, Argument(*notify.front(), 0)) != "item " + std::to_string(facts::kOkItem)) {
    problems->push_back("the OK procedure is not installed once, on item 1");
  }
}

void CheckDialogBounds(Session& session, Problems* problems) {
  const std::vector<ShownDialog>& shown = session.host->state().filters.dialogs.shown;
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
  // CheckDialogItems judges the calls; this judges the fields of the first dialog shown, as the
  // host held them. A field that is absent is reported and the other is still compared.
  for (const Field& field : fields) {
    const FieldState* state = nullptr;
    // The search goes on to the end, so if an id occurs twice the later field is the one compared.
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

// Used for the filter and for the line tool, which are held to the same type and placement and a
// null reference. The three arguments are joined, so a wrong call gives one problem that shows
// them all.
void CheckNewArt(const std::vector<HostCall>& calls, Problems* problems) {
  const std::string expected = std::to_string(facts::kNewArtType) + ", " + std::to_string(facts::kNewArtPlacement) + ", null";
  const std::vector<const HostCall*> made = CallsOf(calls, kArtSuiteName, 0);
  if (made.empty()) problems->push_back("no new art was made");
  for (const HostCall* call : made) {
    Expect(problems, "the type, placement and reference of the new art", expected,
           Argument(*call, 0) + ", " + Argument(*call, 1) + ", " + Argument(*call, 2));
  }
}

void CheckFilterNewPath(Session& session, Problems* problems) {
  CheckNewArt(session.messageCalls, problems);
  ExpectEveryArgument(problems, session.messageCalls, kDocumentViewSuiteName, 1, "the view", 0, "null");
}

// What the drawing must be from the host's numbers: corner i at the centre plus (u - 0.5)
// times the size on each axis, the horizontal number drawn first.
std::vector<RealPoint> ExpectedCorners(const Session& session, int32_t corners, int32_t size) {
  std::vector<RealPoint> points;
  // Corner i takes draws 2i and 2i + 1, and stops where a pair is incomplete: with 3 draws and 2
  // corners only the first corner results, and CheckPolygon then reports the segment count if the
  // path has more.
  for (int32_t i = 0; i < corners && static_cast<std::size_t>(2 * i + 1) < session.draws.size(); ++i) {
    // A draw of 0.75 with size 100 gives 0.25, then 25, so the corner lies 25 beyond the centre on
    // that axis. The differences and sums are formed in double and rounded to float, the products
    // are formed from floats; rounding at other steps could change the last digits that are
    // compared.
    const float dx = static_cast<float>(static_cast<double>(session.draws[2 * i]) - 0.5);
    const float dy = static_cast<float>(static_cast<double>(session.draws[2 * i + 1]) - 0.5);
    const float px = dx * static_cast<float>(size), py = dy * static_cast<float>(size);
    points.push_back(RealPoint{static_cast<float>(static_cast<double>(px) + kSessionViewCentre.x),
                               static_cast<float>(static_cast<double>(py) + kSessionViewCentre.y)});
  }
  return points;
}

std::string PointText(const RealPoint& point) { return "(" + Shown(double{point.x}) + ", " + Shown(double{point.y}) + ")"; }

void CheckPolygon(Session& session, Problems* problems) {
  // Corners and size are read from the record after the run, so the expected polygon follows the
  // values the filter's parameters held then.
  const FilterParameters record = **session.parameters;
  const std::vector<Art*> art = session.host->document().AllArt();
  if (art.size() != 1 || art.front()->type != kPathArt) {
    problems->push_back(std::to_string(art.size()) + " art objects after one run of the filter, not one path");
    return;
  }
  const Art& path = *art.front();
  if (!path.closed) problems->push_back("the polygon is not closed");
  const std::vector<RealPoint> expected = ExpectedCorners(session, record.corners, record.size);
  // The expected count comes from the numbers actually drawn, while the count of draws itself is
  // held against the record further down.
  ExpectNumber(problems, "the polygon's segments", static_cast<long long>(expected.size()),
               static_cast<long long>(path.segments.size()));
  for (std::size_t i = 0; i < expected.size() && i < path.segments.size(); ++i) {
    const SegmentRecord& segment = path.segments[i];
    const std::string which = "corner " + std::to_string(i + 1);
    // The handles are compared with the segment's own anchor, not with the expected corner, so a
    // misplaced corner is reported once and its handles only when they lie off that anchor.
    Expect(problems, which, PointText(expected[i]), PointText(segment.anchor));
    Expect(problems, which + "'s handles", PointText(segment.anchor) + " " + PointText(segment.anchor),
           PointText(segment.in) + " " + PointText(segment.out));
    ExpectNumber(problems, which + "'s corner flag", 1, segment.corner);
  }
  const std::vector<const HostCall*> draws = CallsOf(session.messageCalls, kRandomSuiteName, 0);
  // Each corner takes two numbers, so 5 corners need exactly 10 calls.
  ExpectNumber(problems, "the random numbers drawn", 2LL * record.corners, static_cast<long long>(draws.size()));
  const std::vector<const HostCall*> products = CallsOf(session.messageCalls, kRealMathSuiteName, 1);
  for (std::size_t i = 0; i < products.size(); ++i) {
    // The size is taken through float before it is shown, to give the text of a float factor; the
    // braces admit only a conversion to double that loses nothing.
    Expect(problems, "the second factor of product " + std::to_string(i + 1) + " (the size)", Shown(double{static_cast<float>(record.size)}),
           Argument(*products[i], 1));
  }
  const std::vector<const HostCall*> set = CallsOf(session.messageCalls, kPathSuiteName, 3);
  // Segments must be set one at a time and in order: the first call has index and count "0, 1",
  // the third "2, 1".
  for (std::size_t i = 0; i < set.size(); ++i) {
    Expect(problems, "the index and count of segment call " + std::to_string(i + 1), std::to_string(i) + ", 1",
           Argument(*set[i], 1) + ", " + Argument(*set[i], 2));
  }
  ExpectEveryArgument(problems, session.messageCalls, kPathSuiteName, 7, "the closed flag", 1, "1");
}

void CheckRecordMode(Session& session, Problems* problems) {
  const FilterParameters record = **session.parameters;
  const std::vector<RecordedEvent>& recorded = session.host->state().filters.actions.recorded;
  // One run must leave one event. None would give nothing to read, and a second would mean that
  // the run was recorded twice.
  if (recorded.size() != 1) {
    problems->push_back(std::to_string(recorded.size()) + " events recorded for one run while recording, not 1");
    return;
  }
  const RecordedEvent& event = recorded.front();
  ExpectText(problems, "the recorded action", facts::kActionName, event.action);
  ExpectNumber(problems, "the record mode", facts::kRecordMode, event.mode);
  auto text = [](const std::vector<ActionValue>& values) {
    std::string joined;
    for (const ActionValue& value : values) {
      // A key keeps its four characters from the high byte down, so 0x61626364 gives "abcd"; the
      // closing 0 ends the string. Expected and recorded values both go through this lambda, which
      // makes their order count: corners first, then size.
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
  const std::vector<ArtQuery>& queries = session.host->state().tools.last_queries;
  ExpectNumber(problems, "the number of queries", 1, static_cast<long long>(queries.size()));
  // With no query the count above has already said so. With several, the first is still compared.
  if (queries.empty()) return;
  ExpectNumber(problems, "the query's art type", facts::kQueryArtType, queries.front().artType);
  ExpectNumber(problems, "the query's mask", facts::kSelectedMask, queries.front().mask);
  ExpectNumber(problems, "the query's value", facts::kSelectedValue, queries.front().value);
}

void CheckNewSelectedPath(Session& session, Problems* problems) {
  CheckNewArt(session.messageCalls, problems);
  // The mask and value are the ones CheckArtQuery expects in the query for selected art, so the
  // new path is marked with the same bits that the query looks for.
  const std::vector<const HostCall*> marked = CallsOf(session.messageCalls, kArtSuiteName, 8);
  ExpectNumber(problems, "the paths marked selected", 1, static_cast<long long>(marked.size()));
  for (const HostCall* call : marked) {
    Expect(problems, "the mask and value marking the new path", std::to_string(facts::kSelectedMask) + ", " +
           std::to_string(facts::kSelectedValue), Argument(*call, 1) + ", " + Argument(*call, 2));
  }
}

void CheckClickedPoints(Session& session, Problems* problems) {
  const std::vector<Art*> art = session.host->document().AllArt();
  const std::size_t clicks = sizeof kSessionClicks / sizeof kSessionClicks[0];
  // All clicks must extend a single path; a click that began a path of its own shows up in this
  // count.
  if (art.size() != 1) {
    problems->push_back(std::to_string(art.size()) + " art objects after " + std::to_string(clicks) + " clicks, not 1 path");
    return;
  }
  const Art& path = *art.front();
  ExpectNumber(problems, "the path's segments", static_cast<long long>(clicks), static_cast<long long>(path.segments.size()));
  for (std::size_t i = 0; i < clicks && i < path.segments.size(); ++i) {
    const SegmentRecord& segment = path.segments[i];
    const std::string which = "point " + std::to_string(i + 1);
    // A clicked point has no curve, so the anchor and both handles must lie on the click itself.
    // They are compared as one text, which shows all three when one is off.
    Expect(problems, which + ", its anchor and handles",
           PointText(kSessionClicks[i]) + " " + PointText(kSessionClicks[i]) + " " + PointText(kSessionClicks[i]),
           PointText(segment.anchor) + " " + PointText(segment.in) + " " + PointText(segment.out));
    ExpectNumber(problems, which + "'s corner flag", 1, segment.corner);
  }
  const std::vector<const HostCall*> set = CallsOf(session.messageCalls, kPathSuiteName, 3);
  // Each click adds one segment at the next index, so the third click is expected as "2, 1".
  for (std::size_t i = 0; i < set.size(); ++i) {
    Expect(problems, "the index and count of click " + std::to_string(i + 1), std::to_string(i) + ", 1",
           Argument(*set[i], 1) + ", " + Argument(*set[i], 2));
  }
}

// A row of the table: the case name used for selection and in the log, the run the check reads,
// and the function that adds its problems.
struct ArgumentCheck {
  const char* name;
  SessionKind session;
  void (*check)(Session& session, Problems* problems);
};

// Within one kind, the order of the rows is the order in which the checks run and are logged. A
// row with a new session kind also needs that kind in the list that RunArgumentChecks walks, or
// its check is never reached.
const ArgumentCheck kChecks[] = {
    {"arguments/suite-table", SessionKind::kStartup, CheckSuiteTable},
    {"arguments/export-item", SessionKind::kStartup, CheckExportItem},
    {"arguments/about-item", SessionKind::kStartup, CheckAboutItem},
    {"arguments/text-encoding", SessionKind::kStartup, CheckTextEncoding},
    {"arguments/filter-registration", SessionKind::kStartup, CheckFilterRegistration},
    {"arguments/filter-menu-update", SessionKind::kStartup, CheckFilterMenuUpdate},
    {"arguments/icon-id", SessionKind::kStartup, CheckIconRequest},
    {"arguments/tool-record", SessionKind::kStartup, CheckToolRecord},
    {"arguments/action-registration", SessionKind::kStartup, CheckActionRegistration},
    {"arguments/flatness", SessionKind::kExport, CheckFlatness},
    {"arguments/longest-run", SessionKind::kExport, CheckLongestRun},
    {"arguments/first-art", SessionKind::kExport, CheckFirstArt},
    {"arguments/dialog-call", SessionKind::kFilter, CheckDialogCall},
    {"arguments/dialog-items", SessionKind::kFilter, CheckDialogItems},
    {"arguments/dialog-bounds", SessionKind::kFilter, CheckDialogBounds},
    {"arguments/filter-new-path", SessionKind::kFilter, CheckFilterNewPath},
    {"arguments/polygon", SessionKind::kFilter, CheckPolygon},
    {"arguments/record-mode", SessionKind::kFilter, CheckRecordMode},
    {"arguments/art-query", SessionKind::kTool, CheckArtQuery},
    {"arguments/tool-new-path", SessionKind::kTool, CheckNewSelectedPath},
    {"arguments/clicked-points", SessionKind::kTool, CheckClickedPoints},
};

}  // namespace

void RunArgumentChecks(const std::string& modulePath, uint64_t seed, const std::string& onlyCase, CaseLog& log) {
  for (SessionKind kind : {SessionKind::kStartup, SessionKind::kExport, SessionKind::kFilter, SessionKind::kTool}) {
    bool wanted = false;
    // Looks ahead through the table so that a kind without a selected check makes no run at all.
    for (const ArgumentCheck& check : kChecks) wanted = wanted || (check.session == kind && CaseSelected(onlyCase, check.name));
    if (!wanted) continue;
    // One run serves all checks of its kind, passed by reference, so a check that changed it would
    // change what the later ones see.
    Session session = RunSession(kind, modulePath, seed);
    // A run that could not be made fails its first check; the others on it are skipped.
    std::string failedFirst;
    for (const ArgumentCheck& check : kChecks) {
      if (check.session != kind || !CaseSelected(onlyCase, check.name)) continue;
      // If the run is unusable and three of its checks are selected, the first is logged with the
      // reason, and the second and third are skipped with the first one's name. The name starts
      // empty for each kind, so one bad run does not affect the others.
      if (!session.unusable.empty() && !failedFirst.empty()) {
        log.Skip(check.name, seed, "the run it reads failed (" + failedFirst + ")");
        continue;
      }
      if (!session.unusable.empty()) {
        failedFirst = check.name;
        log.Begin(check.name, seed);
        log.End({"the run this check reads could not be made: " + session.unusable});
        continue;
      }
      log.Begin(check.name, seed);
      // Each check starts with an empty list, so problems are logged only under the case that
      // found them.
      Problems problems;
      check.check(session, &problems);
      log.End(problems);
    }
  }
}

}  // namespace hostsim
