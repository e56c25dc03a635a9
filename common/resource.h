// Windows resources as a flat list: each resource is named by its type, its name and its
// language, where type and name are each either a 16-bit number or a string.
#ifndef COMMON_RESOURCE_H
#define COMMON_RESOURCE_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

// Standard resource types used by the module.
const uint16_t kResourceTypeDialog = 5;
const uint16_t kResourceTypeVersion = 16;
const uint16_t kResourceTypeManifest = 24;

const uint16_t kLanguageEnglishUs = 1033;

// A resource type or name: a number, or a string (UTF-8) when `named`.
struct ResourceId {
  ResourceId() = default;
  ResourceId(uint16_t number_) : number(number_) {}
  ResourceId(const char* name_) : named(true), name(name_) {}
  ResourceId(const std::string& name_) : named(true), name(name_) {}

  bool named = false;
  uint16_t number = 0;
  std::string name;
};

struct Resource {
  ResourceId type;
  ResourceId name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
};

// Names compare without regard to ASCII case, as the Windows loader does (resource compilers
// store them in upper case).
bool SameResourceId(const ResourceId& a, const ResourceId& b);

// 16000, or "PIPL" with its quotes, for messages.
std::string ResourceIdText(const ResourceId& id);

// "PIPL" 16000 language 1033
std::string ResourceText(const ResourceId& type, const ResourceId& name, uint16_t language);

// <windows.h> defines FindResource as a macro; this declaration keeps its own name.
#pragma push_macro("FindResource")
#undef FindResource
// The resource of this type, name and language, or null.
const Resource* FindResource(const std::vector<Resource>& resources, const ResourceId& type,
                             const ResourceId& name, uint16_t language);
#pragma pop_macro("FindResource")

}  // namespace hostsim

#endif
