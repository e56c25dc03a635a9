/*
 * Drives a plug-in module from the outside: loads its code, sends it messages through its one
 * entry point, and keeps the books on what the module acquired and did not give back. A message
 * starts from NewHead() and goes through Send(), which carries globalsSlot from one message to the
 * next, even across an unload and reload of the code. While a Host exists, two process-wide
 * pointers lead suite entries to it and to its call log, so a second Host ends the program. Code
 * must be loaded before Send() is called, or that ends the program too.
 */
#include "hostsim/core/host.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "hostsim/core/entry_call.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {

namespace {
Host* gCurrentHost = nullptr;

// What the host writes into every message's first word; the module only copies it.
constexpr uint32_t kHostWord = 0x48535457;

// The object behind the module's plugInRef.
struct PluginRecord {
  int unused;
} gPluginRecord;
}  // namespace

// Set and cleared together with gCurrentHost, so that an entry can reach the log without going
// through the Host.
CallLog* gRunningCallLog = nullptr;

void NoHostRunning() {
  std::fprintf(stderr, "grifonet-host: a suite entry was called with no host\n");
  std::abort();
}

// With no host there is no log to write to, and the exception goes unrecorded instead of ending
// the program.
void NoteCaughtException(bool outOfMemory) noexcept {
  if (gCurrentHost != nullptr) gCurrentHost->log().NoteCaughtException(outOfMemory);
}

Host::Host() : state_(std::make_unique<HostState>()) {
  if (gCurrentHost != nullptr) {
    std::fprintf(stderr, "grifonet-host: only one host may exist at a time\n");
    std::abort();
  }
  gCurrentHost = this;
  gRunningCallLog = &log_;
}

Host::~Host() {
  // The code goes first, while this host is still the current one, so that anything the module
  // runs as it is unloaded can still find its host.
  library_.Close();
  // What the module never gave back (or failed to give back because a test made the host
  // refuse) is the host's to free when it goes away; Leaks() has told of it by then.
  for (const auto& open : basic_blocks_.open()) std::free(const_cast<void*>(open.first));
  for (const auto& open : sp_blocks_.open()) std::free(const_cast<void*>(open.first));
  // The ledger keeps untyped addresses; the cast gives delete the real type, so that the string
  // inside is destroyed as well.
  for (const auto& open : state_->unicode_strings.open()) {
    delete static_cast<const UnicodeText*>(open.first);
  }
  gCurrentHost = nullptr;
  gRunningCallLog = nullptr;
}

Host& Host::Current() {
  if (gCurrentHost == nullptr) NoHostRunning();
  return *gCurrentHost;
}

bool Host::Exists() { return gCurrentHost != nullptr; }

// A failed scan leaves the earlier path and property list in place. When only the loading fails,
// the new ones are already kept, and ReloadCode() can try again with them.
bool Host::LoadModule(const std::string& path, std::string* error) {
  PropertyList list;
  if (!ScanModule(path, &list, error)) return false;
  property_list_ = list;
  module_path_ = path;
  return ReloadCode(error);
}

bool Host::ReloadCode(std::string* error) {
  if (!library_.Open(module_path_, error)) return false;
  entry_ = reinterpret_cast<PluginMainProc>(library_.Symbol(property_list_.entryName.c_str()));
  if (entry_ == nullptr) {
    *error = module_path_ + ": the module does not export its entry point " + property_list_.entryName;
    // Closed again so that code_loaded() does not report true while there is no entry point to
    // call.
    library_.Close();
    return false;
  }
  return true;
}

void Host::UnloadCode() {
  // Cleared along with the code, so that a later Send() stops with a message instead of jumping to
  // an address that is gone.
  entry_ = nullptr;
  library_.Close();
}

PluginRef Host::plugin_ref() const {
  if (!names_plugin_) return nullptr;
  // Only the address matters, as a non-null value that stays the same for the whole process.
  return reinterpret_cast<PluginRef>(&gPluginRecord);
}

HostMessage Host::NewHead() const {
  HostMessage head;
  head.hostWord = kHostWord;
  head.plugInRef = plugin_ref();
  head.globalsSlot = globals_slot_;
  head.basicSuite = &kBasicSuite;
  return head;
}

