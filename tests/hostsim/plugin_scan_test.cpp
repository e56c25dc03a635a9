// The host's plug-in scan: the property list found in both built modules without running
// them, and the property lists and module files that the scan must refuse, each with a
// message that names the file and the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/system/random_engine.h"
#include "hostsim/core/plugin_scan.h"
#include "tests/support/host_program.h"
#include "tests/support/property_list_bytes.h"
#include "tests/support/read_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::ReadBytes;
using testsupport::kPropertyList;
using testsupport::kCountAt;
using testsupport::kKindLengthAt;
using testsupport::kKindDataAt;
using testsupport::kVersionDataAt;
using testsupport::kEntryKeyAt;
using testsupport::kEntryLengthAt;
using testsupport::kEntryDataAt;

// ASSERT_TRUE in a helper returns from the helper alone, so after a failed write the calling test
// is marked failed but runs on. The tests leave their files behind; truncation keeps the tail of a
// longer file from an earlier run out of the new one.
void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

// Replaces every occurrence of `from` in `bytes` by `to` (of the same length); returns how many.
int ReplaceAll(Bytes* bytes, const Bytes& from, const Bytes& to) {
  int count = 0;
  // The copy happens in place, so a longer `to` could write past the end of the buffer. The next
  // search starts one byte after the last match, which means the loop moves forward even if `to`
  // equals `from`.
  for (auto at = std::search(bytes->begin(), bytes->end(), from.begin(), from.end());
       at != bytes->end(); at = std::search(at + 1, bytes->end(), from.begin(), from.end())) {
    std::copy(to.begin(), to.end(), at);
    ++count;
  }
  return count;
}

// Takes its bytes by value, so patching kPropertyList leaves the shared constant as it was. Only
// as many bytes as the replacement holds are overwritten, and the length stays the same. The
// caller must keep `at` plus the replacement's size within the bytes, since std::copy does not
// check.
Bytes Patched(Bytes bytes, size_t at, const Bytes& replacement) {
  std::copy(replacement.begin(), replacement.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

// Zero bytes survive only when the caller builds the string with an explicit length, as in
// std::string("PluginMain\0\0", 12); a bare literal would end at its first zero.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct ModuleFile {
  const char* label;
  const char* path;
};

// The Windows build reads Windows modules only.
#ifdef _WIN32
const ModuleFile kBuiltModules[] = {{"windows", GRIFONET_WIN32_MODULE_PATH}, {"this build", GRIFONET_MODULE_PATH}};
const ModuleFile kFixedModules[] = {{"windows", GRIFONET_WIN32_MODULE_PATH}};
#else
const ModuleFile kBuiltModules[] = {{"windows", GRIFONET_WIN32_MODULE_PATH},
                                    {"linux", GRIFONET_LINUX_MODULE_PATH},
                                    {"this build", GRIFONET_MODULE_PATH}};
// The damage test works on copies of these. Their labels become part of the scratch files' names,
// so a label must be usable in a file name.
const ModuleFile kFixedModules[] = {{"windows", GRIFONET_WIN32_MODULE_PATH},
                                    {"linux", GRIFONET_LINUX_MODULE_PATH}};
#endif

// The scan's messages start with the file's name without its folder, so the expected texts below
// spell out this prefix; change it here and they must change too.
std::string ScratchPath(const std::string& name) {
  return std::string(GRIFONET_BUILD_DIR) + "/plugin_scan_test_" + name;
}

// ---------------------------------------------------------------------------------------------
// The built modules

TEST(ScanModule, FindsThePluginInEveryBuiltModule) {
  for (const ModuleFile& module : kBuiltModules) {
    hostsim::PropertyList list;
    std::string error;
    ASSERT_TRUE(hostsim::ScanModule(module.path, &list, &error)) << module.label << ": " << error;
    EXPECT_EQ(list.kind, HOST_FOURCC('S', 'P', 'E', 'A')) << module.label;
    EXPECT_EQ(list.interfaceVersion, 2u) << module.label;
    EXPECT_EQ(list.entryName, "PluginMain") << module.label;
    EXPECT_EQ(list.pluginName, "Tutorial") << module.label;
    ASSERT_EQ(list.properties.size(), 4u) << module.label;
    // The order matters: the properties are compared by position, not looked up by key.
    const FourCC keys[] = {HOST_FOURCC('k', 'i', 'n', 'd'), HOST_FOURCC('i', 'v', 'r', 's'),
                           HOST_FOURCC('w', 'x', '8', '6'), HOST_FOURCC('p', 'i', 'n', 'm')};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(list.properties[i].vendor, HOST_FOURCC('A', 'D', 'B', 'E')) << i;
      EXPECT_EQ(list.properties[i].key, keys[i]) << i;
      EXPECT_EQ(list.properties[i].id, 0u) << i;
    }
    // The raw data keeps its terminating zero and padding: ten letters and one zero make 11 bytes,
    // and a second zero brings them to 12, a multiple of 4. The entryName compared above has
    // neither zero.
    EXPECT_EQ(list.properties[2].data, Text(std::string("PluginMain\0\0", 12)));
  }
}

