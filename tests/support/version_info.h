// Reader of version resources (VS_VERSIONINFO): the fixed part, the string tables and the
// translations, from the resource's bytes, for the tests that look into the Windows module from
// Linux. On Windows the tests ask the system's version calls as well.
#ifndef TESTS_SUPPORT_VERSION_INFO_H
#define TESTS_SUPPORT_VERSION_INFO_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

struct VersionString {
  std::string table;  // language and code page in hex, "040904E4"
  std::string key;
  std::string value;
};

struct VersionTranslation {
  uint16_t language = 0;
  uint16_t codePage = 0;
};

struct VersionInfo {
  std::array<uint16_t, 4> fileVersion = {};  // most significant part first: 14,0,0,0
  std::array<uint16_t, 4> productVersion = {};
  uint32_t fileFlagsMask = 0;
  uint32_t fileFlags = 0;
  uint32_t fileOs = 0;
  uint32_t fileType = 0;
  uint32_t fileSubtype = 0;
  std::vector<VersionString> strings;
  std::vector<VersionTranslation> translations;
};

const uint32_t kVersionOsNtWindows32 = 0x00040004;
const uint32_t kVersionFileTypeDll = 2;

bool ParseVersionInfo(const uint8_t* data, size_t size, VersionInfo* info, std::string* error);

// The value of the first string with this key, or null.
const std::string* FindVersionString(const VersionInfo& info, const std::string& key);

#ifdef _WIN32
// The same resource as the system's version calls read it from a file (GetFileVersionInfo and
// VerQueryValue), to hold the reader above against them.
struct SystemFixedVersion {
  uint32_t signature = 0;
  uint32_t fileVersionMs = 0;  // major << 16 | minor
  uint32_t fileVersionLs = 0;
  uint32_t productVersionMs = 0;
  uint32_t productVersionLs = 0;
  uint32_t fileOs = 0;
  uint32_t fileType = 0;
};

// The file's version block and its fixed part; false, with the system's error in `error`,
// when the system finds no block or no fixed part in it.
bool ReadSystemVersion(const char* path, std::vector<char>* block, SystemFixedVersion* fixed, std::string* error);
// The block's translations, in its order.
std::vector<VersionTranslation> SystemVersionTranslations(const std::vector<char>& block);
// The text of `key` in the string table of the block's first translation; "" when none.
std::string SystemVersionString(const std::vector<char>& block, const char* key);
#endif

}  // namespace hostsim

#endif
