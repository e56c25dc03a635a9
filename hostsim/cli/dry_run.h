// export --dry-run: the real module cuts into a scratch drive C, so that the plot file of
// C:\GrifonetAi and its companion are never touched, and the scratch goes away afterwards.
#ifndef HOSTSIM_CLI_DRY_RUN_H
#define HOSTSIM_CLI_DRY_RUN_H

#include <string>

namespace hostsim {

// While the object lives, drive C is a fresh temporary folder holding an empty
// C:\GrifonetAi: the module, the host and the shell's look-ups all map the fixed paths there
// (GRIFONET_DRIVE_C). No companion is in it, so none starts. The folder and all it holds are
// removed, and the drive C before restored, when the object goes.
class DryRunDriveC {
 public:
  DryRunDriveC() = default;
  ~DryRunDriveC();
  DryRunDriveC(const DryRunDriveC&) = delete;
  DryRunDriveC& operator=(const DryRunDriveC&) = delete;

  // False with a message when there can be none: the Windows build, whose module writes to
  // the system's own drive C, or a temporary folder that cannot be made.
  bool Make(std::string* error);

 private:
  std::string folder_;
  bool hadDriveC_ = false;
  std::string previousDriveC_;
};

}  // namespace hostsim

#endif
