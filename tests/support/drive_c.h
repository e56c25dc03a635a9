// A drive C of the test's own: a fresh folder on POSIX (GRIFONET_DRIVE_C), the Wine prefix's
// real C: on Windows, with C:\GrifonetAi removed before and after.
#ifndef TESTS_SUPPORT_DRIVE_C_H
#define TESTS_SUPPORT_DRIVE_C_H

#include <string>

namespace testsupport {

class ScratchDriveC {
 public:
  ScratchDriveC();
  ~ScratchDriveC();
  ScratchDriveC(const ScratchDriveC&) = delete;
  ScratchDriveC& operator=(const ScratchDriveC&) = delete;

  // The local path of a path on drive C.
  std::string Local(const char* windowsPath) const;

  // The local path of a file of that name in C:\GrifonetAi.
  std::string InCompanionFolder(const std::string& name) const;

  void MakeCompanionFolder() const;
  void RemoveCompanionFolder() const;
  // Copies this build's stand-in companion into C:\GrifonetAi.
  void InstallCompanion() const;

  bool PlotFileExists() const;
  std::string ReadPlotFile() const;
  void WritePlotFile(const std::string& text) const;
  // The companion's report once it is there; "" after that many seconds.
  std::string WaitForReport(int seconds) const;

 private:
  std::string folder_;
};

}  // namespace testsupport

#endif
