// A Windows module as the system sees it: the image helper maps the file and finds its
// directories, the loader opens it as a data file and image resource and hands out its
// resources. Nothing of the module runs, and nothing reaches the system's functions that the
// host's own reader of the bytes (pe_image.cpp) refuses.
#include <windows.h>
#include <imagehlp.h>

#include <cstring>

#include "hostsim/binfmt/pe_image.h"

namespace hostsim {

namespace {

// The error code is read before the string work, which could overwrite it. Code 5 ends the message
// with "(Windows error 5)"; code 0 means no system error was recorded, so the text says "not a
// valid image" instead.
std::string SystemError(const char* what) {
  const DWORD code = GetLastError();
  return std::string("PE: ") + what +
         (code != 0 ? " (Windows error " + std::to_string(code) + ")" : std::string(": not a valid image"));
}

// Converts in two calls, the first only to learn the length. With -1 as input length the count
// includes the ending zero, which the last resize drops: "abc" gives 4, then 3 characters. A
// failed conversion starts from one character, so that resize leaves an empty string instead of
// wrapping below zero.
std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(length > 0 ? static_cast<std::size_t>(length) : 1, L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], length);
  wide.resize(wide.size() - 1);
  return wide;
}

// The reverse of Wide, with the same two calls and the same empty result on failure.
std::string Utf8(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
  if (length > 0) WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], length, nullptr, nullptr);
  utf8.resize(utf8.size() - 1);
  return utf8;
}

// The file as the image helper maps it, with the bounds every read through it keeps to.
class MappedImage {
 public:
  // The last argument asks for a read-only mapping. A failure is kept in mapped_, not thrown, so
  // mapped() must be checked before any other method: the rest read through pointers that
  // MapAndLoad fills in.
  explicit MappedImage(const std::string& path) {
    std::memset(&image_, 0, sizeof image_);
    mapped_ = MapAndLoad(path.c_str(), nullptr, &image_, FALSE, TRUE) != FALSE;
  }
  ~MappedImage() {
    if (mapped_) UnMapAndLoad(&image_);
  }
  // A copy would unmap the same image a second time in its destructor.
  MappedImage(const MappedImage&) = delete;
  MappedImage& operator=(const MappedImage&) = delete;

  bool mapped() const { return mapped_; }
  const IMAGE_NT_HEADERS32* headers() const { return image_.FileHeader; }
  const IMAGE_SECTION_HEADER* sections() const { return image_.Sections; }
  ULONG sectionCount() const { return image_.NumberOfSections; }

  // The directory's data where the file holds it whole, or null.
  const uint8_t* Directory(USHORT entry, ULONG* size) const {
    // FALSE says that the bytes lie as in the file, not as the loader spreads them in memory, so
    // the helper translates the address through the section table. A null result stands both for a
    // directory that is absent and for one that runs past the end.
    const void* data = ImageDirectoryEntryToData(image_.MappedAddress, FALSE, entry, size);
    return data != nullptr && Holds(data, *size) ? static_cast<const uint8_t*>(data) : nullptr;
  }
  // The `length` bytes at `rva` where the file holds them whole, or null.
  const uint8_t* At(ULONG rva, std::size_t length) const {
    // The helper translates only the first byte's address; Holds then checks the whole length,
    // against the end of the mapping and not of the section.
    const void* data = ImageRvaToVa(image_.FileHeader, image_.MappedAddress, rva, nullptr);
    return data != nullptr && Holds(data, length) ? static_cast<const uint8_t*>(data) : nullptr;
  }
  // The zero-ended string at `rva`, or false when it does not end inside the file.
  bool StringAt(ULONG rva, std::string* text) const {
    const char* start = reinterpret_cast<const char*>(At(rva, 1));
    if (start == nullptr) return false;
    // At has vouched for one byte, so room is at least 1. strnlen returns room itself when it
    // meets no zero: with 5 bytes left, "abcd" and its zero give 4 and pass, while five letters
    // give 5 and are refused.
    const std::size_t room = static_cast<std::size_t>(end() - reinterpret_cast<const uint8_t*>(start));
    const std::size_t length = strnlen(start, room);
    if (length == room) return false;
    text->assign(start, length);
    return true;
  }

 private:
  const uint8_t* begin() const { return image_.MappedAddress; }
  const uint8_t* end() const { return image_.MappedAddress + image_.SizeOfImage; }
  // Compares the length with the room left instead of adding it to the pointer, so a huge length
  // cannot wrap around and pass. A length of 0 exactly at the end is accepted.
  bool Holds(const void* data, std::size_t length) const {
    const uint8_t* at = static_cast<const uint8_t*>(data);
    return at >= begin() && at <= end() && length <= static_cast<std::size_t>(end() - at);
  }

  // Owns the mapping: pointers handed out by Directory and At are valid only while this object
  // lives.
  LOADED_IMAGE image_;
  bool mapped_ = false;
};

