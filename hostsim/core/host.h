// The substitute host: loads a module of this interface, sends it messages, serves every
// suite, and keeps account of everything the module acquires and is handed.
#ifndef HOSTSIM_CORE_HOST_H
#define HOSTSIM_CORE_HOST_H

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "hostsim/core/call_log.h"
#include "hostsim/core/ledger.h"
#include "hostsim/system/library.h"
#include "hostsim/core/plugin_scan.h"

namespace hostsim {

struct ActionHost;
class DialogAnswerer;
class Document;
class Menus;
class MemoryHandles;
class RandomGenerator;
struct HostFilter;
struct HostIcon;
struct HostState;
struct HostTool;
struct ShownDialog;

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The one host of this process; suite entries reach their state through it.
  static Host& Current();
  static bool Exists();

  // Scans the module's property list without running it, then loads its code.
  bool LoadModule(const std::string& path, std::string* error);
  // Unloads the code for real; the host keeps globalsSlot.
  void UnloadCode();
  bool ReloadCode(std::string* error);
  bool code_loaded() const { return library_.is_open(); }
  const std::string& module_path() const { return module_path_; }
  const PropertyList& property_list() const { return property_list_; }

  // A message head as this host fills it.
  HostMessage NewHead() const;
  // Sends a message whose head NewHead() filled; keeps the globalsSlot that comes back.
  Err Send(const char* caller, const char* selector, HostMessage* message);

  Err Startup();
  Err Shutdown();
  Err Unload();  // the message, then the code is unloaded
  Err Reload();  // the code is loaded again, then the message
  Err MenuGo(MenuItemRef item);

  void* globals_slot() const { return globals_slot_; }
  void set_globals_slot(void* slot) { globals_slot_ = slot; }
  PluginRef plugin_ref() const;
  // A host may name no plug-in in its messages: plugInRef null, and null is then the reference
  // that its suites take as the module's own.
  void set_names_plugin(bool names) { names_plugin_ = names; }

  CallLog& log() { return log_; }

  // Suites served, by exact name and version.
  const void* FindSuite(const std::string& name, int32_t version) const;
  void NoteAcquired(const std::string& name) { ++acquired_[name]; }
  bool NoteReleased(const std::string& name);
  int acquisitions(const std::string& name) const;
  int releases(const std::string& name) const;
  int total_acquisitions() const;
  int total_releases() const;

  Ledger& basic_blocks() { return basic_blocks_; }
  Ledger& sp_blocks() { return sp_blocks_; }

  Document& document();
  Menus& menus();

  // What the module registered with the host and what the host handed it, for a program that
  // drives a module and judges it by what it did (the validator). The records are declared in
  // hostsim/core/filter_host_state.h, tool_host_state.h, hostsim/dialog/dialog_host.h and
  // hostsim/actions/action_host.h.
  const std::deque<HostFilter>& filters() const;  // registered, in order
  const std::deque<HostTool>& tools() const;
  const std::deque<HostIcon>& icons() const;      // asked for, in order
  // The queries of the module's last matching-art call, as it passed them.
  const std::vector<ArtQuery>& last_art_queries() const;
  // The file that icon images are read from; the module's own file when never set.
  void set_icon_file(const std::string& path);
  const std::vector<ShownDialog>& shown_dialogs() const;  // in the order they were shown
  // Who answers the module's dialogs from now on; none: dialogs cannot be shown.
  void AnswerDialogsWith(std::shared_ptr<DialogAnswerer> answerer);
  ActionHost& actions();            // registrations, recording and playback
  MemoryHandles& memory_handles();  // the memory handles the host hands out
  RandomGenerator& random();        // the random numbers the host hands out
  std::size_t open_unicode_strings() const;

  // The whole of what the host holds besides the module, for the host's own suite entries.
  HostState& state() { return *state_; }

  // Every object or suite that was handed out and not given back, one per line; empty when
  // the books balance.
  std::string Leaks() const;

 private:
  CallLog log_;
  Library library_;
  std::string module_path_;
  PropertyList property_list_;
  PluginMainProc entry_ = nullptr;
  bool names_plugin_ = true;
  void* globals_slot_ = nullptr;
  std::map<std::string, int> acquired_;
  std::map<std::string, int> released_;
  Ledger basic_blocks_{"basic-suite block"};
  Ledger sp_blocks_{"SP Blocks block"};
  std::unique_ptr<HostState> state_;
};

}  // namespace hostsim

#endif
