/*
 * Judges a plug-in module by its file and by one load, and hands each verdict to a case log as a
 * list of problems. RunStaticChecks parses the file once as an ELF or PE image, then takes the
 * selected checks in a fixed order and gives each an empty list to append to. The export and
 * library checks read the parsed image, while the property-list, scan-time and load checks go back
 * to the path through the host simulator.
 */
#include "validator/static_checks.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include <boost/algorithm/string/case_conv.hpp>

#include "hostsim/binfmt/elf_image.h"
#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/binfmt/pe_image.h"
#include "hostsim/core/host.h"
#include "hostsim/system/library.h"
#include "hostsim/core/plugin_scan.h"

namespace validator {

using namespace hostsim;

namespace {

constexpr int kScanRepeats = 5;
// validation.cpp finds the load's verdict by this same string, so the two constants have to change
// together.
const char kLoadCheck[] = "static/load";

// Names in lower case; a trailing '*' takes any rest.
const char* const kSystemLibraries[] = {
    // Linux: the C library, the loader, the C++ and GCC run-times, the sanitizers' run-times.
    "libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1", "ld-linux*", "libgcc_s.so.1",
    "libstdc++.so.6", "libasan.so*", "libubsan.so*",
    // Windows: system DLLs only; a run-time DLL of the toolchain would have to be shipped.
    "kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "advapi32.dll", "msvcrt.dll", "ole32.dll",
    "oleaut32.dll", "comctl32.dll", "comdlg32.dll", "shlwapi.dll", "version.dll", "ws2_32.dll", "ntdll.dll",
    "ucrtbase.dll", "api-ms-win-*"};

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

// The elf flag says which of the two images ReadModule filled; the other keeps its defaults, so a
// reader has to look at the flag first.
struct ModuleFile {
  bool elf = false;
  ElfImage elfImage;
  PeImage peImage;
  std::string error;
};

bool ReadModule(const std::string& path, ModuleFile* module) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes, &module->error)) return false;
  module->elf = LooksLikeElfImage(bytes.data(), bytes.size());
  if (module->elf) return ParseElfImage(bytes.data(), bytes.size(), &module->elfImage, &module->error);
  return LoadPeImage(path, bytes, &module->peImage, &module->error);
}

void CheckPropertyList(const std::string& path, std::vector<std::string>* problems, PropertyList* list) {
  std::string error;
  if (!ScanModule(path, list, &error)) {
    problems->push_back("the host's scan refuses the module: " + error);
    return;
  }
  if (list->pluginName.empty()) problems->push_back("the property list names no plug-in");
}

void CheckExports(const ModuleFile& module, const std::string& entry, std::vector<std::string>* problems) {
  std::vector<std::string> exported;
  if (module.elf) {
    for (const ElfSymbol& symbol : module.elfImage.exportedSymbols) exported.push_back(symbol.name);
  } else {
    for (const PeExport& named : module.peImage.exports.namedExports) exported.push_back(named.name);
    // A function exported by ordinal alone has no name and would be missing from the list above;
    // the directory's function count brings it to light.
    if (module.peImage.exports.functionCount != 1) {
      problems->push_back("the export directory holds " + std::to_string(module.peImage.exports.functionCount) +
                          " functions, not 1");
    }
  }
  // The vectors are compared whole, so a missing entry point, a second export or a different name
  // each fail the check.
  if (exported != std::vector<std::string>{entry}) {
    problems->push_back("the module exports " + Joined(exported) + ", not the entry point " + entry + " alone");
  }
}

void CheckLibraries(const ModuleFile& module, std::vector<std::string>* problems) {
  const std::vector<std::string>& needed = module.elf ? module.elfImage.neededLibraries : module.peImage.importedDlls;
  std::vector<std::string> foreign;
  for (const std::string& name : needed) {
    if (!IsSystemLibrary(name)) foreign.push_back(name);
  }
  if (!foreign.empty()) problems->push_back("the module needs libraries a system does not have: " + Joined(foreign));
}