// Magic is tested before the other optional header fields because it sits at the same place in
// 32-bit and 64-bit headers, while later fields, such as ImageBase, do not.
bool ReadHeaders(const MappedImage& file, PeImage* image, std::string* error) {
  const IMAGE_NT_HEADERS32& headers = *file.headers();
  if (headers.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
    *error = "PE: not a 32-bit image (optional header magic " + std::to_string(headers.OptionalHeader.Magic) + ")";
    return false;
  }
  image->machine = headers.FileHeader.Machine;
  image->characteristics = headers.FileHeader.Characteristics;
  image->isDll = (headers.FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;
  image->imageBase = headers.OptionalHeader.ImageBase;
  image->subsystem = headers.OptionalHeader.Subsystem;
  // The count comes from the file, but the header structure has room for 16 entries: a declared 20
  // is read as 16, a declared 10 as 10.
  const DWORD declared = headers.OptionalHeader.NumberOfRvaAndSizes;
  const DWORD directories = declared < IMAGE_NUMBEROF_DIRECTORY_ENTRIES ? declared : IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
  for (DWORD i = 0; i < directories; ++i) {
    image->dataDirectories.push_back(
        {headers.OptionalHeader.DataDirectory[i].VirtualAddress, headers.OptionalHeader.DataDirectory[i].Size});
  }
  for (ULONG i = 0; i < file.sectionCount(); ++i) {
    const IMAGE_SECTION_HEADER& header = file.sections()[i];
    PeSection section;
    // A name that fills all 8 bytes, such as ".textbss", has no ending zero, so the length is
    // capped at 8.
    section.name.assign(reinterpret_cast<const char*>(header.Name), strnlen(reinterpret_cast<const char*>(header.Name), 8));
    section.virtualAddress = header.VirtualAddress;
    section.virtualSize = header.Misc.VirtualSize;
    section.rawOffset = header.PointerToRawData;
    section.rawSize = header.SizeOfRawData;
    section.characteristics = header.Characteristics;
    image->sections.push_back(section);
  }
  return true;
}

// Joins three tables: entry i of the names goes with entry i of the ordinals, which is an index
// into the functions. With ordinal base 1 and index 4, the export gets ordinal 5 and the address
// at byte 16 of the function table.
bool ReadExports(const MappedImage& file, PeExportDirectory* exports, std::string* error) {
  ULONG size = 0;
  const uint8_t* data = file.Directory(IMAGE_DIRECTORY_ENTRY_EXPORT, &size);
  if (data == nullptr) return true;  // exports nothing
  if (size < sizeof(IMAGE_EXPORT_DIRECTORY)) {
    *error = "PE: the export directory is cut short";
    return false;
  }
  IMAGE_EXPORT_DIRECTORY directory;
  std::memcpy(&directory, data, sizeof directory);
  exports->present = true;
  exports->ordinalBase = directory.Base;
  exports->functionCount = directory.NumberOfFunctions;
  const uint8_t* names = file.At(directory.AddressOfNames, std::size_t{4} * directory.NumberOfNames);
  const uint8_t* ordinals = file.At(directory.AddressOfNameOrdinals, std::size_t{2} * directory.NumberOfNames);
  const uint8_t* functions = file.At(directory.AddressOfFunctions, std::size_t{4} * directory.NumberOfFunctions);
  // The module name is required, but the tables matter only when there are names: a module that
  // exports by ordinal alone passes with an empty namedExports.
  if (!file.StringAt(directory.Name, &exports->moduleName) ||
      (directory.NumberOfNames != 0 && (names == nullptr || ordinals == nullptr || functions == nullptr))) {
    *error = "PE: the export directory's names or tables lie outside the file";
    return false;
  }
  for (DWORD i = 0; i < directory.NumberOfNames; ++i) {
    DWORD nameRva = 0;
    WORD index = 0;
    // Copied with memcpy because nothing guarantees that the tables are aligned in the file.
    std::memcpy(&nameRva, names + 4 * i, 4);
    std::memcpy(&index, ordinals + 2 * i, 2);
    PeExport named;
    // The index must be checked before it is used below to read the function table, whose checked
    // length covers NumberOfFunctions entries.
    if (index >= directory.NumberOfFunctions || !file.StringAt(nameRva, &named.name)) {
      *error = "PE: export " + std::to_string(i) + " names a function or a name outside the file";
      return false;
    }
    named.ordinal = directory.Base + index;
    std::memcpy(&named.rva, functions + 4 * index, 4);
    exports->namedExports.push_back(named);
  }
  return true;
}

bool ReadImports(const MappedImage& file, std::vector<std::string>* dlls, std::string* error) {
  ULONG size = 0;
  const uint8_t* data = file.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT, &size);
  if (data == nullptr) return true;  // imports nothing
  // Stops at the descriptor without a name or where no whole 20-byte descriptor is left: a size of
  // 45 allows those at 0 and 20, but not one at 40.
  for (ULONG at = 0; at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= size; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, data + at, sizeof descriptor);
    if (descriptor.Name == 0) break;
    std::string name;
    if (!file.StringAt(descriptor.Name, &name)) {
      *error = "PE: the name of imported DLL " + std::to_string(dlls->size()) + " lies outside the file";
      return false;
    }
    dlls->push_back(name);
  }
  return true;
}

