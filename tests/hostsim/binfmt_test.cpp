// The binary readers on the modules that both builds produce: the Windows DLL's headers,
// exports, imports and resources (as each build's host sees them), the Linux shared object's resource sections and exports,
// and the readers' answers to truncated and corrupted copies of those files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <boost/algorithm/string/case_conv.hpp>

#include "hostsim/binfmt/elf_image.h"
#include "hostsim/system/random_engine.h"
#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/binfmt/module_resources.h"
#include "hostsim/binfmt/pe_image.h"
#include "common/res_file.h"
#include "common/resource.h"
#include "tests/support/version_info.h"
#include "tests/support/module_fixture.h"
#include "tests/support/property_list_bytes.h"
#include "tests/support/read_bytes.h"

#ifdef _WIN32
#include <windows.h>
// The host's resource lookup keeps its name; the system's macro of that name is not used here.
#undef FindResource
#endif

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::ReadBytes;
using testsupport::kPropertyList;

// The file is read on the first call and kept for the whole run. Callers share these bytes through
// a const reference, so a test that damages them works on a copy.
const Bytes& WindowsModule() {
  static const Bytes bytes = ReadBytes(GRIFONET_WIN32_MODULE_PATH);
  return bytes;
}

const Bytes& LinuxModule() {
  static const Bytes bytes = ReadBytes(GRIFONET_LINUX_MODULE_PATH);
  return bytes;
}

// The Windows module as this build's host sees it: through the system's image helper and
// loader on Windows, through the host's own reader on Linux.
hostsim::PeImage ParsedWindowsModule() {
  hostsim::PeImage image;
  std::string error;
  // EXPECT and not ASSERT, because ASSERT leaves the function with a plain return, which one that
  // returns a value cannot use. After a failed read the test is marked as failed and its caller
  // goes on with the image as it stands.
  EXPECT_TRUE(hostsim::ReadPeImage(GRIFONET_WIN32_MODULE_PATH, &image, &error)) << error;
  return image;
}

// Unlike the Windows module, this one is parsed from the bytes in memory and no path is handed
// over.
hostsim::ElfImage ParsedLinuxModule() {
  hostsim::ElfImage image;
  std::string error;
  EXPECT_TRUE(hostsim::ParseElfImage(LinuxModule().data(), LinuxModule().size(), &image, &error))
      << error;
  return image;
}

// Looks in US English alone; a test that wants another language calls FindResource itself. The
// result is a pointer, so callers hold the image in a variable of their own for as long as they
// use it.
const hostsim::Resource* FindIn(const std::vector<hostsim::Resource>& resources,
                                const hostsim::ResourceId& type, const hostsim::ResourceId& name) {
  return hostsim::FindResource(resources, type, name, hostsim::kLanguageEnglishUs);
}

// Lowest byte first: 78 56 34 12 gives 0x12345678. The bytes are widened to unsigned before the
// shift, since a byte of 0x80 or more moved up by 24 would not fit a signed int. An offset past
// the end makes at() throw instead of reading foreign memory.
uint32_t GetLe32(const Bytes& bytes, size_t at) {
  return static_cast<uint32_t>(bytes.at(at)) | (static_cast<uint32_t>(bytes.at(at + 1)) << 8) |
         (static_cast<uint32_t>(bytes.at(at + 2)) << 16) |
         (static_cast<uint32_t>(bytes.at(at + 3)) << 24);
}

