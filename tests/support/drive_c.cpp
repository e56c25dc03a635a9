/*
 * Gives a test a drive C with a companion folder that starts out absent. The constructor picks the
 * root, sets the environment and clears the folder, and the destructor clears it again. In
 * between, the helpers turn each drive C path into a local one with MapWindowsPath. The
 * environment belongs to the whole process, so keep one object alive at a time.
 */
#include "tests/support/drive_c.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/drive_c.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace testsupport {

namespace fs = std::filesystem;


ScratchDriveC::ScratchDriveC() {
#ifdef _WIN32
  folder_ = "C:\\";
#else
  char pattern[] = "/tmp/grifonet-drive-c-XXXXXX";
  // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable array.
  const char* made = mkdtemp(pattern);
  if (made == nullptr) {
    ADD_FAILURE() << "cannot make a scratch folder";
    return;
  }
  folder_ = made;
  setenv("GRIFONET_DRIVE_C", folder_.c_str(), 1);
#endif
  // A companion that waits for nothing gives up soon.
#ifdef _WIN32
  _putenv("GRIFONET_COMPANION_TIMEOUT=10");
#else
  setenv("GRIFONET_COMPANION_TIMEOUT", "10", 1);
#endif
  // Comes after the root is set, because the folder's path is mapped from drive C.
  RemoveCompanionFolder();
}

void ScratchDriveC::RemoveCompanionFolder() const {
  // On Windows a companion that is still exiting keeps its program file until it is gone.
  const std::string folder = MapWindowsPath("C:\\GrifonetAi");
  // A hundred tries with 100 ms between them give a leaving process about ten seconds.
  for (int tries = 0; tries < 100; ++tries) {
    std::error_code ignored;
    // With an error code a failed removal does not throw; the check for existence decides, so a
    // folder that was never there ends the loop at once.
    fs::remove_all(folder, ignored);
    if (!fs::exists(folder, ignored)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ADD_FAILURE() << folder << " cannot be removed";
}

std::string ScratchDriveC::WaitForReport(int seconds) const {
  const std::string path = Local("C:\\GrifonetAi\\VarselAi.report.txt");
  // Twenty tries a second, 50 ms apart: 3 seconds make 60 tries. With 0 seconds the file is not
  // looked at.
  for (int tries = 0; tries < seconds * 20; ++tries) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A missing file and an empty one both read as "" and lead to another try.
    if (!text.str().empty()) return text.str();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

ScratchDriveC::~ScratchDriveC() {
  // Must precede unsetenv, while the path still maps into the scratch folder.
  RemoveCompanionFolder();
#ifndef _WIN32
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
  unsetenv("GRIFONET_DRIVE_C");
#endif
}

std::string ScratchDriveC::Local(const char* windowsPath) const { return MapWindowsPath(windowsPath); }

std::string ScratchDriveC::InCompanionFolder(const std::string& name) const {
  return Local(("C:\\GrifonetAi\\" + name).c_str());
}

void ScratchDriveC::MakeCompanionFolder() const { fs::create_directories(Local("C:\\GrifonetAi")); }

void ScratchDriveC::InstallCompanion() const {
  MakeCompanionFolder();
  const fs::path companion = fs::path(GRIFONET_BUILD_DIR) / "companion" / "Quillane.exe";
  // The folder is made first because copy_file creates no parents; overwriting lets a test install
  // twice.
  fs::copy_file(companion, Local("C:\\GrifonetAi\\Quillane.exe"), fs::copy_options::overwrite_existing);
}

bool ScratchDriveC::PlotFileExists() const { return fs::exists(Local("C:\\GrifonetAi\\VarselAi.plt")); }

std::string ScratchDriveC::ReadPlotFile() const {
  // A missing file also reads as "", so ask PlotFileExists to tell it from an empty one.
  std::ifstream in(Local("C:\\GrifonetAi\\VarselAi.plt"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void ScratchDriveC::WritePlotFile(const std::string& text) const {
  // A stream creates the file but not its folder, so MakeCompanionFolder or InstallCompanion has
  // to run first.
  std::ofstream out(Local("C:\\GrifonetAi\\VarselAi.plt"), std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace testsupport
