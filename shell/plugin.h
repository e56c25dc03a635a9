// The module's chief header: the message records, the suite slots that every framed handler
// fills, the state kept across messages, and every handler and registration step.
#ifndef SHELL_PLUGIN_H
#define SHELL_PLUGIN_H

#include "host/host.h"

// Three host references kept from Startup on, in a block that the host keeps for the module
// (through globalsSlot) while the module's code is unloaded.
struct PlugInState {
  FilterRef filterRef;        // the filter "Tutorial"
  ToolRef toolRef;            // the tool "Tutorial Line Tool"
  MenuItemRef aboutItemRef;   // the About item "Tutorial..."
};
HOST_ASSERT_SIZE(PlugInState, 12);
HOST_ASSERT_OFFSET(PlugInState, toolRef, 4);
HOST_ASSERT_OFFSET(PlugInState, aboutItemRef, 8);

extern PlugInState* gPlugInState;

// Suite slots: filled by the frame of the running handler, empty between messages.
extern const FilterSuite* filterSuite;
extern const BlocksSuite* blocksSuite;
extern const ArtSuite* artSuite;
extern const PathSuite* pathSuite;
extern const RealMathSuite* realMathSuite;
extern const RandomSuite* randomSuite;
extern const DocumentViewSuite* documentViewSuite;
extern const ToolSuite* toolSuite;
extern const MatchingArtSuite* matchingArtSuite;
extern const ActionManagerSuite* actionManagerSuite;
extern const MenuSuite* menuSuite;
extern const UnicodeStringSuite* unicodeStringSuite;
extern const AdmBasicSuite* admBasicSuite;
extern const AdmDialogSuite* admDialogSuite;
extern const AdmItemSuite* admItemSuite;
extern const AdmIconSuite* admIconSuite;
extern const MdMemorySuite* mdMemorySuite;
extern const PathConstructionSuite* pathConstructionSuite;

// Message handlers, one per (caller, selector) pair that the module answers.
Err HandleStartup(HostMessage* message);
Err HandleShutdown(HostMessage* message);
Err HandleUnload(HostMessage* message);
Err HandleReload(HostMessage* message);
Err HandleMenuGo(MenuMessage* message);
Err HandleFilterParameters(FilterMessage* message);
Err HandleFilterGo(FilterMessage* message);
Err HandleToolMouseDown(ToolMessage* message);
Err HandleDoAction(ActionMessage* message);

// Startup's registration steps, run in this order inside Startup's frame.
Err InstallMenuItems(HostMessage* message);
Err RegisterFilter(HostMessage* message);
Err RegisterLineTool(HostMessage* message);
Err RegisterAction(HostMessage* message);

#endif