// No widening is needed here: the largest result, 0xFFFF, fits the int in which the shift is done.
uint16_t GetLe16(const Bytes& bytes, size_t at) {
  return static_cast<uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

// The counterpart of GetLe32. It overwrites four bytes where they stand and never lengthens the
// copy; an offset past the end throws.
void PutLe32(Bytes* bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes->at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}

// Lowest byte first: 0x020B is stored as 0B 02.
void PutLe16(Bytes* bytes, size_t at, uint16_t value) {
  bytes->at(at) = static_cast<uint8_t>(value);
  bytes->at(at + 1) = static_cast<uint8_t>(value >> 8);
}

// ---------------------------------------------------------------------------------------------
// The Windows module

TEST(WindowsModule, IsA32BitX86DllThatExportsPluginMainAloneAtOrdinalOne) {
  hostsim::PeImage image = ParsedWindowsModule();
  EXPECT_EQ(image.machine, hostsim::kPeMachineI386);
  EXPECT_TRUE(image.isDll);
  ASSERT_TRUE(image.exports.present);
  EXPECT_EQ(image.exports.moduleName, "GrifonetAi_CS4_CS5.aip");
  EXPECT_EQ(image.exports.ordinalBase, 1u);
  // The count of functions is checked beside the list of names, because a function exported by its
  // ordinal alone would raise the count and leave no name.
  EXPECT_EQ(image.exports.functionCount, 1u);
  ASSERT_EQ(image.exports.namedExports.size(), 1u);
  EXPECT_EQ(image.exports.namedExports[0].name, "PluginMain");
  EXPECT_EQ(image.exports.namedExports[0].ordinal, 1u);
  // An address of 0 would be a name that leads to no function.
  EXPECT_NE(image.exports.namedExports[0].rva, 0u);
}

TEST(WindowsModule, ImportsOnlySystemDlls) {
  // The run-times are linked in: no libgcc_s, libstdc++ or libwinpthread DLL may be needed.
  const std::set<std::string> system = {"kernel32.dll", "msvcrt.dll", "user32.dll",
                                        "shell32.dll",  "gdi32.dll",  "advapi32.dll",
                                        "comctl32.dll"};
  hostsim::PeImage image = ParsedWindowsModule();
  // Without this check a reader that found no imports at all would pass, as the loop below would
  // have nothing to test.
  EXPECT_FALSE(image.importedDlls.empty());
  for (const std::string& dll : image.importedDlls) {
    // DLL names are not case-sensitive on Windows and may be written as KERNEL32.dll, so they are
    // lowered before the lookup in the set.
    EXPECT_TRUE(system.count(boost::algorithm::to_lower_copy(dll))) << "imports " << dll;
  }
}

// Works in two directions: each resource found must be in the table of known ones, and then three
// of the known ones must be found. The dialog and the PNGI image are allowed here but not
// demanded.
TEST(WindowsModule, CarriesOnlyItsOwnResourcesAllInUsEnglish) {
  struct Known {
    hostsim::ResourceId type;
    hostsim::ResourceId name;
  };
  // A type or a name is either text, such as "PIPL", or a number; ResourceId takes both, which
  // lets them share one table.
  const Known known[] = {{"PIPL", 16000},
                         {hostsim::kResourceTypeDialog, 16000},
                         {"PNGI", 16051},
                         {hostsim::kResourceTypeVersion, 1},
                         {hostsim::kResourceTypeManifest, 2}};
  hostsim::PeImage image = ParsedWindowsModule();
  for (const hostsim::Resource& resource : image.resources) {
    std::string what = hostsim::ResourceText(resource.type, resource.name, resource.language);
    EXPECT_EQ(resource.language, hostsim::kLanguageEnglishUs) << what;
    bool isKnown = std::any_of(std::begin(known), std::end(known), [&](const Known& k) {
      return hostsim::SameResourceId(k.type, resource.type) &&
             hostsim::SameResourceId(k.name, resource.name);
    });
    EXPECT_TRUE(isKnown) << what << " is not one of the module's resources";
  }
  // The loop above accepts a module without resources, so those that must be there are asked for
  // by name.
  EXPECT_TRUE(FindIn(image.resources, "PIPL", 16000));
  EXPECT_TRUE(FindIn(image.resources, hostsim::kResourceTypeVersion, 1));
  EXPECT_TRUE(FindIn(image.resources, hostsim::kResourceTypeManifest, 2));
}

TEST(WindowsModule, PropertyListIsExactlyThe106Bytes) {
  hostsim::PeImage image = ParsedWindowsModule();
  const hostsim::Resource* pipl = FindIn(image.resources, "PIPL", 16000);
  // ASSERT ends the test here when the resource is missing; the next line would otherwise follow a
  // null pointer.
  ASSERT_TRUE(pipl);
  EXPECT_EQ(pipl->data, kPropertyList);
  // Type names are found without regard to case, like the Windows loader finds them.
  EXPECT_EQ(FindIn(image.resources, "pipl", 16000), pipl);
  // The same type and name in a language the module does not carry must give nothing: the lookup
  // does not fall back to US English.
  EXPECT_FALSE(hostsim::FindResource(image.resources, "PIPL", 16000, 1031));
}

TEST(WindowsModule, VersionResourceIsVersion14OfA32BitWindowsDll) {
  hostsim::PeImage image = ParsedWindowsModule();
  const hostsim::Resource* version = FindIn(image.resources, hostsim::kResourceTypeVersion, 1);
  ASSERT_TRUE(version);
  hostsim::VersionInfo info;
  std::string error;
  ASSERT_TRUE(hostsim::ParseVersionInfo(version->data.data(), version->data.size(), &info, &error))
      << error;
  // The binary version has four 16-bit parts with the major number first. The strings checked
  // further down are stored apart from it and say "14.0", so both forms have to be kept in step.
  const std::array<uint16_t, 4> fourteen = {14, 0, 0, 0};
  EXPECT_EQ(info.fileVersion, fourteen);
  EXPECT_EQ(info.productVersion, fourteen);
  EXPECT_EQ(info.fileOs, hostsim::kVersionOsNtWindows32);
  EXPECT_EQ(info.fileType, hostsim::kVersionFileTypeDll);
  ASSERT_EQ(info.translations.size(), 1u);
  EXPECT_EQ(info.translations[0].language, 0x409);
  EXPECT_EQ(info.translations[0].codePage, 1252);

  std::set<std::string> tables;
  for (const hostsim::VersionString& entry : info.strings) tables.insert(entry.table);
  // A string table is named by its translation in hexadecimal, language first: 0x0409 is US
  // English, and code page 1252 is 0x04E4. The name must therefore agree with the translation
  // checked above.
  EXPECT_EQ(tables, std::set<std::string>{"040904E4"});
  const struct {
    const char* key;
    const char* value;  // null: any text of our own, but not empty
  } expected[] = {{"FileVersion", "14.0"},      {"ProductVersion", "14.0"},
                  {"InternalName", "Tutorial"}, {"OriginalFilename", "Tutorial.aip"},
                  {"CompanyName", nullptr},     {"FileDescription", nullptr},
                  {"ProductName", nullptr},     {"LegalCopyright", nullptr}};
  for (const auto& entry : expected) {
    const std::string* value = hostsim::FindVersionString(info, entry.key);
    // Stops at the first missing string, because the value is read through this pointer just
    // below.
    ASSERT_TRUE(value) << entry.key;
    if (entry.value) {
      EXPECT_EQ(*value, entry.value) << entry.key;
    } else {
      EXPECT_FALSE(value->empty()) << entry.key;
    }
  }
}

#ifdef _WIN32
// What the system's version calls read from the module file: the same block as above, as a
// host or the file's properties show it.
TEST(WindowsModule, TheSystemsVersionCallsReadVersion14OfA32BitWindowsDll) {
  std::vector<char> block;
  hostsim::SystemFixedVersion fixed;
  std::string error;
  ASSERT_TRUE(hostsim::ReadSystemVersion(GRIFONET_WIN32_MODULE_PATH, &block, &fixed, &error)) << error;
  // The mark that opens the fixed part of a version block; the test of the version reader further
  // down searches for the same number as the bytes BD 04 EF FE.
  EXPECT_EQ(fixed.signature, 0xFEEF04BDu);
  // Two 16-bit parts share each number, the major one in the upper half: 14 << 16 is 917504 and
  // stands for 14.0. The lower pair of parts is the separate number checked next.
  EXPECT_EQ(fixed.fileVersionMs, 14u << 16);
  EXPECT_EQ(fixed.fileVersionLs, 0u);
  EXPECT_EQ(fixed.productVersionMs, 14u << 16);
  EXPECT_EQ(fixed.fileOs, static_cast<DWORD>(VOS_NT_WINDOWS32));
  EXPECT_EQ(fixed.fileType, static_cast<DWORD>(VFT_DLL));

  const std::vector<hostsim::VersionTranslation> translations = hostsim::SystemVersionTranslations(block);
  ASSERT_EQ(translations.size(), 1u) << "one translation";
  EXPECT_EQ(translations[0].language, 0x409);
  EXPECT_EQ(translations[0].codePage, 1252);

  EXPECT_EQ(hostsim::SystemVersionString(block, "FileVersion"), "14.0");
  EXPECT_EQ(hostsim::SystemVersionString(block, "ProductVersion"), "14.0");
  EXPECT_EQ(hostsim::SystemVersionString(block, "InternalName"), "Tutorial");
  EXPECT_EQ(hostsim::SystemVersionString(block, "OriginalFilename"), "Tutorial.aip");
  for (const char* ours : {"CompanyName", "FileDescription", "ProductName", "LegalCopyright"}) {
    EXPECT_NE(hostsim::SystemVersionString(block, ours), "") << ours;
  }
}
#endif

TEST(WindowsModule, ManifestAsksForAsInvokerWithoutUiAccessAndNothingElse) {
  hostsim::PeImage image = ParsedWindowsModule();
  const hostsim::Resource* manifest = FindIn(image.resources, hostsim::kResourceTypeManifest, 2);
  ASSERT_TRUE(manifest);
  std::string text(manifest->data.begin(), manifest->data.end());
  Bytes source = ReadBytes(GRIFONET_SOURCE_DIR "/resources/module.manifest");
  // The embedded manifest must equal its source byte for byte, so a change of line endings or an
  // added byte order mark would fail as well.
  EXPECT_EQ(text, std::string(source.begin(), source.end()));

  // Every element, with its attributes as written.
  std::vector<std::string> elements;
  for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
    // A letter after the bracket marks an opening tag. Closing tags, comments and the XML
    // declaration go on with a slash, an exclamation mark or a question mark and are passed over.
    if (open + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[open + 1]))) {
      // Takes the text between the brackets: with the opening one at 0 and the closing one at 4
      // the length is 4 - 0 - 1 = 3.
      elements.push_back(text.substr(open + 1, text.find('>', open) - open - 1));
    }
  }
  const std::set<std::string> allowed = {"assembly", "trustInfo", "security", "requestedPrivileges",
                                         "requestedExecutionLevel"};
  int levels = 0;
  for (const std::string& element : elements) {
    // The name ends at white space or at the slash of a self-closing tag. A tag without either
    // gives npos, and substr then takes the whole of it.
    std::string name = element.substr(0, element.find_first_of(" \t\r\n/"));
    EXPECT_TRUE(allowed.count(name)) << "manifest element " << name;
    if (name != "requestedExecutionLevel") continue;
    ++levels;
    // The slash belongs to the expected text because the element was cut out just before its
    // closing bracket.
    EXPECT_EQ(element, "requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/");
  }
  // The loop checks what such an element says, not that there is one; the count catches a manifest
  // with none or with two.
  EXPECT_EQ(levels, 1);
}

