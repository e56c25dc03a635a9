// The built modules as files: what the Windows DLL asks of the system when it is loaded (its
// imports and header versions, for Windows XP SP2 to 7), and that no code of the module's own
// runs when either module is loaded: no initialiser entries from its objects, and the suite
// table as constant data in read-only memory. The images are read with binutils, on the Linux
// build, from the real files of both builds and the linker's map beside each.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_run.h"

namespace {

const std::string kWindowsModule = GRIFONET_WIN32_MODULE_PATH;
const std::string kLinuxModule = GRIFONET_LINUX_MODULE_PATH;
const std::string kImportAllowList = std::string(GRIFONET_SOURCE_DIR) + "/tests/module/module_imports.txt";

std::string MapOf(const std::string& module) { return module.substr(0, module.rfind('.')) + ".map"; }

// What a tool printed; fails the test when it could not run or failed.
std::string Output(const std::vector<std::string>& command) {
  const testsupport::Outcome outcome =
      testsupport::RunProgram(command[0], std::vector<std::string>(command.begin() + 1, command.end()));
  EXPECT_EQ(outcome.status, 0) << command[0] << " failed:\n" << outcome.output;
  return outcome.output;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return Lines(text.str());
}

// ---------------------------------------------------------------------------------------
// Imports and header of the Windows module

// "DLL function" for every function the module imports by name; an import by ordinal shows
// as "DLL #ordinal".
std::set<std::string> WindowsImports() {
  std::set<std::string> imports;
  std::string dll;
  bool inFunctions = false;
  const std::regex dllLine(R"(^\s*DLL Name: (\S+)\s*$)");
  const std::regex functionLine(R"(^\s*[0-9a-f]+\s+(\d+)\s+(\S+)\s*$)");
  const std::regex ordinalLine(R"(^\s*[0-9a-f]+\s+Ordinal\s+(\d+).*$)");
  std::smatch match;
  for (const std::string& line : Lines(Output({"i686-w64-mingw32-objdump", "-p", kWindowsModule}))) {
    if (std::regex_match(line, match, dllLine)) {
      dll = match[1];
      inFunctions = false;
    } else if (!dll.empty() && line.find("Member-Name") != std::string::npos) {
      inFunctions = true;
    } else if (inFunctions && std::regex_match(line, match, functionLine)) {
      imports.insert(dll + " " + match[2].str());
    } else if (inFunctions && std::regex_match(line, match, ordinalLine)) {
      imports.insert(dll + " #" + match[1].str());
    } else if (inFunctions && line.find_first_not_of(" \t") == std::string::npos) {
      inFunctions = false;
      dll.clear();
    }
  }
  return imports;
}

// The reviewed imports: "DLL function" lines; blank lines and # comments aside.
std::set<std::string> AllowedImports() {
  std::set<std::string> allowed;
  for (std::string line : FileLines(kImportAllowList)) {
    line = std::regex_replace(line, std::regex(R"(#.*$|^\s+|\s+$)"), "");
    if (!line.empty()) allowed.insert(std::regex_replace(line, std::regex(R"(\s+)"), " "));
  }
  return allowed;
}

// What Windows XP does not have, so that no such name gets onto the list by oversight either:
// kernel calls of Vista and later, and msvcrt.dll's secure functions (XP's msvcrt has none).
struct LaterWindowsCall {
  const char* pattern;
  const char* what;
};
const LaterWindowsCall kLaterWindowsCalls[] = {
    {R"(KERNEL32\.dll GetTickCount64)", "Vista's 64-bit tick count"},
    {R"(KERNEL32\.dll \w*SRWLock\w*)", "Vista's slim reader/writer locks"},
    {R"(KERNEL32\.dll \w*ConditionVariable\w*)", "Vista's condition variables"},
    {R"(KERNEL32\.dll InitOnce\w*)", "Vista's one-time initialisation"},
    {R"(KERNEL32\.dll Fls\w*)", "fiber-local storage (XP SP2 lacks it)"},
    {R"(KERNEL32\.dll \w*LocaleName\w*|KERNEL32\.dll \w+Ex(A|W)?)",
     "an extended call: Vista's *Ex locale calls and others"},
    {R"(KERNEL32\.dll (CreateSymbolicLink|GetFinalPathNameByHandle|GetFileInformationByHandleEx|SetFileInformationByHandle)\w*)",
     "Vista's file calls"},
    {R"(msvcrt\.dll \w+_s)", "a secure CRT function, which XP's msvcrt.dll lacks"},
};

// The few extended calls that Windows XP SP2 does have.
const std::set<std::string> kExtendedCallsOfXp = {"KERNEL32.dll IsDBCSLeadByteEx"};

std::string LaterWindowsReason(const std::string& import) {
  if (kExtendedCallsOfXp.count(import) != 0) return "";
  for (const LaterWindowsCall& call : kLaterWindowsCalls) {
    if (std::regex_match(import, std::regex(call.pattern))) return call.what;
  }
  return "";
}

TEST(WindowsModuleImports, EveryImportIsOnTheReviewedListOfWindowsXpFunctions) {
  const std::set<std::string> imports = WindowsImports();
  const std::set<std::string> allowed = AllowedImports();
  ASSERT_FALSE(imports.empty()) << "no imports read from " << kWindowsModule;
  ASSERT_TRUE(imports.count("SHELL32.dll ShellExecuteA")) << "the reader missed the module's own call";
  for (const std::string& import : imports) {
    EXPECT_TRUE(allowed.count(import) != 0)
        << import << " is imported but not on " << kImportAllowList
        << ": check that Windows XP SP2 exports it, then add it";
    const std::string later = LaterWindowsReason(import);
    EXPECT_EQ(later, "") << import << ": " << later;
  }
}

TEST(WindowsModuleImports, TheReviewedListHoldsNothingWindowsXpLacks) {
  for (const std::string& entry : AllowedImports()) {
    const std::string later = LaterWindowsReason(entry);
    EXPECT_EQ(later, "") << entry << " on " << kImportAllowList << ": " << later;
    EXPECT_TRUE(std::regex_match(entry, std::regex(R"((KERNEL32|msvcrt|SHELL32)\.dll \w+)")))
        << entry << ": the module needs nothing beyond these three system DLLs";
  }
}

// The image header's field as objdump prints it, e.g. "MajorOSystemVersion\t5".
int HeaderField(const std::string& dump, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(dump, match, std::regex("\n" + name + R"(\s+(\d+))"))) {
    ADD_FAILURE() << name << " not in the header";
    return -1;
  }
  return std::stoi(match[1]);
}

