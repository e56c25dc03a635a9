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

// One module-wide suite slot. The host stores the address of the suite's function table in
// `table` (the suite table hands it that member's address); the module calls through the slot
// as through a pointer to the suite. The storage is a plain pointer, so that the table of
// slots is a constant and the host writes a pointer of the very type it declares.
template <typename Suite>
struct SuiteSlot {
  const void* table;

  operator const Suite*() const { return static_cast<const Suite*>(table); }
  const Suite* operator->() const { return *this; }
};

// Suite slots: filled by the frame of the running handler, empty between messages.
extern SuiteSlot<FilterSuite> filterSuite;
extern SuiteSlot<BlocksSuite> blocksSuite;
extern SuiteSlot<ArtSuite> artSuite;
extern SuiteSlot<PathSuite> pathSuite;
extern SuiteSlot<RealMathSuite> realMathSuite;
extern SuiteSlot<RandomSuite> randomSuite;
extern SuiteSlot<DocumentViewSuite> documentViewSuite;
extern SuiteSlot<ToolSuite> toolSuite;
extern SuiteSlot<MatchingArtSuite> matchingArtSuite;
extern SuiteSlot<ActionManagerSuite> actionManagerSuite;
extern SuiteSlot<MenuSuite> menuSuite;
extern SuiteSlot<UnicodeStringSuite> unicodeStringSuite;
extern SuiteSlot<AdmBasicSuite> admBasicSuite;
extern SuiteSlot<AdmDialogSuite> admDialogSuite;
extern SuiteSlot<AdmItemSuite> admItemSuite;
extern SuiteSlot<AdmIconSuite> admIconSuite;
extern SuiteSlot<MdMemorySuite> mdMemorySuite;
extern SuiteSlot<PathConstructionSuite> pathConstructionSuite;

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
