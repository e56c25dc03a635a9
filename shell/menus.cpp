// The module's two menu items, "Tutorial..." (the About box) and "To Grifonet..." (the main
// command), and what happens when the user picks one.
#include <cstdint>

#include "export/plot_file.h"
#include "platform/windows_shell.h"
#include "sdk/about_plugins_helper.h"
#include "shell/suite_frame.h"

namespace {

const char kAboutGroupName[] = "SDKAboutPluginsGroupName";
const char kAboutGroupText[] = "About SDK Plug-ins";
const char kAboutItemText[] = "Tutorial...";
const char kAboutTitle[] = "About Tutorial";
// Backslash-n pairs, not line breaks: the host's About box takes the text exactly so.
const char kAboutText[] =
    "A plug-in SDK sample.\\n"
    "https://developers.grifonet.example\\n"
    "Copyright 2026 Grifonet project.     All rights reserved.\\n\\n";

const char kExportGroupName[] = "Print";
const char kExportItemText[] = "To Grifonet...";

const char kCompanionFile[] = "Quillane.exe ";
const char kCompanionFolder[] = "C:\\GrifonetAi";

// Starts the companion program without waiting for it; true when the shell started it.
bool StartCompanion() {
  HINSTANCE started = ShellExecuteA(nullptr, nullptr, kCompanionFile, nullptr, kCompanionFolder, SW_SHOW);
  return reinterpret_cast<intptr_t>(started) > 32;
}

}  // namespace

Err InstallMenuItems(HostMessage* message) {
  gPlugInState->aboutItemRef = nullptr;
  SDKAboutPluginsHelper aboutHelper;
  {
    const ai::UnicodeString groupText(kAboutGroupText);
    // Without the About item the main command is still wanted: its failure is not reported.
    aboutHelper.AddAboutItem(message, kAboutGroupName, groupText, kAboutItemText,
                             &gPlugInState->aboutItemRef);
  }
  const ai::UnicodeString itemText(kExportItemText);
  const MenuItemRecord record = {kExportGroupName, itemText.ref()};
  return menuSuite->addMenuItem(message->plugInRef, nullptr, &record, 0, nullptr);
}

Err HandleMenuGo(MenuMessage* message) {
  SuiteFrame frame(message->head.basicSuite);
  Err result = frame.result();
  if (result != kNoErr) return result;

  const MenuItemRef aboutItem = gPlugInState != nullptr ? gPlugInState->aboutItemRef : nullptr;
  if (message->menuItemRef == aboutItem) {
    SDKAboutPluginsHelper aboutHelper;
    aboutHelper.ShowAboutBox(&message->head, kAboutTitle, kAboutText);
    return kNoErr;
  }

  // The plot file is written whether or not the companion started; the export's own error
  // matters more to the user than a missing companion.
  const bool companionStarted = StartCompanion();
  result = WritePlotFile();
  if (result == kNoErr && !companionStarted) result = kCompanionErr;
  return result;
}