// The loader passes a numeric id as a pointer whose value is the number itself, so it must not be
// read as text: 16 becomes ResourceId(16), while a real string is converted to UTF-8.
ResourceId IdOf(LPCWSTR id) {
  if (IS_INTRESOURCE(id)) return ResourceId(static_cast<uint16_t>(reinterpret_cast<ULONG_PTR>(id)));
  return ResourceId(Utf8(id));
}

// State shared by the three nested callbacks, passed through their LONG_PTR argument. TakeType
// sets type and TakeName sets name before the next level starts, so TakeLanguage finds both filled
// in. They are the loader's own pointers, borrowed for the length of a callback; IdOf turns them
// into ids of our own.
struct Enumeration {
  HMODULE module = nullptr;
  std::vector<Resource>* resources = nullptr;
  LPCWSTR type = nullptr;
  LPCWSTR name = nullptr;
  bool failed = false;
};

BOOL CALLBACK TakeLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context) {
  Enumeration& enumeration = *reinterpret_cast<Enumeration*>(context);
  HRSRC found = FindResourceExW(enumeration.module, enumeration.type, enumeration.name, language);
  HGLOBAL loaded = found != nullptr ? LoadResource(enumeration.module, found) : nullptr;
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  const DWORD size = found != nullptr ? SizeofResource(enumeration.module, found) : 0;
  // Missing data is an error only when the resource has a size; an empty resource is kept, with no
  // bytes.
  if (data == nullptr && size != 0) {
    enumeration.failed = true;
    return FALSE;
  }
  Resource resource;
  resource.type = IdOf(enumeration.type);
  resource.name = IdOf(enumeration.name);
  resource.language = language;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // The bytes are copied because the loader's memory goes away with FreeLibrary.
  if (size != 0) resource.data.assign(bytes, bytes + size);
  enumeration.resources->push_back(resource);
  return TRUE;
}

BOOL CALLBACK TakeName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR context) {
  Enumeration& enumeration = *reinterpret_cast<Enumeration*>(context);
  enumeration.name = name;
  EnumResourceLanguagesW(module, type, name, TakeLanguage, context);
  // The result of the inner enumeration is not used; the failed flag carries the error up, and
  // FALSE here ends the walk at this level too.
  return !enumeration.failed;
}

BOOL CALLBACK TakeType(HMODULE module, LPWSTR type, LONG_PTR context) {
  Enumeration& enumeration = *reinterpret_cast<Enumeration*>(context);
  enumeration.type = type;
  EnumResourceNamesW(module, type, TakeName, context);
  return !enumeration.failed;
}

// Walks types, then names, then languages, appending one Resource per language. On failure, those
// taken so far stay in the list; LoadPeImage clears them.
bool ReadResources(const std::string& path, std::vector<Resource>* resources, std::string* error) {
  HMODULE module = LoadLibraryExW(Wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) {
    *error = SystemError("the loader refuses to open it as a data file");
    return false;
  }
  Enumeration enumeration;
  enumeration.module = module;
  enumeration.resources = resources;
  // A module without resources is no failure of the enumeration: it yields none.
  EnumResourceTypesW(module, TakeType, reinterpret_cast<LONG_PTR>(&enumeration));
  FreeLibrary(module);
  // Only the flag tells a failed load from a module without resources, as the enumeration's own
  // result is not looked at.
  if (enumeration.failed) {
    *error = SystemError("a resource cannot be loaded");
    return false;
  }
  return true;
}

}  // namespace

// Two stages: the host's reader judges the bytes, then the system's functions fill the image from
// the path. What the first stage parsed is used only for its verdict and then dropped.
bool LoadPeImage(const std::string& path, const std::vector<uint8_t>& bytes, PeImage* image, std::string* error) {
  *image = PeImage();
  if (!LooksLikePeImage(bytes.data(), bytes.size())) {
    *error = "PE: not a Windows image (no MZ header)";
    return false;
  }
  // The image helper and the loader take the headers as they are: a section count larger than
  // the section table, or a directory outside the file, makes them read past the mapping. Only
  // an image that the host's own bounds-checked reader accepts goes on to them.
  PeImage checked;
  if (!ParsePeImage(bytes.data(), bytes.size(), &checked, error)) return false;
  MappedImage file(path);
  if (!file.mapped()) {
    *error = SystemError("the image helper refuses to map it");
    return false;
  }
  // The chain stops at the first failure, so its message is the one the caller sees. Headers come
  // first because they refuse images that are not 32-bit.
  bool ok = ReadHeaders(file, image, error) && ReadExports(file, &image->exports, error) &&
            ReadImports(file, &image->importedDlls, error) && ReadResources(path, &image->resources, error);
  // Parts read before the failure are cleared, so the caller gets a full image or an empty one.
  if (!ok) *image = PeImage();
  return ok;
}

}  // namespace hostsim
