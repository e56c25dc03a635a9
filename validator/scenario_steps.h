// The steps that scenarios are made of: starting the module, finding its menu items, the
// companion's folder, and sending each kind of message from a stage.
#ifndef VALIDATOR_SCENARIO_STEPS_H
#define VALIDATOR_SCENARIO_STEPS_H

#include <string>

#include "validator/scenario.h"

namespace validator {

// Startup, which must succeed; a setup problem otherwise.
void StartUp(Stage& stage);

MenuItemRef ExportItem(hostsim::Host& host);  // "To Grifonet..." in "Print"
MenuItemRef AboutItem(hostsim::Host& host);   // "Tutorial..." in the shared About group

// The local paths of the companion's folder and of the plot file.
std::string CompanionFolder();
std::string PlotFile();
// Makes the companion's folder, or takes it away, and removes any plot file in it. A folder
// that holds the companion program is a setup problem: every export would start it.
void UseCompanionFolder(Stage& stage, bool present);

// Dialogs answered by the script ("corners=20,size=144,ok", "cancel").
void AnswerDialogs(Stage& stage, const std::string& script);

// A memory handle of the host's own, holding a record of these values.
Handle NewParameters(hostsim::Host& host, int32_t corners, int32_t size);

// The messages, each with a head as the host fills it now.
Err SendMenu(Stage& stage);
Err SendFilter(Stage& stage, const char* selector);
Err SendTool(Stage& stage);
// Plays stage.event back; the host gives back its value block and the handles the message
// made once it is answered.
Err PlayStageEvent(Stage& stage);

// The plot file checked by the strict reader, when it is there, and then CheckPlotFileClosed.
void CheckPlotFile(std::vector<std::string>* problems);
// Nothing holds the plot file any more: the host's probe (HeldByAnotherProcess) finds it free.
void CheckPlotFileClosed(std::vector<std::string>* problems);

}  // namespace validator

#endif