TEST(WindowsModuleHeader, OsAndSubsystemVersionsLetWindowsXpLoadIt) {
  const std::string dump = Output({"i686-w64-mingw32-objdump", "-p", kWindowsModule});
  struct Version {
    const char* major;
    const char* minor;
  };
  for (const Version& version : {Version{"MajorOSystemVersion", "MinorOSystemVersion"},
                                 Version{"MajorSubsystemVersion", "MinorSubsystemVersion"}}) {
    const int major = HeaderField(dump, version.major);
    const int minor = HeaderField(dump, version.minor);
    EXPECT_TRUE(major >= 0 && (major < 5 || (major == 5 && minor <= 1)))
        << version.major << " " << major << "." << minor << ": Windows XP is 5.1";
  }
}

// ---------------------------------------------------------------------------------------
// No code of the module's own at load time

// One input section as the linker's map places it.
struct MapPiece {
  std::string outputSection;
  std::string inputSection;
  unsigned long size;
  std::string file;
};

struct LinkerMap {
  std::vector<MapPiece> pieces;
  // Symbol name to the output section that holds it.
  std::vector<std::pair<std::string, std::string>> symbols;
};

// GNU ld's map: an output section starts in column 0 (".rdata  0xADDR  0xSIZE"); an input
// section is indented by one (" .rdata  0xADDR  0xSIZE FILE"), its address, size and file on
// the next line when its name is long; a symbol is an address and a name on a line of its own.
LinkerMap ReadLinkerMap(const std::string& path) {
  LinkerMap map;
  const std::vector<std::string> lines = FileLines(path);
  const std::regex outputLine(R"(^(\.\S+)(\s+0x[0-9a-f]+\s+0x[0-9a-f]+.*)?$)");
  const std::regex inputLine(R"(^ (\.\S+|COMMON)\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$)");
  const std::regex inputName(R"(^ (\.\S+|COMMON)$)");
  const std::regex inputRest(R"(^\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$)");
  const std::regex symbolLine(R"(^\s+0x[0-9a-f]+\s+([A-Za-z_][\w:<>, ()*&]*)$)");
  std::string output;
  std::smatch match;
  bool started = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("Linker script and memory map", 0) == 0) started = true;
    if (!started) continue;
    if (std::regex_match(line, match, outputLine)) {
      output = match[1];
    } else if (std::regex_match(line, match, inputLine)) {
      map.pieces.push_back({output, match[1], std::stoul(match[2], nullptr, 16), match[3]});
    } else if (std::regex_match(line, match, inputName) && i + 1 < lines.size()) {
      const std::string name = match[1];
      std::smatch rest;
      if (std::regex_match(lines[i + 1], rest, inputRest)) {
        map.pieces.push_back({output, name, std::stoul(rest[1], nullptr, 16), rest[2]});
        ++i;
      }
    } else if (std::regex_match(line, match, symbolLine)) {
      map.symbols.emplace_back(match[1], output);
    }
  }
  return map;
}

// The toolchain's own objects (start-up files, run-time libraries) lie in the system's
// folders; the module's are the build's.
bool FromTheToolchain(const std::string& file) { return file.rfind("/usr/", 0) == 0; }

