/*
 * Reads a file's version resource through the system's calls. ReadSystemVersion fills the block
 * that the other two functions then query. Query's pointers lead into that block, so it must stay
 * alive and unchanged while they are used; the callers copy out what they return.
 */
#include <windows.h>

#include <cstdio>

#include "tests/support/version_info.h"

namespace hostsim {

namespace {

// The value VerQueryValue finds for the query, with its length; null when none.
const void* Query(const std::vector<char>& block, const char* query, UINT* length) {
  void* value = nullptr;
  *length = 0;
  // VerQueryValueA is told no block size, so an empty block is turned away first. The length it
  // gives is in bytes for the fixed part and the translations, but in characters for strings.
  if (block.empty() || !VerQueryValueA(block.data(), query, &value, length)) return nullptr;
  return value;
}

}  // namespace

bool ReadSystemVersion(const char* path, std::vector<char>* block, SystemFixedVersion* fixed, std::string* error) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) {
    *error = std::string(path) + ": no version block the system can find, error " + std::to_string(GetLastError());
    return false;
  }
  // The block is sized before the second call, which writes up to that many bytes into it.
  block->assign(size, 0);
  if (!GetFileVersionInfoA(path, 0, size, block->data())) {
    *error = std::string(path) + ": the system cannot read its version block, error " + std::to_string(GetLastError());
    return false;
  }
  UINT length = 0;
  // A lone backslash asks for the root, which is the fixed part.
  const void* value = Query(*block, "\\", &length);
  // The length is checked before the cast, so no field is read past the value's end.
  if (value == nullptr || length < sizeof(VS_FIXEDFILEINFO)) {
    *error = std::string(path) + ": the version block has no fixed part";
    return false;
  }
  const VS_FIXEDFILEINFO* system = static_cast<const VS_FIXEDFILEINFO*>(value);
  fixed->signature = system->dwSignature;
  fixed->fileVersionMs = system->dwFileVersionMS;
  fixed->fileVersionLs = system->dwFileVersionLS;
  fixed->productVersionMs = system->dwProductVersionMS;
  fixed->productVersionLs = system->dwProductVersionLS;
  fixed->fileOs = system->dwFileOS;
  fixed->fileType = system->dwFileType;
  return true;
}

std::vector<VersionTranslation> SystemVersionTranslations(const std::vector<char>& block) {
  UINT length = 0;
  const WORD* words = static_cast<const WORD*>(Query(block, "\\VarFileInfo\\Translation", &length));
  std::vector<VersionTranslation> translations;
  // Each translation is two words, language then code page: 8 bytes are 4 words, read at 0 and 2.
  // Testing at + 1 leaves out a last word without a partner.
  for (UINT at = 0; words != nullptr && at + 1 < length / sizeof(WORD); at += 2) {
    translations.push_back(VersionTranslation{words[at], words[at + 1]});
  }
  return translations;
}

std::string SystemVersionString(const std::vector<char>& block, const char* key) {
  const std::vector<VersionTranslation> translations = SystemVersionTranslations(block);
  if (translations.empty()) return "";
  char query[128];
  // Four digits each, padded with zeros: 0x0409 and 0x04E4 name the table 040904E4. The text
  // before the key takes 25 characters, so a key of up to 102 fits; a longer one is cut.
  std::snprintf(query, sizeof query, "\\StringFileInfo\\%04X%04X\\%s", translations[0].language,
                translations[0].codePage, key);
  UINT length = 0;
  const char* value = static_cast<const char*>(Query(block, query, &length));
  return value != nullptr && length != 0 ? std::string(value) : "";
}

}  // namespace hostsim
