// The companion's folder C:\GrifonetAi and the stand-in companion program in it.
#ifndef HOSTSIM_SYSTEM_COMPANION_INSTALL_H
#define HOSTSIM_SYSTEM_COMPANION_INSTALL_H

#include <string>

namespace hostsim {

extern const char kCompanionFolderPath[];   // C:\GrifonetAi
extern const char kPlotFileWindowsPath[];   // C:\GrifonetAi\VarselAi.plt
extern const char kReportWindowsPath[];     // C:\GrifonetAi\VarselAi.report.txt
extern const char kPreviewWindowsPath[];    // C:\GrifonetAi\VarselAi.preview.svg

// The local path of a fixed Windows path (the same path on Windows); "" when unmapped.
std::string LocalPath(const char* windowsPath);

// Makes the folder and copies the companion program into it.
bool InstallCompanion(const std::string& companionProgram, std::string* installedAt, std::string* error);

}  // namespace hostsim

#endif