// ---------------------------------------------------------------------------------------------
// Property lists

TEST(ParsePropertyList, RefusesEveryTruncation) {
  // Runs from no bytes at all to one byte short of the whole list. The error string is new in each
  // round, so a message can only come from the call just made.
  for (size_t size = 0; size < kPropertyList.size(); ++size) {
    hostsim::PropertyList list;
    std::string error;
    EXPECT_FALSE(hostsim::ParsePropertyList(kPropertyList.data(), size, &list, &error)) << size;
    EXPECT_FALSE(error.empty()) << size;
  }
}

TEST(ScanChecks, RefuseDamagedPropertyListsSayingWhatIsWrong) {
  // Numbers and four-character codes are stored with the low byte first. The count {0, 0, 1, 0} is
  // therefore 1 << 16 = 65536, and "BEPS" reads back as 'SPEB'. A short replacement changes only
  // the low bytes: {0, 0x10} turns the entry length 12 into 0x1000 = 4096, which is a multiple of
  // 4 and so gets as far as the check against the list's end.
  const struct {
    const char* what;
    Bytes list;
    const char* expectedError;
  } cases[] = {
      {"format word 2", Patched(kPropertyList, 0, {2, 0}), "format 2, not 1"},
      {"list version 1", Patched(kPropertyList, 2, {1}), "version 1, not 0"},
      {"65536 properties", Patched(kPropertyList, kCountAt, {0, 0, 1, 0}),
       "counts 65536 properties"},
      {"five properties", Patched(kPropertyList, kCountAt, {5}), "runs past the end of the list"},
      {"three properties", Patched(kPropertyList, kCountAt, {3}), "28 bytes after its last"},
      {"kind length 8", Patched(kPropertyList, kKindLengthAt, {8}), "holds 8 bytes instead of 4"},
      {"entry length not a multiple of 4", Patched(kPropertyList, kEntryLengthAt, {13}),
       "length 13, not a multiple of 4"},
      {"entry length past the end", Patched(kPropertyList, kEntryLengthAt, {0, 0x10}),
       "run past the end of the list"},
      {"entry name without its zero", Patched(kPropertyList, kEntryDataAt + 10, Text("XY")),
       "'wx86': its string has no terminating zero"},
      {"kind not SPEA", Patched(kPropertyList, kKindDataAt, Text("BEPS")),
       "plug-in kind is 'SPEB', not 'SPEA'"},
      {"interface version 3", Patched(kPropertyList, kVersionDataAt, {3}),
       "interface version is 3, not 2"},
      {"no wx86 property", Patched(kPropertyList, kEntryKeyAt, Text("68xx")),
       "no entry point for Windows x86"},
      {"empty entry name", Patched(kPropertyList, kEntryDataAt, {0}),
       "no entry point for Windows x86"},
  };
  for (const auto& damaged : cases) {
    hostsim::PropertyList list;
    std::string error;
    // The check runs only on a list that parsed, so the error comes from whichever of the two
    // steps refused first. A row does not say which step that has to be.
    bool ok = hostsim::ParsePropertyList(damaged.list.data(), damaged.list.size(), &list, &error) &&
              hostsim::CheckPropertyList(list, &error);
    EXPECT_FALSE(ok) << damaged.what;
    EXPECT_NE(error.find(damaged.expectedError), std::string::npos)
        << damaged.what << ": " << error;
  }
}