bool IsInitialiserSection(const std::string& name) {
  return std::regex_match(name, std::regex(R"(\.ctors(\..*)?|\.init_array(\..*)?|\.CRT\$X[CI].*)"));
}

// In the sanitizer build the compiler gives every object a constructor of its own, at the
// priority it reserves for that (99), which registers the object's globals with the sanitizer:
// the instrumentation's, not the module's code.
#if defined(__SANITIZE_ADDRESS__)
bool FromTheInstrumentation(const MapPiece& piece) { return piece.inputSection == ".init_array.00099"; }
#else
bool FromTheInstrumentation(const MapPiece&) { return false; }
#endif

void ExpectNoInitialiserOfTheModulesOwn(const std::string& module) {
  const LinkerMap map = ReadLinkerMap(MapOf(module));
  int runtimeEntries = 0;
  for (const MapPiece& piece : map.pieces) {
    if (!IsInitialiserSection(piece.inputSection) || piece.size == 0 || FromTheInstrumentation(piece)) continue;
    if (FromTheToolchain(piece.file)) {
      ++runtimeEntries;
    } else {
      ADD_FAILURE() << piece.file << " adds " << piece.size << " bytes of " << piece.inputSection
                    << " to " << module << ": code of the module that runs when it is loaded";
    }
  }
  // The run-time always brings one of its own (GCC's frame setup, the exception pool): the
  // map was read.
  EXPECT_GT(runtimeEntries, 0) << "no initialiser at all found in " << MapOf(module);
}

std::string OutputSectionOf(const LinkerMap& map, const std::string& symbol) {
  for (const auto& entry : map.symbols) {
    if (entry.first == symbol) return entry.second;
  }
  return "";
}

TEST(ModuleLoad, TheWindowsModuleAddsNoInitialiserOfItsOwn) { ExpectNoInitialiserOfTheModulesOwn(kWindowsModule); }

TEST(ModuleLoad, TheLinuxModuleAddsNoInitialiserOfItsOwn) { ExpectNoInitialiserOfTheModulesOwn(kLinuxModule); }

// objdump -h: a section's name, then its flags on the next line.
TEST(ModuleLoad, TheWindowsSuiteTableLiesInAReadOnlySection) {
  const std::string section = OutputSectionOf(ReadLinkerMap(MapOf(kWindowsModule)), "SuiteTable");
  ASSERT_NE(section, "") << "SuiteTable is not in " << MapOf(kWindowsModule);
  const std::vector<std::string> headers = Lines(Output({"i686-w64-mingw32-objdump", "-h", kWindowsModule}));
  const std::regex header(R"(^\s*\d+\s+(\S+)\s+[0-9a-f]+\s.*$)");
  std::smatch match;
  bool found = false;
  for (std::size_t i = 0; i + 1 < headers.size(); ++i) {
    if (!std::regex_match(headers[i], match, header) || match[1] != section) continue;
    found = true;
    EXPECT_NE(headers[i + 1].find("READONLY"), std::string::npos)
        << "SuiteTable lies in " << section << ": " << headers[i + 1];
    EXPECT_EQ(headers[i + 1].find("CODE"), std::string::npos) << section << " is code";
  }
  EXPECT_TRUE(found) << section << " is not a section of " << kWindowsModule;
}

// On Linux a table of addresses is relocated when the module is loaded and made read-only
// right after: it must lie in the segment that the loader protects (GNU_RELRO), or in a
// section that is never writable.
TEST(ModuleLoad, TheLinuxSuiteTableIsReadOnlyOnceTheModuleIsLoaded) {
  std::smatch match;
  const std::string symbols = Output({"readelf", "-sW", kLinuxModule});
  ASSERT_TRUE(std::regex_search(symbols, match, std::regex(R"(\n\s*\d+: ([0-9a-f]+)\s+(\d+)\s+OBJECT\s+\w+\s+\w+\s+\d+ SuiteTable\n)")))
      << "SuiteTable is not among the symbols of " << kLinuxModule;
  const unsigned long start = std::stoul(match[1], nullptr, 16);
  const unsigned long end = start + std::stoul(match[2]);
  EXPECT_GT(end, start);

  bool readOnly = false;
  const std::regex segment(R"(^\s*(LOAD|GNU_RELRO)\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+0x[0-9a-f]+\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(R?W?E?)\s.*$)");
  for (const std::string& line : Lines(Output({"readelf", "-lW", kLinuxModule}))) {
    if (!std::regex_match(line, match, segment)) continue;
    const unsigned long from = std::stoul(match[2], nullptr, 16);
    const unsigned long to = from + std::stoul(match[3], nullptr, 16);
    if (start < from || end > to) continue;
    if (match[1] == "GNU_RELRO" || match[4].str().find('W') == std::string::npos) readOnly = true;
  }
  EXPECT_TRUE(readOnly) << "SuiteTable (0x" << std::hex << start << "-0x" << end
                        << ") lies in memory that stays writable";
}

}  // namespace