// ---------------------------------------------------------------------------------------------
// The Linux module

TEST(LinuxModule, PropertyListSectionHoldsExactlyThe106Bytes) {
  SKIP_WITHOUT_ELF_READER();
  hostsim::ElfImage image = ParsedLinuxModule();
  const hostsim::ElfSection* pipl = hostsim::FindElfSection(image, hostsim::kPropertyListSection);
  ASSERT_TRUE(pipl);
  EXPECT_EQ(pipl->bytes, kPropertyList);
}

TEST(LinuxModule, WindowsResourcesSectionEqualsTheDllsResources) {
  SKIP_WITHOUT_ELF_READER();
  std::vector<hostsim::Resource> fromElf;
  std::vector<hostsim::Resource> fromDll;
  std::string error;
  ASSERT_TRUE(hostsim::ReadModuleResources(GRIFONET_LINUX_MODULE_PATH, &fromElf, &error)) << error;
  ASSERT_TRUE(hostsim::ReadModuleResources(GRIFONET_WIN32_MODULE_PATH, &fromDll, &error)) << error;
  // With equal counts, finding each resource of the DLL in the Linux module also leaves no room
  // there for extra ones, as long as no resource is listed twice.
  ASSERT_EQ(fromElf.size(), fromDll.size());
  for (const hostsim::Resource& resource : fromDll) {
    std::string what = hostsim::ResourceText(resource.type, resource.name, resource.language);
    const hostsim::Resource* same =
        hostsim::FindResource(fromElf, resource.type, resource.name, resource.language);
    ASSERT_TRUE(same) << what << " is missing from the Linux module";
    // The lookup ignores the case of type names, so the spelling is compared separately.
    EXPECT_EQ(same->type.name, resource.type.name) << what;
    EXPECT_EQ(same->data, resource.data) << what;
  }
}

