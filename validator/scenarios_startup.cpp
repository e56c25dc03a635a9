// The module's life: Startup with its registrations, and Shutdown.
#include "hostsim/actions/action_host.h"
#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/menus.h"
#include "hostsim/core/tool_host_state.h"
#include "validator/frame_rules.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::Host;

namespace {



// For rows whose act is Startup itself; starting the module here would leave the act nothing to
// show.
void ArrangeNothing(Stage&) {}

// Hands back Startup's own result, which the row's expected code and CheckRegistrations depend on.
Err ActStartup(Stage& stage) { return stage.host->Startup(); }

// Shutdown needs a module that is already running, so here Startup is preparation and not the act.
void ArrangeStarted(Stage& stage) { StartUp(stage); }

Err ActShutdown(Stage& stage) { return stage.host->Shutdown(); }

// Startup from a host that names no plug-in in its messages: nothing can own the action, and
// the parameter description made for it must go back to the host all the same (the books
// after the message say what stayed).
void ArrangeNoPluginNamed(Stage& stage) { stage.host->set_names_plugin(false); }

Err ActStartupWithoutPlugin(Stage& stage) {
  const Err result = stage.host->Startup();
  // newParamDesc is the first sign that registration was tried. If it was never called,
  // CheckNoActionWithoutPlugin finds no action for the wrong reason, so a note says that the run
  // proved little. It is a note and not a problem, and the result passes through untouched.
  if (stage.host->log().CountOf(SERVED_ENTRY(ActionManagerSuite, newParamDesc)) == 0) {
    stage.notes.push_back("Startup did not get as far as the action's registration");
  }
  return result;
}

// The result is not looked at: an action without an owner is wrong whether Startup reported
// success or not.
void CheckNoActionWithoutPlugin(Stage& stage, Err, bool, std::vector<std::string>* problems) {
  if (stage.host->actions().FindAction("AISDK_Tutorial") != nullptr) {
    problems->push_back("the action was registered for no plug-in");
  }
}

// What Startup leaves when it succeeded: both menu items, the filter, the tool, the action.
// A tool icon without an image stops Startup before the tool and the action.
void CheckNoToolNoAction(Stage& stage, std::vector<std::string>* problems) {
  Host& host = *stage.host;
  // The tool and the action are tested separately, so a Startup that stopped between the two is
  // told apart from one that went on to the end.
  if (!host.tools().empty()) problems->push_back("the tool was added although its icon has no image");
  if (host.actions().FindAction("AISDK_Tutorial") != nullptr) {
    problems->push_back("the action was registered although the tool's icon has no image");
  }
}

void CheckRegistrations(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  // This stands before the early return because kIconMissingErr can also come from a failed
  // getFromResource call, as the rules below expect, and such a run is not a clean success. The
  // tool and the action must be absent then too.
  if (result == kIconMissingErr) CheckNoToolNoAction(stage, problems);
  if (!clean || result != kNoErr) return;
  Host& host = *stage.host;
  if (ExportItem(host) == nullptr) problems->push_back("no \"To Grifonet...\" item in \"Print\"");
  if (AboutItem(host) == nullptr) problems->push_back("no \"Tutorial...\" item in the shared About group");
  // Comparing with exactly 1 catches a filter registered twice as well as one never registered;
  // the same goes for the tool.
  if (host.filters().size() != 1) problems->push_back("not one filter registered");
  if (host.tools().size() != 1) problems->push_back("not one tool registered");
  if (host.actions().FindAction("AISDK_Tutorial") == nullptr) problems->push_back("the action is not registered");
  // The slot must hold an address that the host counts among its own blocks, so a null or a stray
  // pointer fails here.
  if (!host.basic_blocks().Holds(host.globals_slot())) problems->push_back("the host does not hold the state block");
}

// Icons are read from a file that holds no image.
void ArrangeNoIconImage(Stage& stage) { stage.host->set_icon_file(stage.host->module_path() + ".missing"); }

// Repeats the demand of CheckRegistrations without looking at the result; the expected
// kIconMissingErr is named in the scenario row.
void CheckNoIconImage(Stage& stage, Err, bool, std::vector<std::string>* problems) {
  CheckNoToolNoAction(stage, problems);
}

// Runs after every result, so the slot must be empty even when freeBlock was made to fail. An
// address left there would point to a block the module has given up.
void CheckShutdown(Stage& stage, Err, bool, std::vector<std::string>* problems) {
  if (stage.host->globals_slot() != nullptr) problems->push_back("Shutdown left the state's address in globalsSlot");
}

}  // namespace