// Random damage (always the same) to the list: accepted or refused, never a crash.
TEST(ParsePropertyList, SurvivesRandomDamage) {
  // The fixed seed makes a failing round repeatable: the round number in the message leads back to
  // the same bytes.
  hostsim::RandomEngine random(20240613);
  for (int round = 0; round < 2000; ++round) {
    Bytes copy = kPropertyList;
    for (int flip = 0; flip < 3; ++flip) {
      // The right side of an assignment is evaluated first since C++17, so the new value is drawn
      // before the position. Splitting the line the other way round would change the whole
      // sequence of damage.
      copy[random() % copy.size()] = static_cast<uint8_t>(random());
    }
    hostsim::PropertyList list;
    std::string error;
    // Damage may leave a list that still parses, for example when a changed byte lies in the name,
    // so acceptance is no failure. Only a refusal without a message is.
    if (!hostsim::ParsePropertyList(copy.data(), copy.size(), &list, &error)) {
      EXPECT_FALSE(error.empty()) << round;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Damaged module files

TEST(ScanModule, RefusesModulesWhosePropertyListIsWrongNamingTheFile) {
  // Each replacement keeps the list well formed, so the fault lies in what it says. "PluginMaix"
  // has the ten letters of the real name and leaves the zeros after it alone; it is refused only
  // because the module exports no such function.
  const struct {
    const char* what;
    size_t at;
    Bytes replacement;
    const char* expectedError;
  } cases[] = {
      {"kind", kKindDataAt, Text("BEPS"), "plug-in kind is 'SPEB', not 'SPEA'"},
      {"version", kVersionDataAt, {3}, "interface version is 3, not 2"},
      {"entry", kEntryDataAt, Text("PluginMaix"),
       "the entry point PluginMaix named by the property list is not exported"},
  };
  for (const ModuleFile& module : kFixedModules) {
    for (const auto& damage : cases) {
      // Read anew for each case, so that one damage does not carry over into the next. The count
      // must be above zero, or the file written would be the undamaged module.
      Bytes file = ReadBytes(module.path);
      ASSERT_GT(
          ReplaceAll(&file, kPropertyList, Patched(kPropertyList, damage.at, damage.replacement)),
          0)
          << module.label;
      std::string name = std::string(module.label) + "_" + damage.what + ".aip";
      WriteBytes(ScratchPath(name), file);
      hostsim::PropertyList list;
      std::string error;
      EXPECT_FALSE(hostsim::ScanModule(ScratchPath(name), &list, &error)) << name;
      EXPECT_EQ(error, "plugin_scan_test_" + name + ": " + damage.expectedError);
    }
  }
}

// Reads four bytes, low byte first. at() throws past the end, so a file that is too short fails
// the test instead of being read out of bounds. The casts come before the shifts because a byte of
// 0x80 or more, shifted by 24 as an int, would not fit.
uint32_t GetLe32(const Bytes& bytes, size_t at) {
  return static_cast<uint32_t>(bytes.at(at)) | (static_cast<uint32_t>(bytes.at(at + 1)) << 8) |
         (static_cast<uint32_t>(bytes.at(at + 2)) << 16) | (static_cast<uint32_t>(bytes.at(at + 3)) << 24);
}

// Headers that the system's image helper and loader would follow out of the file: the scan (and
// so `scan` and `run`) refuses them on both builds with the same message, before anything of the
// module is handed to the system.
TEST(ScanModule, RefusesWindowsHeadersThatReachOutsideTheFile) {
  const Bytes module = ReadBytes(GRIFONET_WIN32_MODULE_PATH);
  // The DOS header holds the file offset of the PE signature at 0x3C.
  const size_t peHeader = GetLe32(module, 0x3C);
  // The section count follows the 4-byte signature and the 2-byte machine field.
  const size_t sectionCount = peHeader + 6;
  // Past the signature and file header (4 + 20 bytes) come 96 bytes of optional header, then the
  // data directories of 8 bytes each; the resource directory is the third. The 96 holds for 32-bit
  // images (PE32) only, as a 64-bit image has 112 there.
  const size_t resourceDirectory = peHeader + 24 + 96 + 8 * 2;
  // Both values are stored low byte first: {0xFF, 0xFF} is 65535 sections, and the four bytes of
  // the second row are the RVA 0x7FFFFFF0. The directory's size field, which follows the RVA, is
  // left alone.
  const struct {
    const char* name;
    size_t at;
    Bytes replacement;
    const char* expectedError;
  } cases[] = {
      {"sections.aip", sectionCount, {0xFF, 0xFF}, "PE: section table (65535 sections at "},
      {"resources.aip", resourceDirectory, {0xF0, 0xFF, 0xFF, 0x7F},
       "PE: resource directory at RVA 0x7FFFFFF0 lies outside the sections"},
  };
  for (const auto& damage : cases) {
    WriteBytes(ScratchPath(damage.name), Patched(module, damage.at, damage.replacement));
    const std::string path = testsupport::Native(ScratchPath(damage.name));
    hostsim::PropertyList list;
    std::string error;
    EXPECT_FALSE(hostsim::ScanModule(path, &list, &error)) << damage.name;
    // rfind with position 0 matches only at the very start, so this compares a prefix and leaves
    // the rest of the message open.
    EXPECT_EQ(error.rfind(std::string("plugin_scan_test_") + damage.name + ": " + damage.expectedError, 0), 0u)
        << error;
    // The scan's job fails on the file it was given; run is given a module it cannot use.
    const struct {
      std::string command;
      int status;
    } commands[] = {{"scan ", 1}, {"run ", 2}};
    for (const auto& [command, status] : commands) {
      const testsupport::Outcome outcome = testsupport::RunHost(command + path);
      EXPECT_EQ(outcome.status, status) << command << damage.name << ": " << outcome.output;
      EXPECT_NE(outcome.output.find(damage.expectedError), std::string::npos)
          << command << damage.name << ": " << outcome.output;
    }
  }
}

TEST(ScanModule, SaysWhenAModuleHasNoPropertyList) {
  // The section's or the resource type's name is changed, the bytes stay.
  Bytes linux = ReadBytes(GRIFONET_LINUX_MODULE_PATH);
  // Exactly one match is required, so that the rename hits the section's name and nothing else.
  // The zero in the pattern keeps longer names that begin the same way from matching.
  ASSERT_EQ(ReplaceAll(&linux, Text(std::string(".pipl\0", 6)), Text(std::string(".pipx\0", 6))),
            1);
  WriteBytes(ScratchPath("no_pipl.so"), linux);
  Bytes windows = ReadBytes(GRIFONET_WIN32_MODULE_PATH);
  // Resource names are stored as UTF-16, hence a zero after each letter.
  const Bytes wideName = {'P', 0, 'I', 0, 'P', 0, 'L', 0};
  ASSERT_EQ(ReplaceAll(&windows, wideName, {'P', 0, 'I', 0, 'P', 0, 'X', 0}), 1);
  WriteBytes(ScratchPath("no_pipl.dll"), windows);

  hostsim::PropertyList list;
  std::string error;
#ifndef _WIN32
  // Only this build's scan reads ELF files; the Windows module below is scanned on both.
  EXPECT_FALSE(hostsim::ScanModule(ScratchPath("no_pipl.so"), &list, &error));
  EXPECT_EQ(error, "plugin_scan_test_no_pipl.so: no plug-in property list (no .pipl section)");
#endif
  EXPECT_FALSE(hostsim::ScanModule(ScratchPath("no_pipl.dll"), &list, &error));
  EXPECT_EQ(error,
            "plugin_scan_test_no_pipl.dll: no plug-in property list (no resource \"PIPL\" 16000 "
            "language 1033)");
}

TEST(ScanModule, SaysWhenTheFileIsMissingOrNotAModule) {
  hostsim::PropertyList list;
  std::string error;
  // No test may write a scratch file called missing.aip, because scratch files stay in the build
  // folder and this scan would then find one.
  EXPECT_FALSE(hostsim::ScanModule(ScratchPath("missing.aip"), &list, &error));
  EXPECT_EQ(error.rfind("plugin_scan_test_missing.aip: cannot open", 0), 0u) << error;

  WriteBytes(ScratchPath("text.aip"), Text("not a module\n"));
  EXPECT_FALSE(hostsim::ScanModule(ScratchPath("text.aip"), &list, &error));
  EXPECT_EQ(error, "plugin_scan_test_text.aip: neither a Windows image nor an ELF file");

  // The first half keeps the start of the headers, so the file is still taken for a Windows image
  // and the refusal comes from the PE reader, unlike that of the text file above.
  Bytes cut = ReadBytes(GRIFONET_WIN32_MODULE_PATH);
  cut.resize(cut.size() / 2);
  WriteBytes(ScratchPath("cut.aip"), cut);
  EXPECT_FALSE(hostsim::ScanModule(ScratchPath("cut.aip"), &list, &error));
  EXPECT_EQ(error.rfind("plugin_scan_test_cut.aip: PE: ", 0), 0u) << error;
}

}  // namespace