TEST(LinuxModule, ExportsPluginMainAlone) {
  SKIP_WITHOUT_ELF_READER();
  hostsim::ElfImage image = ParsedLinuxModule();
  EXPECT_EQ(image.type, hostsim::kElfTypeSharedObject);
  std::vector<std::string> names;
  for (const hostsim::ElfSymbol& symbol : image.exportedSymbols) names.push_back(symbol.name);
  // Comparing whole lists refuses a second exported symbol as well as a missing PluginMain.
  EXPECT_EQ(names, std::vector<std::string>{"PluginMain"});
  EXPECT_FALSE(image.neededLibraries.empty());
}

TEST(ThisBuildsModule, CarriesTheSameResourcesAsTheWindowsModule) {
  std::vector<hostsim::Resource> ours;
  std::vector<hostsim::Resource> windows;
  std::string error;
  ASSERT_TRUE(hostsim::ReadModuleResources(GRIFONET_MODULE_PATH, &ours, &error)) << error;
  ASSERT_TRUE(hostsim::ReadModuleResources(GRIFONET_WIN32_MODULE_PATH, &windows, &error)) << error;
  ASSERT_EQ(ours.size(), windows.size());
  // The two lists are compared by position, so both modules must also give their resources in the
  // same order. The sizes were asserted first, which keeps the index inside both.
  for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(ours[i].data, windows[i].data);
}

// ---------------------------------------------------------------------------------------------
// Malformed Windows images

// File offsets of the structures that the corruptions below aim at.
struct PeLayout {
  // Where the PE signature stands; the 20-byte file header follows it, and its fields are reached
  // from here.
  size_t peHeader = 0;
  size_t optionalHeader = 0;
  size_t sectionTable = 0;
  size_t exportDirectory = 0;
  // The offsets stored inside the resource tree count from this place and not from the start of
  // the file, so they are added to it or taken from it.
  size_t resourceRoot = 0;
  size_t firstNameDirectory = 0;  // under the root's first type entry
  size_t firstLanguageDirectory = 0;
  size_t firstDataEntry = 0;
  // Kept for the corruptions that have to turn an RVA in the damaged copy into a file offset
  // themselves.
  std::vector<hostsim::PeSection> sections;
};

// Directories give addresses in the loaded image, while the corruptions change bytes in the file;
// the section table links the two. An address that no section covers marks the test as failed.
size_t FileOffsetOf(const std::vector<hostsim::PeSection>& sections, uint32_t rva) {
  uint32_t offset = 0;
  EXPECT_TRUE(hostsim::PeRvaToFileOffset(sections, rva, 1, &offset)) << rva;
  return offset;
}

// Follows the headers of the undamaged module, each offset building on those before it, so the
// corruptions hit the right fields even when a new build moves them.
PeLayout LocateWindowsModule() {
  const Bytes& dll = WindowsModule();
  hostsim::PeImage image = ParsedWindowsModule();
  PeLayout layout;
  layout.sections = image.sections;
  // The DOS header keeps the file offset of the PE signature at 0x3C.
  layout.peHeader = GetLe32(dll, 0x3C);
  // 4 bytes of signature and 20 of file header lie in between.
  layout.optionalHeader = layout.peHeader + 24;
  // The size of the optional header is a field of the file header, at 4 + 16 = 20 from the
  // signature, and the section table begins right behind that many bytes.
  layout.sectionTable = layout.optionalHeader + GetLe16(dll, layout.peHeader + 20);
  layout.exportDirectory =
      FileOffsetOf(image.sections, image.dataDirectories[hostsim::kPeDirectoryExport].rva);
  layout.resourceRoot =
      FileOffsetOf(image.sections, image.dataDirectories[hostsim::kPeDirectoryResource].rva);
  // A resource directory opens with 16 bytes of header. Its first entry holds an identifier and
  // then an offset, so the offset is at 16 + 4 = 20. The top bit says that the offset leads to
  // another directory and is masked off: 0x80000030 means 0x30 bytes from the root.
  layout.firstNameDirectory =
      layout.resourceRoot + (GetLe32(dll, layout.resourceRoot + 20) & 0x7FFFFFFF);
  layout.firstLanguageDirectory =
      layout.resourceRoot + (GetLe32(dll, layout.firstNameDirectory + 20) & 0x7FFFFFFF);
  // No mask at the third level: an entry there leads to a data entry, and its top bit is clear.
  layout.firstDataEntry = layout.resourceRoot + GetLe32(dll, layout.firstLanguageDirectory + 20);
  return layout;
}