std::vector<Scenario> StartupScenarios() {
  // Narrow rules come before wide ones for the same call. addMenuItem with "Print" in its
  // arguments decides Startup, while the addMenuItem rule after it, for the About item, changes
  // nothing; destroy likewise precedes the rule for its whole suite. For allocateBlock an error
  // comes back as injected, and the remaining case, success without a block, must become
  // kOutOfMemoryErr.
  return {
      {"startup/registrations",
       "Startup: the state block, both menu items, the filter, the tool and the action",
       kNoErr,
       false,
       true,
       ArrangeNothing,
       ActStartup,
       CheckRegistrations,
       FrameRulesThen({
           Rule(SERVED_ENTRY(BasicSuite, acquireSuite), Unchanged(), "the About helper's own Menu suite: the About item is left out"),
           Rule(SERVED_ENTRY(BasicSuite, allocateBlock), Injected(), "no state block: Startup ends with the host's code").When(FaultKind::kError),
           Rule(SERVED_ENTRY(BasicSuite, allocateBlock), Gives(kOutOfMemoryErr), "an allocation that succeeds without a block is no memory"),
           Rule(SERVED_ENTRY(UnicodeStringSuite, destroy), Unchanged(), "disposing of a text reports nothing"),
           Rule(kUnicodeStringSuiteName, -1, Injected(), "a menu text the host cannot make ends Startup with its code"),
           Rule(SERVED_ENTRY(MenuSuite, addMenuItem), Injected(), "the \"To Grifonet...\" item decides Startup").ArgsWith("\"Print\""),
           Rule(SERVED_ENTRY(MenuSuite, addMenuItem), Unchanged(), "the About item's failure is not examined"),
           Rule(SERVED_ENTRY(MenuSuite, addMenuGroupAsSubMenu), Unchanged(), "the About item's failure is not examined"),
           Rule(SERVED_ENTRY(MenuSuite, getMenuGroupName), Unchanged(), "the About item's failure is not examined"),
           Rule(SERVED_ENTRY(MenuSuite, countMenuGroups), Unchanged(), "the About item's failure is not examined"),
           Rule(SERVED_ENTRY(MenuSuite, getNthMenuGroup), Unchanged(), "the About item's failure is not examined"),
           Rule(kFilterSuiteName, -1, Injected(), "the filter's registration ends Startup with its code"),
           Rule(SERVED_ENTRY(MenuSuite, updateMenuItemAutomatically), Injected(), "the filter's registration ends Startup with its code"),
           Rule(SERVED_ENTRY(AdmIconSuite, getFromResource), Gives(kIconMissingErr), "no icon is an icon without an image (type 7)"),
           Rule(SERVED_ENTRY(AdmIconSuite, getType), Unchanged(), "type 0 is not 7: the tool is added"),
           Rule(SERVED_ENTRY(ToolSuite, addTool), Injected(), "the tool's registration ends Startup with its code"),
           Rule(SERVED_ENTRY(ActionManagerSuite, newParamDesc), Unchanged(), "no parameter description: the action is not registered"),
           Rule(SERVED_ENTRY(ActionManagerSuite, addParamKey), Unchanged(), "adding a key reports nothing"),
           Rule(SERVED_ENTRY(ActionManagerSuite, disposeParamDesc), Unchanged(), "disposing of the description reports nothing"),
           Rule(SERVED_ENTRY(ActionManagerSuite, addActionEvent), Injected(), "the action's registration ends Startup with its code"),
       }),
       1},
      {"startup/no-icon-image",
       "Startup where the tool's icon has no image (type 7): '!ico', no tool, no action",
       kIconMissingErr,
       false,
       false,
       ArrangeNoIconImage,
       ActStartup,
       CheckNoIconImage,
       {},
       1},
      {"startup/without-plugin-reference",
       "Startup whose head names no plug-in: no action, its parameter description given back",
       kNoErr,
       false,
       false,
       ArrangeNoPluginNamed,
       ActStartupWithoutPlugin,
       CheckNoActionWithoutPlugin,
       {},
       1},
      {"startup/shutdown",
       "Shutdown: the state block given back, both pointers emptied, nothing acquired",
       kNoErr,
       false,
       true,
       ArrangeStarted,
       ActShutdown,
       CheckShutdown,
       {
           Rule(SERVED_ENTRY(BasicSuite, freeBlock), Unchanged(), "Shutdown always gives 0; its free is not examined"),
       },
       0},
  };
}

}  // namespace validator