Err Host::Send(const char* caller, const char* selector, HostMessage* message) {
  if (entry_ == nullptr) {
    std::fprintf(stderr, "grifonet-host: no module code is loaded to send \"%s\"/\"%s\" to\n", caller, selector);
    std::abort();
  }
  Err result = entry_(caller, selector, message);
  // Taken back whatever the result was, since the module may have changed the slot before it
  // failed; the next NewHead() hands it out.
  globals_slot_ = message->globalsSlot;
  return result;
}

Err Host::Startup() {
  HostMessage message = NewHead();
  return Send("SP Interface", "Startup", &message);
}

Err Host::Shutdown() {
  HostMessage message = NewHead();
  return Send("SP Interface", "Shutdown", &message);
}

Err Host::Unload() {
  HostMessage message = NewHead();
  Err result = Send("SP Access", "Unload", &message);
  // Done even when the module answered with an error, which the caller still gets.
  UnloadCode();
  return result;
}

Err Host::Reload() {
  std::string error;
  // Code that is still loaded is kept, and the module then gets just the message.
  if (!code_loaded() && !ReloadCode(&error)) {
    std::fprintf(stderr, "grifonet-host: %s\n", error.c_str());
    std::abort();
  }
  HostMessage message = NewHead();
  return Send("SP Access", "Reload", &message);
}

Err Host::MenuGo(MenuItemRef item) {
  MenuMessage message;
  message.head = NewHead();
  message.menuItemRef = item;
  return Send("AI Menu", "AI Go", &message.head);
}

const void* Host::FindSuite(const std::string& name, int32_t version) const {
  int count = 0;
  const ServedSuite* served = ServedSuites(&count);
  for (int i = 0; i < count; ++i) {
    if (name == served[i].name && version == served[i].version) return served[i].table;
  }
  return nullptr;
}

bool Host::NoteReleased(const std::string& name) {
  // Releases never pass acquisitions: after two acquisitions and two releases, a third release is
  // refused and not counted, so the difference in Leaks() cannot go below zero.
  if (releases(name) >= acquisitions(name)) return false;
  ++released_[name];
  return true;
}

int Host::acquisitions(const std::string& name) const {
  auto found = acquired_.find(name);
  return found == acquired_.end() ? 0 : found->second;
}

int Host::releases(const std::string& name) const {
  auto found = released_.find(name);
  return found == released_.end() ? 0 : found->second;
}

int Host::total_acquisitions() const {
  int total = 0;
  for (const auto& entry : acquired_) total += entry.second;
  return total;
}

int Host::total_releases() const {
  int total = 0;
  for (const auto& entry : released_) total += entry.second;
  return total;
}

Document& Host::document() { return state_->document; }
Menus& Host::menus() { return state_->menus; }

const std::deque<HostFilter>& Host::filters() const { return state_->filters.registered; }
const std::deque<HostTool>& Host::tools() const { return state_->tools.tools; }
const std::deque<HostIcon>& Host::icons() const { return state_->tools.icons; }
const std::vector<ArtQuery>& Host::last_art_queries() const { return state_->tools.last_queries; }
void Host::set_icon_file(const std::string& path) { state_->tools.icon_file = path; }
const std::vector<ShownDialog>& Host::shown_dialogs() const { return state_->filters.dialogs.shown; }
void Host::AnswerDialogsWith(std::shared_ptr<DialogAnswerer> answerer) {
  state_->filters.dialogs.answerer = std::move(answerer);
}
ActionHost& Host::actions() { return state_->filters.actions; }
MemoryHandles& Host::memory_handles() { return state_->filters.memory; }
RandomGenerator& Host::random() { return state_->filters.random; }
std::size_t Host::open_unicode_strings() const { return state_->unicode_strings.outstanding(); }

std::string Host::Leaks() const {
  std::ostringstream out;
  for (const auto& entry : acquired_) {
    // Acquired three times and released once gives 2; a balanced suite gives 0 and no line.
    const int open = entry.second - releases(entry.first);
    if (open != 0) out << "suite \"" << entry.first << "\" acquired " << open << " more time(s) than released\n";
  }
  for (const Ledger* ledger : {&basic_blocks_, &sp_blocks_}) {
    for (const auto& open : ledger->open()) {
      out << ledger->kind() << " " << open.first << " (" << open.second << " bytes) not given back\n";
    }
  }
  for (const Ledger* ledger : state_->ledgers()) {
    for (const auto& open : ledger->open()) {
      out << ledger->kind() << " " << open.first << " not given back\n";
    }
  }
  return out.str();
}

}  // namespace hostsim