// A damaged copy as each reader of this build meets it: the bytes through ParsePeImage, and a
// file of them through ReadPeImage, which on Windows goes on to the system's image helper and
// loader. What the bytes' reader refuses, the file's refuses with the same message, and neither
// crashes (the system may still refuse a copy the bytes' reader accepts). Returns the bytes'
// refusal.
bool RefusedByEveryReader(const Bytes& copy, const std::string& what, std::string* error) {
  hostsim::PeImage image;
  const bool parsed = hostsim::ParsePeImage(copy.data(), copy.size(), &image, error);
  // One file per test: the tests of a program may run side by side.
  const std::string name = std::string("binfmt_test_") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".dll";
  const std::string path = std::string(GRIFONET_BUILD_DIR) + "/" + name;
  {
    // The enclosing braces close the stream before ReadPeImage opens the path, so the bytes have
    // left the buffer by then. Each call within a test overwrites the copy before it.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(copy.data()), static_cast<std::streamsize>(copy.size()));
    EXPECT_TRUE(file.good()) << path;
  }
  std::string fileError;
  const bool loaded = hostsim::ReadPeImage(path, &image, &fileError);
  // Checked in one direction only: a copy the bytes' reader accepts may still be refused on its
  // way through the file.
  if (!parsed) {
    EXPECT_FALSE(loaded) << what;
    // The file's reader puts the bare file name, without its directory, in front of the same
    // message.
    EXPECT_EQ(fileError, name + ": " + *error) << what;
  }
  return !parsed;
}

struct Corruption {
  const char* what;
  // A std::function, because some of the corruptions capture a local variable, and a lambda with a
  // capture does not turn into a plain function pointer.
  std::function<void(Bytes*, const PeLayout&)> apply;
  // A fragment of the message, enough to show that the copy was refused for the damage done and
  // not for something else.
  const char* expectedError;
};

TEST(PeReader, RefusesCorruptedCopiesOfTheModuleSayingWhatIsWrong) {
  // Far past the end of the module, yet with the top bit clear, so no field takes it for a flagged
  // or negative number.
  const uint32_t farAway = 0x7FFFFFF0;
  // Each entry spoils one structure and leaves the rest whole. In a 32-bit image the data
  // directories start 96 bytes into the optional header and take 8 bytes each, so the export
  // directory is at 96, the import directory at 104 and the resource directory at 112.
  const Corruption corruptions[] = {
      {"no MZ", [](Bytes* b, const PeLayout&) { (*b)[1] = 'X'; }, "no MZ header"},
      {"PE header offset past the end",
       [&](Bytes* b, const PeLayout&) { PutLe32(b, 0x3C, farAway); }, "no PE signature"},
      {"PE32+ magic", [](Bytes* b, const PeLayout& l) { PutLe16(b, l.optionalHeader, 0x020B); },
       "PE32+"},
      {"unknown magic", [](Bytes* b, const PeLayout& l) { PutLe16(b, l.optionalHeader, 0x0107); },
       "magic"},
      {"optional header too short",
       [](Bytes* b, const PeLayout& l) { PutLe16(b, l.peHeader + 20, 40); }, "cut short"},
      {"65535 sections", [](Bytes* b, const PeLayout& l) { PutLe16(b, l.peHeader + 6, 0xFFFF); },
       "section"},
      {"section data past the end",
       [](Bytes* b, const PeLayout& l) { PutLe32(b, l.sectionTable + 20, 0xFFFFFF00); },
       "runs past the end of the file"},
      {"export directory outside the sections",
       [&](Bytes* b, const PeLayout& l) { PutLe32(b, l.optionalHeader + 96, farAway); },
       "export directory at RVA"},
      {"export module name outside the sections",
       [&](Bytes* b, const PeLayout& l) { PutLe32(b, l.exportDirectory + 12, farAway); },
       "module name"},
      {"a billion export names",
       [](Bytes* b, const PeLayout& l) { PutLe32(b, l.exportDirectory + 24, 1000000000); },
       "name tables"},
      {"export name pointing past the functions",
       [](Bytes* b, const PeLayout& l) {
         // The field at 36 is the address of the ordinal table, whose entries are indexes into the
         // table of functions. The module exports one function, so 0 is the one valid index and 7
         // points past the end.
         size_t ordinals = FileOffsetOf(l.sections, GetLe32(*b, l.exportDirectory + 36));
         PutLe16(b, ordinals, 7);
       },
       "function index 7"},
      {"import directory outside the sections",
       [&](Bytes* b, const PeLayout& l) { PutLe32(b, l.optionalHeader + 104, farAway); },
       "import directory"},
      {"resource directory outside the sections",
       [&](Bytes* b, const PeLayout& l) { PutLe32(b, l.optionalHeader + 112, farAway); },
       "resource directory at RVA"},
      {"65535 entries in the type directory",
       [](Bytes* b, const PeLayout& l) { PutLe16(b, l.resourceRoot + 14, 0xFFFF); },
       "entries run past"},
      {"name directory leading back to the root",
       [](Bytes* b, const PeLayout& l) { PutLe32(b, l.resourceRoot + 20, 0x80000000); },
       "reached twice"},
      {"language directory leading back to its name directory",
       [](Bytes* b, const PeLayout& l) {
         // The top bit makes the entry a directory again, one level below the last that is
         // allowed. Offsets count from the resource root, hence the subtraction: a name directory
         // 0x30 bytes behind the root is written as 0x80000030.
         PutLe32(b, l.firstLanguageDirectory + 20,
                 0x80000000 | static_cast<uint32_t>(l.firstNameDirectory - l.resourceRoot));
       },
       "deeper than three levels"},
      {"type entry leading straight to data",
       [](Bytes* b, const PeLayout& l) {
         // Clearing the top bit turns the first type entry from a directory into data, two levels
         // too early; the offset itself stays the same.
         PutLe32(b, l.resourceRoot + 20, GetLe32(*b, l.resourceRoot + 20) & 0x7FFFFFFF);
       },
       "shallower than three levels"},
      {"type name outside the resource data",
       [](Bytes* b, const PeLayout& l) { PutLe32(b, l.resourceRoot + 16, 0x8FFFFFF0); },
       "resource name at offset"},
      {"resource data outside the sections",
       [&](Bytes* b, const PeLayout& l) { PutLe32(b, l.firstDataEntry, farAway); },
       "lie outside the sections"},
      {"resource data larger than the file",
       [](Bytes* b, const PeLayout& l) { PutLe32(b, l.firstDataEntry + 4, 0x7FFFFFFF); },
       "lie outside the sections"},
  };
  PeLayout layout = LocateWindowsModule();
  for (const Corruption& corruption : corruptions) {
    // A fresh copy for each corruption, so that damage never adds up and each message belongs to a
    // single cause.
    Bytes copy = WindowsModule();
    corruption.apply(&copy, layout);
    std::string error;
    EXPECT_TRUE(RefusedByEveryReader(copy, corruption.what, &error)) << corruption.what;
    EXPECT_NE(error.find(corruption.expectedError), std::string::npos)
        << corruption.what << ": " << error;
  }
}

