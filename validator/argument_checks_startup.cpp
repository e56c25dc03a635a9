// The argument checks of Startup: the suite table, the menu items, the texts, the filter's
// registration, the icon request, the tool's record and the action's registration.
#include "hostsim/actions/action_host.h"
#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/menus.h"
#include "hostsim/core/tool_host_state.h"
#include "validator/argument_expect.h"
#include "validator/interface_facts.h"

namespace validator {

using namespace hostsim;

namespace arguments {

namespace {

// Null when the host has no such item; the checks below test for that before they read it.
const MenuItem* ItemIn(Host& host, const char* group, const char* text) { return host.menus().FindItem(group, text); }

// The separator goes in front of a value only when text is already there, so {1, 2, 3} gives "1,
// 2, 3" and an empty list gives "".
std::string Joined(const std::vector<int32_t>& values) {
  std::string text;
  for (int32_t value : values) text += (text.empty() ? "" : ", ") + std::to_string(value);
  return text;
}

}  // namespace

// Fixes both the place and the order of the suite calls: the first calls of Startup must acquire
// the table's rows from top to bottom, and the last ones must release them in that same order, not
// reversed. Calls between the two blocks are not looked at here.
void CheckSuiteTable(Session& session, Problems* problems) {
  const std::vector<HostCall>& calls = session.startupCalls;
  const std::size_t rows = sizeof facts::kSuiteTable / sizeof facts::kSuiteTable[0];
  // Both index expressions in the loop rely on this. With fewer calls the two blocks would
  // overlap, and with fewer calls than rows the unsigned subtraction would wrap round and read
  // outside the list.
  if (calls.size() < 2 * rows) {
    problems->push_back("Startup made " + std::to_string(calls.size()) + " calls, fewer than the table's acquisitions and releases");
    return;
  }
  for (std::size_t row = 0; row < rows; ++row) {
    const facts::SuiteRow& expected = facts::kSuiteTable[row];
    const std::string wanted = Quoted(expected.name) + ", " + std::to_string(expected.version);
    const HostCall& acquired = calls[row];
    // The releases are counted from the end: with 10 calls and 3 rows, rows 0, 1 and 2 read calls
    // 7, 8 and 9.
    const HostCall& released = calls[calls.size() - rows + row];
    // Only the first two arguments, name and version, are compared for an acquisition. The release
    // below compares its whole argument text, so an argument too many shows there as a difference.
    Expect(problems, "acquisition " + std::to_string(row + 1) + " of the frame",
           "acquireSuite(" + wanted + ")", acquired.name + "(" + Argument(acquired, 0) + ", " + Argument(acquired, 1) + ")");
    Expect(problems, "release " + std::to_string(row + 1) + " of the frame", "releaseSuite(" + wanted + ")",
           released.name + "(" + released.args + ")");
  }
}

// Reads two sources: the options come from the item the host keeps in its menus, while the null
// arguments are looked up in the recorded calls of Startup.
void CheckExportItem(Session& session, Problems* problems) {
  Host& host = *session.host;
  const MenuItem* item = ItemIn(host, facts::kExportGroup, facts::kExportItem);
  if (item == nullptr) {
    problems->push_back(std::string("no item \"") + facts::kExportItem + "\" in \"" + facts::kExportGroup + "\"");
    return;
  }
  ExpectNumber(problems, "the options of \"To Grifonet...\"", facts::kItemOptions, item->options);
  for (const HostCall* call : CallsOf(session.startupCalls, SERVED_ENTRY(MenuSuite, addMenuItem))) {
    // Strings stand in the log with their quotes, so the group must be quoted before it is
    // compared. Items added to other groups are passed over.
    if (Argument(*call, 2) != Quoted(facts::kExportGroup)) continue;
    // The expected text is made a std::string because Expect takes both values as one template
    // type; a bare literal beside Argument's result would not compile.
    Expect(problems, "the name argument of the \"To Grifonet...\" item", std::string("null"), Argument(*call, 1));
    Expect(problems, "the item argument of the \"To Grifonet...\" item (not wanted back)", std::string("null"),
           Argument(*call, 5));
  }
}

// Follows the chain from the item in the parent group, through the submenu group, down to the item
// inside it. All three must exist before any options are read, and one message covers whichever is
// absent.
void CheckAboutItem(Session& session, Problems* problems) {
  Host& host = *session.host;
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
  // Compares addresses, so the group must hang from the very item found above; another item with
  // the same text and options would not do.
  if (group->parentItem != parent) problems->push_back("the submenu group hangs from another item than \"About SDK Plug-ins\"");
}

// Goes through each string that Startup initialized and holds the logged length against the text
// logged in the same call, so no list of expected strings is needed.
void CheckTextEncoding(Session& session, Problems* problems) {
  for (const HostCall* call : CallsOf(session.startupCalls, SERVED_ENTRY(UnicodeStringSuite, initialize))) {
    const std::string text = Argument(*call, 1);
    // The logged text carries two quotes that the module did not count: "Print" takes 7 characters
    // in the log and must have been passed with length 5. The test keeps a text shorter than two
    // characters from wrapping round to a huge length.
    const std::size_t length = text.size() >= 2 ? text.size() - 2 : 0;
    Expect(problems, "the encoding of " + text, std::to_string(facts::kTextEncoding), Argument(*call, 3));
    Expect(problems, "the byte length of " + text, std::to_string(length), Argument(*call, 2));
  }
}

void CheckFilterRegistration(Session& session, Problems* problems) {
  const std::deque<HostFilter>& filters = session.host->filters();
  // Demands exactly one, since front() needs an element and a second filter would make it unclear
  // which one the expected values belong to.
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

void CheckFilterMenuUpdate(Session& session, Problems* problems) {
  const std::deque<HostFilter>& filters = session.host->filters();
  // The order of the tests matters: front() needs a filter that exists, and the flag can be read
  // only through a menu item that is not null.
  if (filters.empty() || filters.front().menuItem == nullptr || !filters.front().menuItem->updatedAutomatically) {
    problems->push_back("the filter's menu item was not handed to updateMenuItemAutomatically");
    return;
  }
  // Turned into a vector so that both lists pass through Joined. A missing or surplus value then
  // changes the text too, and the message shows both lists in full.
  const std::vector<int32_t> expected(std::begin(facts::kFilterMenuUpdate), std::end(facts::kFilterMenuUpdate));
  Expect(problems, "the values of the filter menu item's update", Joined(expected), Joined(filters.front().menuItem->updateValues));
}

void CheckIconRequest(Session& session, Problems* problems) {
  const std::deque<HostIcon>& icons = session.host->icons();
  // Ends the check on any other count, because everything after it reads the first icon.
  if (icons.size() != 1) {
    problems->push_back(std::to_string(icons.size()) + " icons asked for, not 1");
    return;
  }
  ExpectNumber(problems, "the icon id asked for", facts::kToolIconId, icons.front().requestedId);
  ExpectNumber(problems, "the options of the icon request", facts::kToolIconOptions, icons.front().options);
  if (icons.front().owner != session.host->plugin_ref()) problems->push_back("the icon was asked for with another plug-in reference");
}

// Compares the one tool with the fixed values and also ties it to the host's icon list, so it
// depends on the icon request as well as on the tool's own call.
void CheckToolRecord(Session& session, Problems* problems) {
  const std::deque<HostTool>& tools = session.host->tools();
  const std::deque<HostIcon>& icons = session.host->icons();
  if (tools.size() != 1) {
    problems->push_back(std::to_string(tools.size()) + " tools added, not 1");
    return;
  }
  const HostTool& tool = tools.front();
  ExpectText(problems, "the tool's name", facts::kToolName, tool.name);
  // Title and tooltip are held against the same constant as the name: the tool shows one text in
  // all three places.
  ExpectText(problems, "the tool's title", facts::kToolName, tool.title);
  ExpectText(problems, "the tool's tooltip", facts::kToolName, tool.tooltip);
  ExpectNumber(problems, "the tool's options", facts::kToolOptions, tool.options);
  ExpectNumber(problems, "the tool's first tool reference", facts::kToolReference, tool.firstToolRef);
  ExpectNumber(problems, "the tool's second tool reference", facts::kToolReference, tool.secondToolRef);
  // The reference the module got back is expected to be the address of the host's own icon record,
  // hence the cast. The const_cast only fits the types; nothing is written through it. An empty
  // icon list is caught first, before front().
  if (icons.empty() || tool.icon != reinterpret_cast<IconRef>(const_cast<HostIcon*>(&icons.front()))) {
    problems->push_back("the tool's icon is not the one the icon request gave");
  }
}

// Finds the action by name and compares its record field by field. Only an absent action ends the
// check early; each other difference adds its own problem, so one run can report several.
void CheckActionRegistration(Session& session, Problems* problems) {
  const ActionHost& actions = session.host->actions();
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
  // The order counts: the action's first key is compared with the corners entry and its second
  // with the size entry, so swapped keys are reported.
  const Key expected[] = {{facts::kCornersParameter, facts::kCornersLabel}, {facts::kSizeParameter, facts::kSizeLabel}};
  ExpectNumber(problems, "the number of the action's keys", 2, static_cast<long long>(action->keys.size()));
  // A wrong count has been reported but does not stop the comparison. The loop is bounded by both
  // lists: with one key it compares just that one, with three it compares the first two and never
  // reads past expected.
  for (std::size_t i = 0; i < action->keys.size() && i < 2; ++i) {
    const ParamKey& key = action->keys[i];
    const std::string which = "key " + std::to_string(i + 1);
    ExpectNumber(problems, which + "'s code", expected[i].key, key.key);
    ExpectText(problems, which + "'s label", expected[i].label, key.label);
    ExpectNumber(problems, which + "'s type", facts::kIntegerType, key.type);
    ExpectNumber(problems, which + "'s flag", facts::kParamKeyFlag, key.flag);
  }
}

}  // namespace arguments
}  // namespace validator
