// The host's plug-in scan: finds a module's plug-in property list and checks that the module
// is a plug-in of this interface, from the file's bytes alone and without running its code.
#ifndef HOSTSIM_CORE_PLUGIN_SCAN_H
#define HOSTSIM_CORE_PLUGIN_SCAN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/types.h"

namespace hostsim {

// The vendor code that the host's own property keys are filed under.
const FourCC kPropertyVendor = HOST_FOURCC('A', 'D', 'B', 'E');
const FourCC kPropertyKind = HOST_FOURCC('k', 'i', 'n', 'd');
const FourCC kPropertyInterfaceVersion = HOST_FOURCC('i', 'v', 'r', 's');
const FourCC kPropertyEntryPointWin32 = HOST_FOURCC('w', 'x', '8', '6');
const FourCC kPropertyPluginName = HOST_FOURCC('p', 'i', 'n', 'm');

// What the host loads: plug-ins of this kind and interface version.
const FourCC kPluginKindSuiteProvider = HOST_FOURCC('S', 'P', 'E', 'A');
const uint32_t kPluginInterfaceVersion = 2;

// The resource that holds the list in a Windows module: type "PIPL", id 16000, U.S. English.
const uint16_t kPropertyListResourceId = 16000;

struct PluginProperty {
  FourCC vendor = 0;
  FourCC key = 0;
  uint32_t id = 0;
  std::vector<uint8_t> data;
};

struct PropertyList {
  FourCC kind = 0;                         // 'kind'
  uint32_t interfaceVersion = 0;           // 'ivrs'
  std::string entryName;                   // 'wx86': the exported entry point
  std::string pluginName;                  // 'pinm'
  std::vector<PluginProperty> properties;  // all of them, in stored order
};

// Parses a property list: format word 1, list version 0, the count, then each property with
// a length that is a multiple of 4 and lies inside the data; string data is zero-ended.
bool ParsePropertyList(const uint8_t* data, size_t size, PropertyList* list, std::string* error);

// Checks that the list describes a plug-in this host loads: kind 'SPEA', interface version 2,
// an entry point named.
bool CheckPropertyList(const PropertyList& list, std::string* error);

// Reads the module's property list (the ".pipl" section of an ELF file, resource "PIPL" 16000
// in language 1033 of a Windows image), checks it, and checks that the module exports the
// entry point it names. Errors start with the file's name.
bool ScanModule(const std::string& path, PropertyList* list, std::string* error);

// 'SPEA' for messages; characters that are not printable are shown in hex.
std::string FourCCText(FourCC code);

}  // namespace hostsim

#endif