TEST(PeReader, RefusesTheModuleCutShortInItsHeadersOrInsideASection) {
  PeLayout layout = LocateWindowsModule();
  // Lengths that end inside the DOS header, right behind its 64 bytes, inside the PE signature,
  // the file header and the optional header, and halfway through the first 40-byte section header.
  std::vector<size_t> cuts = {0,
                              1,
                              2,
                              0x3C,
                              0x40,
                              layout.peHeader + 2,
                              layout.peHeader + 10,
                              layout.optionalHeader + 50,
                              layout.sectionTable + 20};
  for (const hostsim::PeSection& section : layout.sections) {
    // A section without bytes in the file, as for zeroed data, has no middle to cut at and is
    // passed over.
    if (section.rawSize != 0) cuts.push_back(section.rawOffset + section.rawSize / 2);
  }
  for (size_t cut : cuts) {
    const Bytes& whole = WindowsModule();
    // A real copy and not just a smaller length, since the same bytes are also written out for the
    // file's reader. The cut at 0 gives an empty vector.
    const Bytes copy(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    std::string error;
    EXPECT_TRUE(RefusedByEveryReader(copy, "cut at " + std::to_string(cut), &error)) << cut;
    EXPECT_FALSE(error.empty()) << cut;
  }
}

// Flips bytes at random (always the same way) in the headers and the resource section: the
// readers may accept or refuse each copy, but must neither crash nor read out of bounds.
TEST(PeReader, SurvivesRandomDamageToHeadersAndResources) {
  PeLayout layout = LocateWindowsModule();
  hostsim::PeImage pristine = ParsedWindowsModule();
  // Points into pristine.sections, so pristine has to stay alive and unchanged for as long as the
  // rounds run.
  const hostsim::PeSection* rsrc = nullptr;
  for (const hostsim::PeSection& section : pristine.sections) {
    if (section.name == ".rsrc") rsrc = &section;
  }
  ASSERT_TRUE(rsrc);
  hostsim::RandomEngine random(20240611);
  for (int round = 0; round < 300; ++round) {
    Bytes copy = WindowsModule();
    for (int flip = 0; flip < 4; ++flip) {
      bool inHeaders = random() % 2 == 0;
      size_t start = inHeaders ? 0 : rsrc->rawOffset;
      // The headers reach from the start of the file to the end of the section table, at 40 bytes
      // a section: three sections would add 120 to the table's offset.
      size_t length =
          inHeaders ? layout.sectionTable + 40 * pristine.sections.size() : rsrc->rawSize;
      // The new byte may equal the old one and two flips may meet, so a round changes at most four
      // bytes and possibly none.
      copy[start + random() % length] = static_cast<uint8_t>(random());
    }
    std::string error;
    if (RefusedByEveryReader(copy, "round " + std::to_string(round), &error)) {
      EXPECT_FALSE(error.empty()) << round;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Malformed ELF files

struct ElfLayout {
  // Offset in the file of the first section header; the header of section i lies i times the
  // header size behind it.
  size_t sectionHeaders = 0;
  size_t sectionHeaderSize = 0;
  size_t piplHeader = 0;    // the section header of .pipl
  size_t dynsymHeader = 0;  // the section header of .dynsym
};

ElfLayout LocateLinuxModule() {
  const Bytes& so = LinuxModule();
  hostsim::ElfImage image = ParsedLinuxModule();
  // The offsets used here and in the corruptions are those of the 64-bit layout; in a 32-bit file
  // they would fall on other fields.
  EXPECT_TRUE(image.is64Bit);  // the Linux build is x86-64
  ElfLayout layout;
  // The field has 8 bytes, of which the lower four are read; that is enough for a module below 4
  // GiB.
  layout.sectionHeaders = static_cast<size_t>(GetLe32(so, 0x28));
  layout.sectionHeaderSize = GetLe16(so, 0x3A);
  for (size_t i = 0; i < image.sections.size(); ++i) {
    // Relies on the reader keeping the sections in the order of the file's table, the empty first
    // one included, so that an index in the image is also an index in the file.
    size_t header = layout.sectionHeaders + i * layout.sectionHeaderSize;
    if (image.sections[i].name == ".pipl") layout.piplHeader = header;
    if (image.sections[i].name == ".dynsym") layout.dynsymHeader = header;
  }
  // 0 can stand for "not found" because the file opens with the ELF header and no section header
  // can lie there.
  EXPECT_NE(layout.piplHeader, 0u);
  EXPECT_NE(layout.dynsymHeader, 0u);
  return layout;
}

TEST(ElfReader, RefusesCorruptedCopiesOfTheModuleSayingWhatIsWrong) {
  SKIP_WITHOUT_ELF_READER();
  // The fields are those of 64-bit ELF. In the ELF header they are the class at 4, the byte order
  // at 5, and at 0x28 to 0x3E the place, size and number of the section headers and the index of
  // the name table. In a section header the name is at 0, the data's offset at 24, the linked
  // section at 40 and the entry size at 56.
  const struct {
    const char* what;
    std::function<void(Bytes*, const ElfLayout&)> apply;
    const char* expectedError;
  } corruptions[] = {
      {"no magic", [](Bytes* b, const ElfLayout&) { (*b)[1] = 'X'; }, "no ELF magic"},
      {"class 3", [](Bytes* b, const ElfLayout&) { (*b)[4] = 3; }, "unknown ELF class 3"},
      {"big-endian", [](Bytes* b, const ElfLayout&) { (*b)[5] = 2; }, "not a little-endian"},
      {"section headers past the end",
       [](Bytes* b, const ElfLayout&) { PutLe32(b, 0x28, 0x7FFFFFF0); }, "section headers"},
      {"65535 sections", [](Bytes* b, const ElfLayout&) { PutLe16(b, 0x3C, 0xFFFF); },
       "run past the end of the file"},
      {"section header size 8", [](Bytes* b, const ElfLayout&) { PutLe16(b, 0x3A, 8); },
       "section header size 8 is not 64"},
      {"name table index past the sections",
       [](Bytes* b, const ElfLayout&) { PutLe16(b, 0x3E, 0x7FFF); }, "section name table index"},
      {"section data past the end",
       [](Bytes* b, const ElfLayout& l) { PutLe32(b, l.piplHeader + 24, 0x7FFFFFF0); },
       "(.pipl): its data cannot be read"},
      {"section name outside the name table",
       [](Bytes* b, const ElfLayout& l) { PutLe32(b, l.piplHeader, 0x7FFFFFF0); },
       "lies outside the section name table"},
      {"dynamic symbols without a string table",
       [](Bytes* b, const ElfLayout& l) { PutLe32(b, l.dynsymHeader + 40, 0xFFFF); },
       "not a string table"},
      {"dynamic symbol size 1",
       [](Bytes* b, const ElfLayout& l) { PutLe32(b, l.dynsymHeader + 56, 1); }, "symbol size 1 is not 24"},
  };
  ElfLayout layout = LocateLinuxModule();
  for (const auto& corruption : corruptions) {
    // Each corruption starts from the whole module again; the layout stays valid because the
    // damage overwrites bytes and moves none.
    Bytes copy = LinuxModule();
    corruption.apply(&copy, layout);
    hostsim::ElfImage image;
    std::string error;
    EXPECT_FALSE(hostsim::ParseElfImage(copy.data(), copy.size(), &image, &error))
        << corruption.what;
    EXPECT_NE(error.find(corruption.expectedError), std::string::npos)
        << corruption.what << ": " << error;
  }
}

TEST(ElfReader, RefusesTheModuleCutShortAnywhere) {
  SKIP_WITHOUT_ELF_READER();
  // The linker puts the section headers last, so every cut loses some of them.
  size_t size = LinuxModule().size();
  // An empty input, an incomplete magic, the magic alone, one byte less than the 16 of the
  // identification, a cut inside the 64-byte header, and the whole module without its last byte.
  std::vector<size_t> cuts = {0, 3, 4, 15, 40, size - 1};
  // Fifteen more cuts spread evenly: a module of 1600 bytes would be cut at 100, 200 and so on up
  // to 1500.
  for (size_t part = 1; part < 16; ++part) cuts.push_back(size * part / 16);
  for (size_t cut : cuts) {
    hostsim::ElfImage image;
    std::string error;
    EXPECT_FALSE(hostsim::ParseElfImage(LinuxModule().data(), cut, &image, &error)) << cut;
    EXPECT_FALSE(error.empty()) << cut;
  }
}

TEST(ElfReader, SurvivesRandomDamageToHeadersAndSectionTable) {
  SKIP_WITHOUT_ELF_READER();
  ElfLayout layout = LocateLinuxModule();
  const hostsim::ElfImage pristine = ParsedLinuxModule();
  // Taken from the undamaged module, which keeps the chosen places inside the copy however the
  // damage changes the header's own count.
  size_t tableSize = pristine.sections.size() * layout.sectionHeaderSize;
  hostsim::RandomEngine random(20240612);
  for (int round = 0; round < 300; ++round) {
    Bytes copy = LinuxModule();
    for (int flip = 0; flip < 3; ++flip) {
      // Half of the changes on average fall in the 64-byte ELF header and the others in the
      // section table, the parts that steer the reader to everything else.
      size_t at = random() % 2 == 0 ? random() % 64 : layout.sectionHeaders + random() % tableSize;
      copy[at] = static_cast<uint8_t>(random());
    }
    hostsim::ElfImage image;
    std::string error;
    if (!hostsim::ParseElfImage(copy.data(), copy.size(), &image, &error)) {
      EXPECT_FALSE(error.empty()) << round;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Malformed .res files and version resources

Bytes WindowsResourcesSection() {
  hostsim::ElfImage image = ParsedLinuxModule();
  const hostsim::ElfSection* section =
      hostsim::FindElfSection(image, hostsim::kWindowsResourcesSection);
  EXPECT_TRUE(section);
  // Returns a copy, since the image that holds the section ends with this function. A missing
  // section has already failed the test above and gives empty bytes.
  return section ? section->bytes : Bytes();
}

TEST(ResFileReader, RefusesEveryCutInsideAnEntryAndKeepsWholeEntriesBeforeACut) {
  SKIP_WITHOUT_ELF_READER();
  Bytes res = WindowsResourcesSection();
  std::vector<hostsim::Resource> all;
  std::string error;
  ASSERT_TRUE(hostsim::ParseResFile(res.data(), res.size(), &all, &error)) << error;
  // Finds the property list by its content, which gives its position without help from the reader
  // under test.
  auto pipl = std::search(res.begin(), res.end(), kPropertyList.begin(), kPropertyList.end());
  ASSERT_NE(pipl, res.end());
  size_t piplStart = static_cast<size_t>(pipl - res.begin());

  for (size_t cut = 0; cut < res.size(); ++cut) {
    std::vector<hostsim::Resource> some;
    error.clear();
    bool ok = hostsim::ParseResFile(res.data(), cut, &some, &error);
    // A cut at piplStart + 106 keeps the whole list and is left out, as it may fall between two
    // entries. For a list that starts at 100 the cuts from 101 to 205 must be refused.
    bool insidePropertyList = cut > piplStart && cut < piplStart + kPropertyList.size();
    if (insidePropertyList) {
      EXPECT_FALSE(ok) << cut;
    }
    if (!ok) {
      EXPECT_FALSE(error.empty()) << cut;
      // A refused cut needs a message and nothing more; the checks below are for cuts that were
      // accepted.
      continue;
    }
    // An accepted cut must give the first entries of the whole file, unchanged and in order.
    // ASSERT guards the next line, which indexes the full list by the shorter one.
    ASSERT_LE(some.size(), all.size()) << cut;
    for (size_t i = 0; i < some.size(); ++i) EXPECT_EQ(some[i].data, all[i].data) << cut;
  }
}

TEST(ResFileReader, RefusesBadSizesInAHeader) {
  SKIP_WITHOUT_ELF_READER();
  Bytes res = WindowsResourcesSection();
  const size_t second = 32;  // the empty entry that opens the file takes 32 bytes
  // An entry starts with the size of its data and, 4 bytes on, the size of its header. A header of
  // 36 bytes passes the minimum of 32, so that case gets as far as the later check on the fields
  // inside.
  const struct {
    const char* what;
    size_t at;
    uint32_t value;
    const char* expectedError;
  } corruptions[] = {
      {"data size past the end", second, 0x7FFFFFF0, "bytes of data run past the end"},
      {"header size below the minimum", second + 4, 8, "below the minimum of 32"},
      {"header size past the end", second + 4, 0x7FFFFFF0, "runs past the end"},
      {"header too short for its fields", second + 4, 36, "leaves no room for the language"},
  };
  for (const auto& corruption : corruptions) {
    Bytes copy = res;
    PutLe32(&copy, corruption.at, corruption.value);
    std::vector<hostsim::Resource> resources;
    std::string error;
    EXPECT_FALSE(hostsim::ParseResFile(copy.data(), copy.size(), &resources, &error))
        << corruption.what;
    EXPECT_NE(error.find(corruption.expectedError), std::string::npos)
        << corruption.what << ": " << error;
  }
}

TEST(VersionInfoReader, RefusesEveryTruncationAndAMissingSignature) {
  hostsim::PeImage image = ParsedWindowsModule();
  const hostsim::Resource* version = FindIn(image.resources, hostsim::kResourceTypeVersion, 1);
  ASSERT_TRUE(version);
  const Bytes& data = version->data;
  hostsim::VersionInfo info;
  std::string error;
  // Takes each length from 0 up to one byte less than the whole, so the loss of even the last byte
  // has to be noticed.
  for (size_t cut = 0; cut < data.size(); ++cut) {
    EXPECT_FALSE(hostsim::ParseVersionInfo(data.data(), cut, &info, &error)) << cut;
  }
  // The signature 0xFEEF04BD as it lies in the file, lowest byte first.
  const uint8_t fixedInfoSignature[] = {0xBD, 0x04, 0xEF, 0xFE};
  auto signature = std::search(data.begin(), data.end(), std::begin(fixedInfoSignature),
                               std::end(fixedInfoSignature));
  ASSERT_NE(signature, data.end());
  Bytes copy = data;
  // One byte of the signature is changed and the length stays the same, so the refusal cannot come
  // from a check on sizes.
  copy[static_cast<size_t>(signature - data.begin())] = 0;
  EXPECT_FALSE(hostsim::ParseVersionInfo(copy.data(), copy.size(), &info, &error));
  EXPECT_NE(error.find("no fixed file information"), std::string::npos) << error;
}

TEST(ModuleResources, SaysWhichFileIsNotAModule) {
  std::vector<hostsim::Resource> resources;
  std::string error;
  // The resource script exists and can be opened, so it is the content that must be refused. The
  // message names it without its directory.
  EXPECT_FALSE(
      hostsim::ReadModuleResources(GRIFONET_SOURCE_DIR "/resources/module.rc", &resources, &error));
  EXPECT_EQ(error, "module.rc: neither a Windows image nor an ELF file");
  EXPECT_FALSE(
      hostsim::ReadModuleResources(GRIFONET_BUILD_DIR "/no-such-module.aip", &resources, &error));
  // Just the beginning is compared, which leaves the words after "cannot open" free.
  EXPECT_EQ(error.rfind("no-such-module.aip: cannot open", 0), 0u) << error;
}

}  // namespace
