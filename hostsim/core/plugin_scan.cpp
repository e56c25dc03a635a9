/*
 * Decides whether a module file is a plug-in this host loads. ScanModule drives the steps:
 * ViewModule reduces either file format to the same pair of property list bytes and exported
 * names, ParsePropertyList decodes the bytes, CheckPropertyList judges the decoded values, and
 * ExportsEntryPoint looks for the named entry point. Each step needs the result of the one before
 * it, and the first failure ends the scan with its reason.
 */
#include "hostsim/core/plugin_scan.h"

#include <cstdio>

#include "common/byte_span.h"
#include "hostsim/binfmt/elf_image.h"
#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/binfmt/module_resources.h"
#include "hostsim/binfmt/pe_image.h"

namespace hostsim {

namespace {

const uint16_t kListFormat = 1;
const uint32_t kListVersion = 0;
// 2 + 4 + 4 bytes without padding, so the first property starts at offset 10.
const uint32_t kListHeaderSize = 10;      // format word, list version, count
const uint32_t kPropertyHeaderSize = 16;  // vendor, key, id, length

// The vendor has to match as well as the key. Another vendor's property with the same key is
// stored in the list but neither checked nor taken into a named field.
bool IsStringProperty(const PluginProperty& property) {
  return property.vendor == kPropertyVendor &&
         (property.key == kPropertyEntryPointWin32 || property.key == kPropertyPluginName);
}

bool IsNumberProperty(const PluginProperty& property) {
  return property.vendor == kPropertyVendor &&
         (property.key == kPropertyKind || property.key == kPropertyInterfaceVersion);
}

std::string PropertyText(const PluginProperty& property) {
  return "property " + FourCCText(property.vendor) + " " + FourCCText(property.key);
}

// Takes the property's value into the list's named fields.
bool TakeValue(const PluginProperty& property, PropertyList* list, std::string* error) {
  ByteSpan data = MakeByteSpan(property.data);
  if (IsNumberProperty(property)) {
    uint32_t value = 0;
    // The size is checked first, so the read below cannot fail and its result is not looked at.
    if (data.size != 4) {
      *error =
          PropertyText(property) + " holds " + std::to_string(data.size) + " bytes instead of 4";
      return false;
    }
    ReadLe32(data, 0, &value);
    if (property.key == kPropertyKind) list->kind = value;
    if (property.key == kPropertyInterfaceVersion) list->interfaceVersion = value;
  }
  if (IsStringProperty(property)) {
    std::string text;
    // The search for the zero stays inside the property's own bytes. A name such as "Main" needs 5
    // bytes with its zero and so takes up 8, because lengths are multiples of 4.
    if (!ReadZeroEndedString(data, 0, data.size, &text)) {
      *error = PropertyText(property) + ": its string has no terminating zero";
      return false;
    }
    // When a key occurs twice, the later property overwrites the earlier value.
    if (property.key == kPropertyEntryPointWin32) list->entryName = text;
    if (property.key == kPropertyPluginName) list->pluginName = text;
  }
  return true;
}

// The module's property list and the names it exports, from the module's file.
struct ModuleView {
  std::vector<uint8_t> propertyList;
  std::vector<std::string> exported;
};

bool ViewModule(const std::string& path, const std::vector<uint8_t>& file, ModuleView* view, std::string* error) {
  if (LooksLikeElfImage(file.data(), file.size())) {
    ElfImage image;
    if (!ParseElfImage(file.data(), file.size(), &image, error)) return false;
    const ElfSection* section = FindElfSection(image, kPropertyListSection);
    if (!section) {
      *error = std::string("no plug-in property list (no ") + kPropertyListSection + " section)";
      return false;
    }
    // The whole section counts as the list, so the check for leftover bytes in ParsePropertyList
    // applies to the section's full size.
    view->propertyList = section->bytes;
    for (const ElfSymbol& symbol : image.exportedSymbols) view->exported.push_back(symbol.name);
    return true;
  }
  if (!LooksLikePeImage(file.data(), file.size())) {
    *error = "neither a Windows image nor an ELF file";
    return false;
  }
  PeImage image;
  if (!LoadPeImage(path, file, &image, error)) return false;
  const Resource* resource =
      FindResource(image.resources, "PIPL", kPropertyListResourceId, kLanguageEnglishUs);
  if (!resource) {
    *error = "no plug-in property list (no " +
             ResourceText("PIPL", kPropertyListResourceId, kLanguageEnglishUs) + ")";
    return false;
  }
  // The image is local to this function, so the view takes its own copy of the bytes.
  view->propertyList = resource->data;
  for (const PeExport& named : image.exports.namedExports) view->exported.push_back(named.name);
  return true;
}

// True when the module exports a function of this name.
bool ExportsEntryPoint(const ModuleView& view, const std::string& name, std::string* error) {
  // The comparison is exact, including upper and lower case.
  for (const std::string& exported : view.exported) {
    if (exported == name) return true;
  }
  *error = "the entry point " + name + " named by the property list is not exported";
  return false;
}

}  // namespace

// Walks the list from front to back, checking each size before reading what it covers. On failure
// the list may still hold the properties read before the bad one, so callers must go by the return
// value.
bool ParsePropertyList(const uint8_t* data, size_t size, PropertyList* list, std::string* error) {
  *list = PropertyList();
  ByteSpan bytes = MakeByteSpan(data, size);
  uint16_t format = 0;
  uint32_t version = 0;
  uint32_t count = 0;
  if (!ReadLe16(bytes, 0, &format) || !ReadLe32(bytes, 2, &version) ||
      !ReadLe32(bytes, 6, &count)) {
    *error = "property list of " + std::to_string(size) + " bytes is too short for its header";
    return false;
  }
  if (format != kListFormat) {
    *error = "property list has format " + std::to_string(format) + ", not 1";
    return false;
  }
  if (version != kListVersion) {
    *error = "property list has version " + std::to_string(version) + ", not 0";
    return false;
  }
  // The header was read, so the subtraction cannot wrap. A list of 42 bytes has room for (42 - 10)
  // / 16 = 2 property headers, and a count of 3 is refused before the loop starts. This is only an
  // upper limit, since the properties' data takes room too.
  if (count > (bytes.size - kListHeaderSize) / kPropertyHeaderSize) {
    *error = "property list counts " + std::to_string(count) + " properties, more than its " +
             std::to_string(size) + " bytes hold";
    return false;
  }
  uint64_t at = kListHeaderSize;
  for (uint32_t i = 0; i < count; ++i) {
    PluginProperty property;
    uint32_t length = 0;
    // Data of earlier properties may have used the room the count check allowed for, so each
    // header is checked again. The four reads below rely on this.
    if (!InSpan(bytes, at, kPropertyHeaderSize)) {
      *error = "property " + std::to_string(i) + " at " + std::to_string(at) +
               " runs past the end of the list";
      return false;
    }
    ReadLe32(bytes, at, &property.vendor);
    ReadLe32(bytes, at + 4, &property.key);
    ReadLe32(bytes, at + 8, &property.id);
    ReadLe32(bytes, at + 12, &length);
    if (length % 4 != 0) {
      *error = PropertyText(property) + " has length " + std::to_string(length) +
               ", not a multiple of 4";
      return false;
    }
    if (!InSpan(bytes, at + kPropertyHeaderSize, length)) {
      *error = PropertyText(property) + ": its " + std::to_string(length) +
               " bytes run past the end of the list";
      return false;
    }
    // The property owns a copy, because ScanModule's buffer is gone once the scan returns.
    property.data = CopyBytes(SubSpan(bytes, at + kPropertyHeaderSize, length));
    if (!TakeValue(property, list, error)) return false;
    list->properties.push_back(property);
    // A first property with 4 bytes of data moves the offset from 10 to 10 + 16 + 4 = 30.
    at += kPropertyHeaderSize + length;
  }
  // The properties must fill the list exactly, so a count that is too small is caught here. A
  // count of 0 passes only for a list of exactly 10 bytes.
  if (at != bytes.size) {
    *error =
        "property list has " + std::to_string(bytes.size - at) + " bytes after its last property";
    return false;
  }
  return true;
}

// Missing properties need no check of their own: they leave the defaults of 0, 0 and an empty
// name, which fail here. The plug-in name is optional.
bool CheckPropertyList(const PropertyList& list, std::string* error) {
  if (list.kind != kPluginKindSuiteProvider) {
    *error = "plug-in kind is " + FourCCText(list.kind) + ", not " +
             FourCCText(kPluginKindSuiteProvider);
    return false;
  }
  if (list.interfaceVersion != kPluginInterfaceVersion) {
    *error = "interface version is " + std::to_string(list.interfaceVersion) + ", not " +
             std::to_string(kPluginInterfaceVersion);
    return false;
  }
  if (list.entryName.empty()) {
    *error =
        "no entry point for Windows x86 (no " + FourCCText(kPropertyEntryPointWin32) + " property)";
    return false;
  }
  return true;
}

bool ScanModule(const std::string& path, PropertyList* list, std::string* error) {
  *list = PropertyList();
  std::vector<uint8_t> file;
  if (!ReadFileBytes(path, &file, error)) return false;
  ModuleView view;
  std::string reason;
  // The steps after reading the file write to a separate reason, so the file name is put in front
  // in one place. The && chain also ensures that the entry name is looked up only after the list
  // was parsed and accepted.
  bool ok = ViewModule(path, file, &view, &reason) &&
            ParsePropertyList(view.propertyList.data(), view.propertyList.size(), list, &reason) &&
            CheckPropertyList(*list, &reason) && ExportsEntryPoint(view, list->entryName, &reason);
  if (!ok) *error = FileNameOf(path) + ": " + reason;
  return ok;
}

std::string FourCCText(FourCC code) {
  std::string text = "'";
  // Takes the highest byte first: 0x53504541 gives 'SPEA', and a code of 0 gives
  // '\x00\x00\x00\x00'.
  for (int shift = 24; shift >= 0; shift -= 8) {
    unsigned character = (code >> shift) & 0xFF;
    if (character >= 0x20 && character < 0x7F) {
      text.push_back(static_cast<char>(character));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", character);
      text += escaped;
    }
  }
  return text + "'";
}

}  // namespace hostsim