// The shortest of the five scans counts, since a busy machine can only lengthen a run: 12, 9, 15,
// 11 and 10 ms give 9. The scan's own result is ignored here, because CheckPropertyList reports a
// refusal.
void CheckScanTime(const std::string& path, std::vector<std::string>* problems, CaseLog& log) {
  double best = 0;
  for (int repeat = 0; repeat < kScanRepeats; ++repeat) {
    PropertyList list;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    ScanModule(path, &list, &error);
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (repeat == 0 || milliseconds < best) best = milliseconds;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%.2f ms (best of %d)", best, kScanRepeats);
  log.AddFigure("scan of the module", text);
  // Exactly 100 ms already fails. The message spells the limit out, so it has to follow a change
  // of kLongestScanMilliseconds.
  if (best >= kLongestScanMilliseconds) {
    problems->push_back(std::string("a scan takes ") + text + ", not under 100 ms");
  }
}

void CheckLoad(const std::string& path, std::vector<std::string>* problems) {
  Host host;
  std::string error;
  if (!host.LoadModule(path, &error)) {
    problems->push_back("the module cannot be loaded: " + error);
    return;
  }
  // No message has been sent to the module yet, so a call in the host's log comes from code that
  // ran during the load.
  if (host.log().call_count() != 0) {
    problems->push_back("loading the module ran code that called the host:\n" + host.log().Dump());
  }
  // The code is unloaded by hand because host lives until the function returns, and the mapping is
  // tested before that.
  host.UnloadCode();
  if (Library::IsMapped(path)) problems->push_back("the module stays mapped after it is unloaded");
}

}  // namespace

bool IsSystemLibrary(const std::string& name) {
  const std::string lower = boost::algorithm::to_lower_copy(name);
  for (const char* pattern : kSystemLibraries) {
    const std::string wanted = pattern;
    // A pattern with a star compares only what stands before it: "ld-linux*" tests eight
    // characters, so "ld-linux-x86-64.so.2" passes. Other patterns need the whole name, which is
    // how "libstdc++-6.dll" is refused.
    if (!wanted.empty() && wanted.back() == '*') {
      if (lower.compare(0, wanted.size() - 1, wanted, 0, wanted.size() - 1) == 0) return true;
    } else if (lower == wanted) {
      return true;
    }
  }
  return false;
}

void RunStaticChecks(const std::string& modulePath, const std::string& onlyCase, uint64_t seed, CaseLog& log) {
  PropertyList list;
  ModuleFile module;
  const bool readable = ReadModule(modulePath, &module);
  struct Check {
    const char* name;
  };
  // These names select the branch below, and the last branch takes whatever the others do not: a
  // name added here without its own branch would run CheckLoad.
  const Check checks[] = {{"static/property-list"}, {"static/exports"}, {"static/libraries"}, {"static/scan-time"},
                          {kLoadCheck}};
  for (const Check& check : checks) {
    if (!CaseSelected(onlyCase, check.name)) continue;
    const std::string name = check.name;
    // A file that is no module image at all fails its load, once, with the loader's reason;
    // the checks of an image's contents have nothing to look at.
    if (!readable && name != kLoadCheck) {
      log.Skip(check.name, seed, "the file is not a module image: " + module.error);
      continue;
    }
    log.Begin(check.name, seed);
    std::vector<std::string> problems;
    if (name == "static/property-list") {
      CheckPropertyList(modulePath, &problems, &list);
    } else if (name == "static/exports") {
      PropertyList scanned;
      std::string error;
      ScanModule(modulePath, &scanned, &error);
      // The expected export is the entry point the property list names; a scan that yields none
      // falls back to PluginMain.
      CheckExports(module, scanned.entryName.empty() ? "PluginMain" : scanned.entryName, &problems);
    } else if (name == "static/libraries") {
      CheckLibraries(module, &problems);
    } else if (name == "static/scan-time") {
      CheckScanTime(modulePath, &problems, log);
    } else {
      CheckLoad(modulePath, &problems);
    }
    log.End(problems);
  }
}

}  // namespace validator
