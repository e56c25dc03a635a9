// The About item, picked as a person picks it.
#include <filesystem>

#include <boost/algorithm/string/predicate.hpp>

#include "hostsim/core/host_errors.h"
#include "hostsim/core/menus.h"
#include "validator/interface_facts.h"
#include "validator/frame_rules.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::AboutBox;

namespace {



// The About text: its sentence first, its pieces parted by backslash-n pairs (not line breaks),
// and two such pairs at its end.
const char kAboutTextStart[] = "A plug-in SDK sample.\\n";
// These are four characters, a backslash and an n twice over, so the text can end this way and
// still hold no line break.
const char kAboutTextEnd[] = "\\n\\n";

void ArrangeAbout(Stage& stage) {
  UseCompanionFolder(stage, true);
  StartUp(stage);
  // The item is looked up only after StartUp, because the module adds it during Startup. A missing
  // item goes to setupProblems, since without it there is nothing to pick.
  stage.item = AboutItem(*stage.host);
  if (stage.item == nullptr) stage.setupProblems.push_back("the module put no About item into the shared group");
}

void CheckAbout(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  std::error_code failure;
  // Tested before the early return, so a plot file counts against every run, failed ones included.
  // With the error_code argument exists reports trouble as false and does not throw.
  if (std::filesystem::exists(PlotFile(), failure)) problems->push_back("the About item wrote the plot file");
  if (!clean || result != kNoErr) return;
  const std::vector<AboutBox>& boxes = stage.host->menus().about_boxes();
  if (boxes.size() != 1 || boxes[0].title != facts::kAboutTitle) {
    problems->push_back(std::string("no About box \"") + facts::kAboutTitle + "\"");
    return;
  }
  const std::string& text = boxes[0].text;
  // sizeof counts the closing zero, so 1 is taken off: 24 bytes give 23 characters to compare. A
  // text shorter than that simply compares unequal, and position 0 is valid even in an empty
  // string.
  if (text.compare(0, sizeof kAboutTextStart - 1, kAboutTextStart) != 0 || !boost::algorithm::ends_with(text, kAboutTextEnd) ||
      text.find('\n') != std::string::npos) {
    problems->push_back("the About text is \"" + text + "\": expected \"" + kAboutTextStart +
                        "...\" with backslash-n pairs between its pieces, two at its end, and no line break");
  }
}

}  // namespace

// Both of the item's own rules expect an unchanged result, so a failed About box still ends in
// kNoErr; the box itself is demanded only of a clean run.
std::vector<Scenario> MenuScenarios() {
  return {
      {"menus/about",
       "the About item: the About box, no export",
       kNoErr,
       false,
       true,
       ArrangeAbout,
       SendMenu,
       CheckAbout,
       FrameRulesThen({
           Rule(SERVED_ENTRY(BasicSuite, acquireSuite), Unchanged(), "the About helper's own suite: no box, and nothing reported"),
           Rule(SERVED_ENTRY(AdmBasicSuite, aboutBox), Unchanged(), "the About box gives nothing back"),
       }),
       0},
  };
}

}  // namespace validator
